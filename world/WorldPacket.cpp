#include "world/WorldPacket.hpp"
