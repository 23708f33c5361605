#ifndef CORVANE_TESTS_WORLD_FAKETIME_HPP
#define CORVANE_TESTS_WORLD_FAKETIME_HPP

#include <SFML/System/Time.hpp>

// A time source the test moves by hand, for worlds built with FakeTime::Now.
struct FakeTime
{
    static sf::Time& Current()
    {
        static sf::Time now = sf::Time::Zero;
        return now;
    }
    static sf::Time Now() { return Current(); }
    static void Advance(sf::Int64 microseconds) { Current() += sf::microseconds(microseconds); }
};

#endif
