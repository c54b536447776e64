#pragma once
// A guard against surveying the same object twice on one call path: a
// cSentry starts a survey of a value with its coordinator and withdraws the
// value when it goes. The coordinator refuses a value already under survey
// with xCycleExc; StartSurvey answers that refusal with false.

#include "base/WzqException.h"

#include <set>

class xCycleExc : public xWzqException {
public:
    // "Zyklus gefunden."
    const char* what() const override;
};

template <class Guard>
class cSentryCoordinator {
public:
    virtual ~cSentryCoordinator() = default;

    // Keeps a copy; a value already under survey throws xCycleExc.
    void Add(const Guard& guard) {
        if (!m_guards.insert(guard).second) throw xCycleExc();
    }
    void Remove(const Guard& guard) { m_guards.erase(guard); }

private:
    std::set<Guard> m_guards;
};

template <class T>
class cSentry {
public:
    explicit cSentry(cSentryCoordinator<cSentry<T>>* coordinator) : m_coordinator(coordinator) {}
    // A copy watches the value only; it reports to no coordinator.
    cSentry(const cSentry& other) : m_coordinator(nullptr), m_value(other.m_value) {}
    cSentry& operator=(const cSentry&) = delete;
    virtual ~cSentry() {
        if (m_coordinator && m_surveying) m_coordinator->Remove(*this);
    }

    // False when the value is already under survey.
    bool StartSurvey(const T& value) {
        m_value = value;
        if (!m_coordinator) return false;
        try {
            m_coordinator->Add(*this);
        } catch (const xCycleExc&) {
            return false;
        }
        m_surveying = true;
        return true;
    }

    bool operator<(const cSentry& other) const { return m_value < other.m_value; }

private:
    cSentryCoordinator<cSentry<T>>* m_coordinator;
    T m_value{};
    bool m_surveying = false;
};
