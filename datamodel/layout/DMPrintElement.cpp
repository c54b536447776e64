/*
 * Shared operations of the print elements. read chains the generic element read, the element's
 * record, postCreate, isValid and createSubNodes, stopping at the first failure. getPrintUnits
 * turns a position value, or its expression, into print units, and setupFont derives an item's
 * font from the pass's current font and a font record.
 */
#include "datamodel/layout/DMPrintElement.h"

#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/Pass1Context.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/values/DataType.h"
#include "services/DMStringFunctions.h"

#include <algorithm>
#include <cstdio>

bool DMPrintElement::read(DMScriptFileContext& fileContext) {
    auto* printFile = dynamic_cast<DMPrintFileContext*>(&fileContext);
    if (!printFile || !DMScriptElement::read(fileContext)) return false;
    if (!data().read(fileContext.getInStream(), true)) return false;
    postCreate(*printFile);
    // isValid runs after postCreate, so it sees whatever postCreate set up.
    if (!isValid(*printFile)) return false;
    return createSubNodes(*printFile);
}

// A reference dynamic_cast throws std::bad_cast when the context is not a Pass1Context.
Pass1Context& DMPrintElement::pass(DMScriptContext& context) { return dynamic_cast<Pass1Context&>(context); }

bool DMPrintElement::getPrintUnits(Pass1Context& pass, const DMPrintUnits& units, int& out) const {
    if (!units.isExpression()) {
        out = units.value;
        return true;
    }
    const std::uint16_t id = static_cast<std::uint16_t>(units.value);
    const std::string text = resText(pass, id);
    const DataType value = evaluate(pass, id);
    long long result = 0;
    // Doubles are scaled by 100 and clamped to plus or minus 1e15 before the cast so the long long
    // cannot overflow, and the cast truncates toward zero: 12.345 gives 1234, and an INT 5 gives
    // 500. Both are then range-checked as long long, before the int conversion.
    if (value.getType() == DataType::DOUBLE)
        result = static_cast<long long>(std::max(-1e15, std::min(1e15, value.getDouble() * 100)));
    else if (value.getType() == DataType::INT)
        result = static_cast<long long>(value.getInt()) * 100;
    else {
        setScriptErrorMsg(pass, " Konnte den Ausdruck (" + text + ") nicht berechnen.");
        return false;
    }
    if (result < -2970000) {
        setScriptErrorMsg(pass, " Der Ausdruck (" + text + ") liefert einen zu kleinen Wert: " + std::to_string(result));
        return false;
    }
    if (result > 2970000) {
        setScriptErrorMsg(pass, " Der Ausdruck (" + text + ") lefert einen zu grossen Wert: " + std::to_string(result));
        return false;
    }
    out = static_cast<int>(result);
    return true;
}

void DMPrintElement::setupFont(Pass1Context& pass, const SerializeFont* record, PrintableFontItemImpl* font) {
    if (!record || !font) return;
    const PrintableFontItemImpl* current = pass.getFont();
    // Copying the current font first lets every field the record leaves at its current marker
    // inherit from it. When the item is the current font itself, no copy is needed.
    if (current != font) font->copyFont(*current);
    if (record->face != SerializeFont::kCurrentFace) {
        const char* face = pass.getResString(record->face);
        font->setFontFace(face ? face : "");
    }
    if (record->color != SerializeFont::kCurrentColor) font->setItemColor(static_cast<std::uint32_t>(record->color));

    // The style comes from the current font, so the flags only add to it, unless RESET_STYLE first
    // clears the three low flag bits and the weight.
    PrintItemStyle style = current->getItemStyle();
    if (record->flags & SerializeFont::RESET_STYLE) {
        style.flags &= static_cast<std::uint8_t>(~0x07);
        style.weight = PrintItemStyle::WEIGHT_NORMAL;
    }
    if (record->flags & SerializeFont::ITALIC) style.flags |= PrintItemStyle::ITALIC;
    if (record->flags & SerializeFont::UNDERLINE) style.flags |= PrintItemStyle::UNDERLINE;
    if (record->flags & SerializeFont::BOLD) style.weight = PrintItemStyle::WEIGHT_BOLD;
    font->setItemStyle(style);

    if (record->size == SerializeFont::kCurrentSize) return;
    const short size = current->getFontSize();
    if (record->flags & SerializeFont::SIZE_RELATIVE) {
        font->setFontSize(static_cast<short>(size + record->size));
    } else if (record->flags & SerializeFont::SIZE_PERCENT) {
        // 0 % keeps the size instead of dividing by zero.
        const float percent = record->size / 100.0f;
        // Positive percents scale and negative ones divide: with size 100, 150 gives 150 and -200
        // gives 50. The result is clamped to the short range before the cast.
        const float scaled = percent > 0 ? size * percent : percent < 0 ? size / -percent : size;
        font->setFontSize(static_cast<short>(std::max(-32768.0f, std::min(32767.0f, scaled))));
    } else {
        font->setFontSize(record->size);
    }
}

// -32768 and -32767 are shown as "-" and "*". Other values are divided by 100, so 1250 gives "
// 12.50".
std::string DMPrintElement::cursorPos2String(int value) {
    if (value == -32768) return "-";
    if (value == -32767) return "*";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%6.2f", value / 100.0);
    return buffer;
}
