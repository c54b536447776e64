#pragma once
// A context-menu runner for the widget tests.

#include "app/QtExtensions/MenuRunner.h"
#include "services/Encoding.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace dlgtest {

// Notes the entries of the menus it is given and picks one by its text.
class RecordingMenuRunner : public MenuRunner {
public:
    RecordingMenuRunner() : m_previous(MenuRun::setRunner(this)) {}
    ~RecordingMenuRunner() override { MenuRun::setRunner(m_previous); }

    QAction* run(QMenu& menu, const QPoint&) override {
        ++menus;
        entries.clear();
        enabled.clear();
        withIcon.clear();
        QAction* picked = nullptr;
        for (QAction* action : menu.actions()) {
            const std::string text = action->isSeparator() ? "-" : Encoding::fromQString(action->text());
            entries.push_back(text);
            if (action->isEnabled() && !action->isSeparator()) enabled.push_back(text);
            if (!action->icon().isNull()) withIcon.push_back(text);
            if (text == pick && action->isEnabled()) picked = action;  // as a real menu
        }
        return picked;
    }

    int menus = 0;
    std::vector<std::string> entries;
    std::vector<std::string> enabled;
    std::vector<std::string> withIcon;
    std::string pick;

private:
    MenuRunner* m_previous;
};

}  // namespace dlgtest
