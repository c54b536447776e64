/*
 * Keeps a word-wrapping rich-text QLabel over the check box's text area. setText feeds both the
 * button and the label, and placeLabel fits the label beside the indicator after every text change
 * and resize. paintEvent draws the indicator with emptied text, so the button's own caption never
 * shows under the label.
 */
#include "app/QtExtensions/CheckBox.h"

#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), m_pLabel(new QLabel(this)) {
    m_pLabel->setTextFormat(Qt::RichText);
    m_pLabel->setWordWrap(true);
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pLabel->hide();
}

void CheckBox::setText(const QString& text) {
    QCheckBox::setText(text);
    // A doubled "&" shows one, as on the button.
    m_pLabel->setText(QString(text).replace(QLatin1String("&&"), QLatin1String("&amp;")));
    m_pLabel->setVisible(!text.isEmpty());
    placeLabel();
}

void CheckBox::placeLabel() {
    QStyleOptionButton option;
    initStyleOption(&option);
    // For example, a 13-pixel indicator and 4 pixels of spacing put the label at x 17, width() -
    // 17 wide; qMax keeps the width at 0 when the box is narrower than that.
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    m_pLabel->setGeometry(indicator, 0, qMax(0, width() - indicator), height());
}

void CheckBox::resizeEvent(QResizeEvent* event) {
    QCheckBox::resizeEvent(event);
    placeLabel();
}

void CheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
}
