#include "common/SimulationKeys.hpp"
