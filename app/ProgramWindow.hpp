#ifndef CORVANE_APP_PROGRAMWINDOW_HPP
#define CORVANE_APP_PROGRAMWINDOW_HPP

#include "common/AppWindow.hpp"

// A window as the program makes both of its own: 32-bit colour, resizable
// and closable, a 24-bit depth and 8-bit stencil buffer, no antialiasing,
// and no frame-rate limit.
class ProgramWindow : public AppWindow
{
public:
    ProgramWindow(unsigned int width, unsigned int height, const char* title);
};

#endif
