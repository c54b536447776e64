#pragma once
// The completion of a line field from the texts typed earlier: Tab with
// the popup open closes it without taking the highlighted entry and moves
// on, Delete removes the highlighted entry from the list.

#include <QCompleter>

class QStringListModel;
class UI_EditLineControl;

class UI_Completer : public QCompleter {
    Q_OBJECT
public:
    explicit UI_Completer(UI_EditLineControl* field);

    // Reads the engine's list again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UI_EditLineControl* m_pField;
    QStringListModel* m_pModel;
};
