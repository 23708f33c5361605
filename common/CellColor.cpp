#include "common/CellColor.hpp"
