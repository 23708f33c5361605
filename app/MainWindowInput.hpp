#ifndef CORVANE_APP_MAINWINDOWINPUT_HPP
#define CORVANE_APP_MAINWINDOWINPUT_HPP

#include <SFML/Window/Event.hpp>

#include <vector>

class AppWindow;
class InputState;
class View2D;
class World;

// Takes every pending event of the main window and acts on it. Returns
// false when a close request or an Escape release was among them.
bool HandleMainWindowEvents(AppWindow& window, World& world, View2D& view);

// The same for a batch already taken in; `input` must already reflect the
// whole batch.
bool HandleMainWindowEventBatch(const std::vector<sf::Event>& events, const InputState& input,
                                World& world, View2D& view);

#endif
