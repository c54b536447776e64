/*
 * Builds the widgets of a bound dialog through the control factory into one shown window, so field
 * tests can reach them and focus them by index. build binds the children, then for each child in
 * order creates its control, parents it to the window and stacks it 40 pixels below the previous
 * one, so the first sits at y 10, the next at 50 and so on. It then chains the tab order in that
 * same order and activates the window. The recording assistants live as long as the fixture, so
 * any page a field shows ends up in their list.
 */
#pragma once
// A window with the widgets of a bound dialog, made by the factory and set
// up as the dialog window does, for the tests of one field kind.

#include "DialogTestSupport.h"
#include "FieldTestDoubles.h"

#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_Control.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

namespace dlgtest {

class FieldWindow : public DialogTest {
protected:
    FieldWindow() { m_window.resize(400, 300); }
    ~FieldWindow() override {
        // The destructor body runs before any member is destroyed, so these controls are deleted
        // while m_window still exists.
        for (UI_Control* widget : m_fields) delete widget;
    }

    void build(std::vector<C> children) {
        m_root = bind(std::move(children));
        ASSERT_NE(m_root, nullptr);
        int y = 10;
        for (ADL_Control* child : m_root->children()) {
            UI_Control* widget = UI_ControlFactory::theInstance()->createControl(child, nullptr);
            ASSERT_NE(widget, nullptr);
            widget->getWidget()->setParent(&m_window);
            widget->getWidget()->setGeometry(10, y, 200, 22);
            y += 40;
            widget->initValue();
            widget->initStyle(1, 1);
            m_fields.push_back(widget);
        }
        UI_Control* previous = nullptr;
        // Each control is inserted after whatever the previous insertion returned, starting from
        // nullptr, so the tab chain follows the order in which the children were bound.
        for (UI_Control* widget : m_fields) previous = widget->insertInTabOrderAfter(previous);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }

    template <class Widget>
    Widget* field(int index) const {
        return dynamic_cast<Widget*>(m_fields.at(static_cast<std::size_t>(index)));
    }
    void focus(int index) {
        m_fields.at(static_cast<std::size_t>(index))->getWidget()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    RecordingAssistants m_assistants;
    std::unique_ptr<ADL_DialogControl> m_root;
    QWidget m_window;
    std::vector<UI_Control*> m_fields;
};

}  // namespace dlgtest
