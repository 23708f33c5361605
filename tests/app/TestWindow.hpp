#ifndef CORVANE_TESTS_APP_TESTWINDOW_HPP
#define CORVANE_TESTS_APP_TESTWINDOW_HPP

#include "common/AppWindow.hpp"

#include <memory>

// A main window like the program's (resizable, 24-bit depth), made on the
// display named by DISPLAY. Fails the test when there is no display.
std::unique_ptr<AppWindow> MakeTestWindow(unsigned int width, unsigned int height);

// Resizes and waits until the window reports the new size.
void ResizeTestWindow(AppWindow& window, unsigned int width, unsigned int height);

// Asks the window to close, as a window manager does; false when the
// display cannot be reached.
bool SendCloseRequest(AppWindow& window);

#endif
