#include "common/PointerPlacement.hpp"
