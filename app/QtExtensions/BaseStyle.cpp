#include "app/QtExtensions/BaseStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <utility>

namespace {

const char* const kFusionForMac = "Fusion";

}  // namespace

QString BaseStyle::qtStyleName(const std::string& qt4StyleClass) {
    static const std::pair<const char*, const char*> styles[] = {
        {"QWindowsStyle", "Windows"}, {"QPlastiqueStyle", "Plastique"}, {"QCleanlooksStyle", "Cleanlooks"},
        {"QMotifStyle", "Motif"},     {"QCDEStyle", "CDE"}};
    for (const auto& style : styles)
        if (qt4StyleClass == style.first && QStyleFactory::keys().contains(style.second, Qt::CaseInsensitive))
            return style.second;
    return kFusionForMac;
}

QStyle* BaseStyle::create(const std::string& qt4StyleClass) {
    QStyle* style = QStyleFactory::create(qtStyleName(qt4StyleClass));
    return style ? style : QStyleFactory::create(kFusionForMac);
}

QStyle* BaseStyle::sharedMacStyle() {
    static QPointer<QStyle> shared;
    if (!shared && qApp) {
        shared = create("QMacStyle");
        shared->setParent(qApp);
    }
    return shared;
}
