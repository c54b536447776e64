/*
 * Links the hidden field to its owner both ways through the "text" property. The field's
 * textEdited signal writes the owner's property, and a dynamic "text" change on the container is
 * copied into the field. The container hands focus to the field, and createNSSecureField makes the
 * owner hand focus to the container, so focusing the owner lands in the field.
 */
#include "app/QtExtensions/SecureLineEditViewContainer.h"

#include "app/QtExtensions/Precondition.h"

#include <QDynamicPropertyChangeEvent>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const char* const kTextProperty = "text";

}  // namespace

SecureLineEditViewContainer::SecureLineEditViewContainer(QWidget* owner)
    : QWidget(owner), m_field(new QLineEdit(this)) {
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                 Qt::ImhNoAutoUppercase);
    // Also closes the copy path through the field's own menu.
    m_field->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_field);
    // Only what the user types goes to the owner; a text set from outside
    // came from the owner already.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // parentWidget is read at each edit, so a container moved to another parent writes to the
        // new one.
        if (QWidget* target = parentWidget()) target->setProperty(kTextProperty, text);
    });
}

QSize SecureLineEditViewContainer::sizeHint() const { return QSize(23, 23); }

bool SecureLineEditViewContainer::event(QEvent* event) {
    // setProperty with a name the class does not declare makes it dynamic and sends this event.
    // setText emits no textEdited, so the value does not echo back to the owner.
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kTextProperty)
        m_field->setText(property(kTextProperty).toString());
    // The event still goes to QWidget either way.
    return QWidget::event(event);
}

SecureLineEditViewContainer* createNSSecureField(QWidget* widget) {
    JVX_PRECONDITION(widget);
    auto* container = new SecureLineEditViewContainer(widget);
    widget->setFocusProxy(container);
    return container;
}
