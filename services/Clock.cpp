/*
 * now() reads the system clock unless a Fixed object has stored a moment in the two atomics. Each
 * Fixed saves the previous pair and restores it on destruction.
 */
#include "services/Clock.h"

#include <atomic>

namespace {

std::atomic<bool> g_fixed{false};
std::atomic<std::time_t> g_moment{0};

}  // namespace

std::time_t cClock::now() {
    return g_fixed.load() ? g_moment.load() : std::time(nullptr);
}

cClock::Fixed::Fixed(std::time_t moment) : m_wasFixed(g_fixed.load()), m_previous(g_moment.load()) {
    g_moment.store(moment);
    g_fixed.store(true);
}

cClock::Fixed::~Fixed() {
    g_moment.store(m_previous);
    g_fixed.store(m_wasFixed);
}
