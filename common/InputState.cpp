#include "common/InputState.hpp"
