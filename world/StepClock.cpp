#include "world/StepClock.hpp"
