#ifndef CORVANE_WORLD_STEPCLOCK_HPP
#define CORVANE_WORLD_STEPCLOCK_HPP

#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

// The world's step clock: seconds since the last restart. It runs on
// sf::Clock unless given a time source, which lets tests set the elapsed
// time exactly.
class StepClock
{
public:
    // Returns the current time on some fixed scale; only differences matter.
    using TimeSource = sf::Time (*)();

    explicit StepClock(TimeSource source = nullptr);

    void Restart();
    float GetElapsedSeconds() const;

private:
    TimeSource source;
    sf::Clock clock;
    sf::Time start;
};

#endif
