#include "app/QtExtensions/KDHelpButton.h"

// The "?" button with its tooltip, never a default button, focused by Tab only.
KDHelpButton::KDHelpButton(QWidget* parent) : QPushButton(QStringLiteral("?"), parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral("Hilfe"));
}
