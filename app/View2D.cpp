#include "app/View2D.hpp"
