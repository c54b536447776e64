/*
 * Each execute reads its element's record, builds one printable item at the pass-1 cursor in
 * device units, and files it through addItem with cursor advance. Failures are reported as script
 * errors and the element still returns EXEC_DONE, so the run goes on. Lines take their thickness
 * from the device's smallest dot and their height from the current font. Pictures take their size
 * from the record or from the device, and both picture kinds mark the document as having an image.
 */
#include "datamodel/layout/LineAndPictureElements.h"

#include "datamodel/layout/IRenderingDevice.h"
#include "datamodel/layout/Pass1Context.h"
#include "datamodel/layout/PrintItemLine.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "services/Encoding.h"

#include <algorithm>
#include <memory>

int DMPrintElementHLine::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    IRenderingDevice* device = p.device();
    // The base thickness is at least 15 print units, or the device's dot height rounded if that is
    // larger; for example, a dot height of 22.6 gives base 23.
    int base = 15;
    double dotWidth = 0;
    double dotHeight = 0;
    if (device && device->getMinPixelSizeIn10um(dotWidth, dotHeight))
        base = std::max(15, static_cast<int>(dotHeight + 0.5));
    const int thickness = p.mapYPrntUnit2DeviceUnit(base);
    int count = 0;
    int gap = 0;
    // Style 0 is one line whose gap is its own thickness; style 1 is two lines with a gap of four
    // bases; any other style leaves count and gap at 0.
    if (m_record.style == 0) {
        count = 1;
        gap = thickness;
    } else if (m_record.style == 1) {
        count = 2;
        gap = p.mapYPrntUnit2DeviceUnit(4 * base);
    }
    int height = device ? device->getFontHeight(p.getFont()) : 0;
    // The font height minus the gap is split above and below the lines, with the odd unit going
    // below; for example, height 41 and gap 4 give above 18 and below 19.
    int above = (height - gap) / 2;
    int below = height - gap - above;
    // A percentage of 99 or less shrinks both margins, truncating; for example, 50 percent of 18
    // and 19 gives 9 and 9, so height becomes 9 + 4 + 9 = 22.
    if (m_record.percentage <= 99) {
        const float part = m_record.percentage / 100.0f;
        above = static_cast<int>(above * part);
        below = static_cast<int>(below * part);
        height = above + gap + below;
    }
    auto line = std::make_unique<PrintItemLineImpl>(count, thickness, above, below);
    int length = 0;
    // When the length cannot be read, the unique pointer frees the unfiled line.
    if (!getPrintUnits(p, m_record.length, length)) return EXEC_DONE;
    const PI_Point at = p.getCursorPos();
    line->setItemRect(at.x, at.y, at.x + length, at.y + height);
    line->setItemColor(p.m_fontColor[0], p.m_fontColor[1], p.m_fontColor[2]);
    const SerializeFont current;
    setupFont(p, &current, &line->fontItem());
    // The line's font item gets the same rectangle as the line.
    line->fontItem().setItemRect(line->getItemRect());
    if (!p.addItem(line.release(), true)) setScriptErrorMsg(p, "LINE ist fehlgeschlagen");
    return EXEC_DONE;
}

int DMPrintElementPicBox::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    int width = 0;
    int height = 0;
    // If either size cannot be read, the element ends without making a picture.
    if (!getPrintUnits(p, m_record.width, width) || !getPrintUnits(p, m_record.height, height)) return EXEC_DONE;
    auto picture = std::make_unique<PrintItemPicture>();
    const DataType name = evaluate(p, m_record.picture);
    if (name.getType() != DataType::STRING) {
        setScriptErrorMsg(p, "PICBOX ist fehlgeschlagen. Bildname ist kein STRING.");
        return EXEC_DONE;
    }
    picture->setItemText(name.getString());
    PI_Point size{0, 0};
    // Two positive sizes are taken as given. Two negative sizes first put their absolute values
    // into the picture's rectangle, then ask the device for the picture's own size. Mixed signs
    // report an error and leave the size at 0 by 0, and the picture is still filed.
    if (width > 0 && height > 0) {
        size = PI_Point{width, height};
    } else if (width < 0 && height < 0) {
        picture->setItemRect(0, 0, -width, -height);
        if (p.device()) size = p.device()->getPictureSize(picture.get());
        if (size.x == 0 || size.y == 0)
            setScriptErrorMsg(p, resText(p, m_record.picture) + w1252("Ist keine gültige Bild-Datei."));
    } else {
        setScriptErrorMsg(p, "PICBOX ist fehlgeschlagen");
    }
    const PI_Point at = p.getCursorPos();
    // In both cases the size is mapped from print units to device units.
    picture->setItemRect(at.x, at.y, at.x + p.mapXPrntUnit2DeviceUnit(size.x),
                         at.y + p.mapYPrntUnit2DeviceUnit(size.y));
    const bool added = p.addItem(picture.release(), true);
    // The image flag is set even when filing failed.
    p.setHasImage();
    if (!added) setScriptErrorMsg(p, "PICBOX ist fehlgeschlagen");
    return EXEC_DONE;
}

int DMPrintElementFormPicBox::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    auto picture = std::make_unique<PrintItemPicture>();
    picture->itemStyle().flags = 1;
    const DataType name = evaluate(p, m_record.id);
    if (name.getType() != DataType::STRING) {
        setScriptErrorMsg(p, "FORMPICBOX ist fehlgeschlagen. Bildname ist kein STRING.");
        return EXEC_DONE;
    }
    picture->setItemText(name.getString());
    // Without a device the picture has zero size; unlike PICBOX, the device's size is used without
    // mapping.
    const PI_Point size = p.device() ? p.device()->getPictureSize(picture.get()) : PI_Point{0, 0};
    const PI_Point at = p.getCursorPos();
    picture->setItemRect(at.x, at.y, at.x + size.x, at.y + size.y);
    const bool added = p.addItem(picture.release(), true);
    p.setHasImage();
    if (!added) setScriptErrorMsg(p, "FORMPICBOX ist fehlgeschlagen");
    return EXEC_DONE;
}
