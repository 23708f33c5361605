#ifndef CORVANE_TESTS_VIEW3D_TESTWINDOW_HPP
#define CORVANE_TESTS_VIEW3D_TESTWINDOW_HPP

#include "common/AppWindow.hpp"

#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// One 3D window per test process, made as the program makes it. Every test
// gets it back at 640 by 480. These tests need an X display: without one
// they fail rather than skip.
class TestWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X display (DISPLAY)";
        if (!window)
        {
            window = std::make_unique<AppWindow>(sf::VideoMode(640, 480, 32), "Corvane 3D View",
                                                 sf::Style::Resize | sf::Style::Close,
                                                 sf::ContextSettings(24, 8, 0));
            window->setFramerateLimit(0);
            // New windows are centred; other tests read the screen there.
            // These read their own buffers and do not need to be seen.
            window->setPosition(sf::Vector2i(1200, 0));
        }
        Resize(640, 480);
    }

    static void TearDownTestSuite()
    {
        window.reset();
    }

    // Resizes the client area and waits until the window reports the size.
    static void Resize(unsigned int width, unsigned int height)
    {
        window->setSize(sf::Vector2u(width, height));
        for (int tries = 0; tries < 100 && window->getSize() != sf::Vector2u(width, height); ++tries)
            window->TakePendingEvents();
        ASSERT_EQ(window->getSize(), sf::Vector2u(width, height));
    }

    static AppWindow& Window()
    {
        return *window;
    }

private:
    static inline std::unique_ptr<AppWindow> window;
};

#endif
