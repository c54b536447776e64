/*
 * Keeps the full text apart from what QLabel shows, and works out the shown form again on each
 * setText and on each resize wider than one pixel.
 */
#include "app/QtExtensions/TrimTextLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace {

const QString kEllipsis = QStringLiteral("...");

}  // namespace

TrimTextLabel::TrimTextLabel(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TrimTextLabel::setText(const QString& text) {
    m_fullText = text;
    trim();
}

void TrimTextLabel::resizeEvent(QResizeEvent* event) {
    if (event->size().width() > 1) trim();
}

void TrimTextLabel::trim() {
    const QFontMetrics metrics(font());
    const int available = width();
    const auto widthOf = [&metrics](const QString& text) { return metrics.boundingRect(text).width(); };

    // Stops early only when the full text fits and is what is shown, compared after collapsing
    // whitespace.
    if (widthOf(m_fullText) < available && text().simplified() == m_fullText) return;
    const int ellipsis = widthOf(kEllipsis);
    if (ellipsis >= available) return;

    int length = m_fullText.length();
    while (length > 0 && widthOf(m_fullText.left(length)) + ellipsis > available) --length;
    QLabel::setText(length == m_fullText.length() ? m_fullText : m_fullText.left(length) + kEllipsis);
}
