/*
 * Measures seconds since the last restart, reading the given time source when there is one and the
 * internal sf::Clock otherwise.
 */
#include "world/StepClock.hpp"

StepClock::StepClock(TimeSource timeSource) :
source(timeSource),
clock(),
start(timeSource ? timeSource() : sf::Time::Zero)
{
}

void StepClock::Restart()
{
    if (source)
        start = source();
    else
        clock.restart();
}

float StepClock::GetElapsedSeconds() const
{
    if (source)
        return (source() - start).asSeconds();
    return clock.getElapsedTime().asSeconds();
}
