#pragma once
// The one place that makes base styles. The program names its styles as
// Qt 4's style classes did ("QMacStyle", "QPlastiqueStyle", ...); here the
// Mac style is Qt's "Fusion", and Plastique, Cleanlooks, Motif and CDE come
// from the style plug-ins when they are installed, else Fusion too. Every
// style class of the program builds on a base made here.

#include <QString>

#include <string>

class QStyle;

class BaseStyle {
public:
    BaseStyle() = delete;

    // The Qt style that stands in for the Qt 4 style class; "Fusion" for
    // the Mac style, an empty or unknown name, and a style whose plug-in
    // is missing.
    static QString qtStyleName(const std::string& qt4StyleClass);
    // A new style of that kind, owned by the caller.
    static QStyle* create(const std::string& qt4StyleClass);
    // The Mac base style shared by every window and toolbar that sets it on
    // itself; it lives as long as the application object. Null before the
    // application object exists.
    static QStyle* sharedMacStyle();
};
