#pragma once
// The pictures of a toolbar icon set. A set with base name N has a normal
// picture N, an active (hovered) one "N-a" and a disabled one "N-d"; small
// symbols append "-small" after that suffix ("N-a-small"); text-only
// toolbars have no pictures. The pictures come from the program's picture
// service, which caches them and answers an empty pixmap for a picture it
// does not have.
//
// Style bits are those of OptionsConst: SymbolsBig 2, SymbolsSmall 4 and
// SymbolsText 8 are looked at in that order on the whole value and do not
// exclude each other (6 acts as 4, any value with 8 has no pictures);
// SymbolsAuto 1 is not: callers resolve it first. GUI thread only.

#include <QIcon>

#include <string>

class PixmapManager;
class QPixmap;

class ToolbarPixMapper {
public:
    // The program's mapper over the program's picture service.
    static ToolbarPixMapper* theInstance();

    // Over another picture service (not owned).
    explicit ToolbarPixMapper(PixmapManager* pictures);

    // The picture service's pixmap for the name and style; never missing.
    const QPixmap& getPixmap(const std::string& name, int style) const;
    // The set's three pictures for the normal, active and disabled modes; a
    // picture the service lacks adds nothing, so Qt derives that mode's
    // look from the normal picture.
    QIcon getIconSet(const std::string& name, int style) const;

    // The name of the picture asked for; empty in text-only mode.
    static std::string pictureName(const std::string& name, int style);

private:
    PixmapManager* m_pictures;
};
