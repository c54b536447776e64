/*
 * Keeps a list of id and shortcut pairs. insertItem creates a window shortcut on the parent widget
 * and routes both of its signals into the two slots. The slots look up the sending shortcut's id
 * through report() and emit the matching id signal. removeItem, clear and the destructor delete
 * the shortcuts they remove.
 */
#include "app/ApplicationControl/Accel.h"

#include <QKeySequence>
#include <QWidget>

#include <algorithm>

Accel::Accel(QWidget* parent) : QObject(parent) {}

Accel::~Accel() { clear(); }

int Accel::insertItem(const QKeySequence& key, int id) {
    auto* owner = qobject_cast<QWidget*>(parent());
    if (!owner) return -1;
    if (id == -1) {
        // Free ids count down from -2; with -2 and -3 taken, the loop ends at -4.
        id = -2;
        while (std::any_of(m_items.begin(), m_items.end(), [id](const auto& item) { return item.first == id; })) --id;
    }
    auto* shortcut = new QShortcut(key, owner, nullptr, nullptr, Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &Accel::slotActivated);
    connect(shortcut, &QShortcut::activatedAmbiguously, this, &Accel::slotActivatedAmbiguously);
    m_items.emplace_back(id, shortcut);
    return id;
}

void Accel::removeItem(int id) {
    const auto removed = std::remove_if(m_items.begin(), m_items.end(), [id](const auto& item) {
        if (item.first != id) return false;
        // A shortcut already deleted with the window reads as null here, and deleting null does
        // nothing.
        delete item.second.data();
        return true;
    });
    m_items.erase(removed, m_items.end());
}

void Accel::clear() {
    for (const auto& item : m_items) delete item.second.data();
    m_items.clear();
}

int Accel::findKey(const QKeySequence& key) const {
    for (const auto& item : m_items)
        if (item.second && item.second->key() == key) return item.first;
    return -1;
}

int Accel::idOf(const QShortcut* shortcut) const {
    for (const auto& item : m_items)
        if (item.second == shortcut) return item.first;
    return -1;
}

void Accel::setEnabled(bool enabled) {
    for (const auto& item : m_items)
        if (item.second) item.second->setEnabled(enabled);
}

template <class Signal>
void Accel::report(Signal signal) {
    // A call not coming from one of the set's shortcuts finds -1, and nothing is emitted.
    const int id = idOf(qobject_cast<QShortcut*>(sender()));
    if (id != -1) emit(this->*signal)(id);
}

void Accel::slotActivated() { report(&Accel::activated); }

void Accel::slotActivatedAmbiguously() { report(&Accel::activatedAmbiguously); }
