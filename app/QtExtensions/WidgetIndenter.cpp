/*
 * Puts an empty fixed-width widget to the left of the content in a row without margins or spacing,
 * so the content starts exactly `indent` pixels in.
 */
#include "app/QtExtensions/WidgetIndenter.h"

#include <QHBoxLayout>

WidgetIndenter::WidgetIndenter(QWidget* parent, QWidget* content, int indent) : QWidget(parent) {
    setObjectName(QStringLiteral("WidgetIndenter"));
    auto* spacer = new QWidget(this);
    spacer->setFixedWidth(indent);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(spacer, 0);
    layout->addWidget(content, 0);
    setLayout(layout);
}
