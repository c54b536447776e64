/*
 * Measures fonts for the running program: a hidden subclass asks QFontMetrics for advance width
 * and height, and screen() returns one static instance, created on its first call.
 */
#include "app/DialogSystem/window/DialogFontMetrics.h"

#include <QFontMetrics>

namespace {

class ScreenFontMetrics : public DialogFontMetrics {
public:
    int width(const QFont& font, const QString& text) const override {
        return QFontMetrics(font).horizontalAdvance(text);
    }
    int height(const QFont& font) const override { return QFontMetrics(font).height(); }
};

}  // namespace

DialogFontMetrics::~DialogFontMetrics() = default;

const DialogFontMetrics& DialogFontMetrics::screen() {
    static const ScreenFontMetrics metrics;
    return metrics;
}
