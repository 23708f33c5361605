#include "view3d/View3D.hpp"
