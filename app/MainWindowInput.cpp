#include "app/MainWindowInput.hpp"
