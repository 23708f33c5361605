#include "common/AppWindow.hpp"
