#pragma once
// The program's password field: a password-mode line edit hosted in a small
// container that a widget of the program owns. The text travels through Qt
// properties named "text" in both directions, so the owner never touches
// the field itself:
// - typing in the field sets the property "text" of the owner;
// - setting the dynamic property "text" on the container fills the field.
// The field shows no characters, offers no copy or drag of its text and
// asks input methods for no prediction. Tab and Backtab move the focus on
// from it, and Return reaches the dialog's default button, as from any
// line edit.

#include <QWidget>

class QLineEdit;

class SecureLineEditViewContainer : public QWidget {
    Q_OBJECT

public:
    // A child of `owner`, which takes the typed text.
    explicit SecureLineEditViewContainer(QWidget* owner);

    // 23 x 23; the caller sizes the container.
    QSize sizeHint() const override;
    QLineEdit* field() const { return m_field; }

protected:
    bool event(QEvent* event) override;

private:
    QLineEdit* m_field;
};

// Builds the container as a child of `widget` with the strong focus policy,
// makes the field the container's focus proxy and the container the
// widget's, and returns the container (owned by the widget).
SecureLineEditViewContainer* createNSSecureField(QWidget* widget);
