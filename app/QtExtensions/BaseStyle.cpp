/*
 * Maps a Qt 4 style class name to a Qt 5 style key through a fixed table, creates styles through
 * QStyleFactory with Fusion as the fallback, and keeps one Mac base style for the whole
 * application.
 */
#include "app/QtExtensions/BaseStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace {

constexpr const char* kFallback = "Fusion";

}  // namespace

QString BaseStyle::styleKey(const std::string& qt4ClassName) {
    static const struct {
        const char* qt4;
        const char* qt5;
    } kStyles[] = {
        {"QWindowsStyle", "Windows"},     {"QPlastiqueStyle", "Plastique"}, {"QCleanlooksStyle", "Cleanlooks"},
        {"QMotifStyle", "Motif"},         {"QCDEStyle", "Motif"},
    };
    // A linear search where the first match wins; QCDEStyle and QMotifStyle share the Motif key.
    for (const auto& style : kStyles)
        if (qt4ClassName == style.qt4) return QString::fromLatin1(style.qt5);
    return QString::fromLatin1(kFallback);
}

QStyle* BaseStyle::create(const std::string& qt4ClassName) {
    // QStyleFactory returns null for a key that no installed style provides, for example Plastique
    // without its plug-in; Fusion is then created instead.
    if (QStyle* style = QStyleFactory::create(styleKey(qt4ClassName))) return style;
    return QStyleFactory::create(QString::fromLatin1(kFallback));
}

QStyle* BaseStyle::sharedMacStyle() {
    static QPointer<QStyle> shared;
    // QPointer clears itself when the style is deleted, so a deleted style is made again on the
    // next call. "QMacStyle" is in no table row, so it gets the Fusion key.
    if (!shared && qApp) {
        shared = create("QMacStyle");
        shared->setParent(qApp);
    }
    return shared;
}
