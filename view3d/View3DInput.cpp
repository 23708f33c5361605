#include "view3d/View3DInput.hpp"
