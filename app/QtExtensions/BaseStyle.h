#pragma once
// The one place that creates base styles. Every style of the program is a
// proxy over a base style named by its Qt 4 class ("QWindowsStyle",
// "QPlastiqueStyle", ...), as the settings and the style classes name them.
// Qt 5 has the Windows style itself; Plastique, Cleanlooks and Motif (also
// for CDE, which was Motif's relative) come from the style plug-ins when
// they are installed. Every other name, the Mac style's among them, and a
// style that is not installed give Fusion.

#include <QString>

#include <string>

class QStyle;

class BaseStyle {
public:
    BaseStyle() = delete;

    // The Qt 5 style key the Qt 4 class name stands for, whether installed
    // or not; "Fusion" for any other name.
    static QString styleKey(const std::string& qt4ClassName);
    // A new style the caller owns; never null.
    static QStyle* create(const std::string& qt4ClassName);
    // The Mac base style that every window and toolbar setting it on
    // itself shares; it lives as long as the application object. Null
    // before the application object exists.
    static QStyle* sharedMacStyle();
};
