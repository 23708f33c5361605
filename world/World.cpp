#include "world/World.hpp"
