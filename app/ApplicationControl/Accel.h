#pragma once
// One set of keyboard shortcuts: the shortcuts made from one action
// structure, each with the action id it reports. The shortcuts live on the
// set's parent widget (the main window) as window shortcuts; the set deletes
// them when it is cleared or an id is removed. A triggered shortcut, also an
// ambiguous one, reports its id.

#include <QObject>
#include <QPointer>
#include <QShortcut>

#include <utility>
#include <vector>

class QKeySequence;
class QWidget;

class Accel : public QObject {
    Q_OBJECT

public:
    explicit Accel(QWidget* parent);
    ~Accel() override;

    // Makes a shortcut for the key that reports the id; -1 picks the first
    // of -2, -3, ... the set does not use. Returns the id, or -1 and makes
    // nothing when the set's parent is no widget.
    int insertItem(const QKeySequence& key, int id);
    // Deletes every shortcut of the id.
    void removeItem(int id);
    void clear();
    // The id of the first shortcut for the key; -1 when there is none.
    int findKey(const QKeySequence& key) const;
    // The id of the shortcut; -1 when it is not the set's.
    int idOf(const QShortcut* shortcut) const;
    void setEnabled(bool enabled);
    std::size_t count() const { return m_items.size(); }

signals:
    void activated(int id);
    void activatedAmbiguously(int id);

public slots:
    void slotActivated();
    void slotActivatedAmbiguously();

private:
    template <class Signal>
    void report(Signal signal);

    // A shortcut deleted with the window reads as null.
    std::vector<std::pair<int, QPointer<QShortcut>>> m_items;
};
