/*
 * Measures the alphabet's advance in a reference font once per object and turns that width into a
 * scale factor relative to 405 pixels.
 */
#include "app/QtExtensions/FontHelper.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace {

const float kLayoutWidth = 405.0f;
const float kSmallestMeasured = 250.0f;
const float kNarrowScale = static_cast<float>(303.0 / 405.0);

}  // namespace

FontHelper::FontHelper() {
    const QFont reference(QStringLiteral("MS Sans Serif"), 10);
    const int width =
        QFontMetrics(reference).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_fontScale = scaleForWidth(static_cast<float>(width));
}

float FontHelper::scaleForWidth(float referenceWidth) {
    // Written so that a width that is no number takes the narrow scale.
    if (referenceWidth >= kSmallestMeasured) return referenceWidth / kLayoutWidth;
    return kNarrowScale;
}
