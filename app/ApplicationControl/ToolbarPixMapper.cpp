/*
 * Turns a toolbar icon's base name and style bits into picture names and fetches the pictures from
 * the picture service. theInstance builds one mapper over the program's service on first use.
 * getIconSet asks getPixmap for the normal, active and disabled names in turn, and getPixmap
 * passes each name through pictureName first.
 */
#include "app/ApplicationControl/ToolbarPixMapper.h"

#include "app/QtExtensions/PixmapManager.h"
#include "app/options/OptionsConst.h"

#include <QPixmap>

ToolbarPixMapper* ToolbarPixMapper::theInstance() {
    static ToolbarPixMapper instance(PixmapManager::theInstance());
    return &instance;
}

ToolbarPixMapper::ToolbarPixMapper(PixmapManager* pictures) : m_pictures(pictures) {}

std::string ToolbarPixMapper::pictureName(const std::string& name, int style) {
    std::string picture = name;
    // Example: "save" with style 4 gives "save-small"; getIconSet's active lookup passes "save-a",
    // which becomes "save-a-small".
    if (style & OptionsConst::SymbolsSmall) picture += "-small";
    // Checked after the small suffix, so any value with the text bit ends with an empty name;
    // style 12 gives the same result as style 8.
    if (style & OptionsConst::SymbolsText) picture.clear();
    return picture;
}

const QPixmap& ToolbarPixMapper::getPixmap(const std::string& name, int style) const {
    return *m_pictures->getPixmap(pictureName(name, style));
}

QIcon ToolbarPixMapper::getIconSet(const std::string& name, int style) const {
    QIcon icon;
    const std::pair<const char*, QIcon::Mode> pictures[] = {
        {"", QIcon::Normal}, {"-a", QIcon::Active}, {"-d", QIcon::Disabled}};
    for (const auto& picture : pictures) {
        const QPixmap& pixmap = getPixmap(name + picture.first, style);
        if (!pixmap.isNull()) icon.addPixmap(pixmap, picture.second, QIcon::Off);
    }
    return icon;
}
