#include "common/TextOverlay.hpp"
