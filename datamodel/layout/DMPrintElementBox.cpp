/*
 * Lays out a BOX element. execute evaluates the width and height, gets the text as a literal or a
 * formatted expression value, and builds a styled item with createAndSetupItem. processItem then
 * measures the item on the pass's device, fits it by clipping, by shrinking the font or by the
 * alternative text, sets its rotated rectangle and files it with its click area. Every step reads
 * the record through m_active, which executeWithoutFileContext points at a serialized copy for one
 * placement; m_width, m_height and m_placed carry results between the steps.
 */
#include "datamodel/layout/DMPrintElementBox.h"

#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/IRenderingDevice.h"
#include "datamodel/layout/Pass1Context.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/values/DataType.h"
#include "services/DMDate.h"
#include "services/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

constexpr int kAutomatic = DMPrintUnits::kAutomatic;
constexpr int kUnchanged = DMPrintUnits::kUnchanged;
constexpr int kPreviousBoxHeight = DMPrintUnits::kPreviousBoxHeight;

// The inner margin and the width it takes from a box with a negative inset.
struct Inset {
    int margin = 0;
    int reduction = 0;
};
// Negative-inset boxes wider than 500 units get a left margin and lose twice that from the width:
// a width of 650 gives margin 100 and reduction 200. A width of 500 or less gets none.
Inset insetFor(int width) {
    if (width > 700) return {150, 300};
    if (width > 600) return {100, 200};
    if (width > 500) return {50, 100};
    return {};
}

}  // namespace

bool DMPrintElementBox::isValid(const DMPrintFileContext& fileContext) const {
    const SerializeBoxBase& base = m_record.base;
    const DMStringRes* strings = fileContext.getStringRes();
    return base.alignment <= 0x33 && strings && strings->isValidStringResID(base.expression) &&
           (base.precision <= 10 || base.precision == SerializeBoxBase::kDefaultPrecision);
}

bool DMPrintElementBox::evaluateSize(Pass1Context& pass) {
    // Width is evaluated first; when it fails, the height is not evaluated and keeps its previous
    // value.
    return getPrintUnits(pass, active().base.width, m_width) && getPrintUnits(pass, active().base.height, m_height);
}

int DMPrintElementBox::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    m_active = &m_record;
    // A size that cannot be evaluated was already reported; the box is skipped, but the run goes
    // on.
    if (!evaluateSize(p)) return EXEC_DONE;
    std::string text;
    std::string alternative;
    bool failed = false;
    // When the pass does not show values, both texts stay empty and only the empty styled box is
    // placed.
    if (p.ShowBoxValue()) {
        if (m_record.base.flags & SerializeBoxBase::LITERAL)
            text = resText(p, m_record.base.expression);
        else
            failed = !solveExpression(p, text, m_record.base.expression);
        if (m_record.alternative != 0 && !solveExpression(p, alternative, m_record.alternative)) failed = true;
    }
    PrintItemTextBox* item = createAndSetupItem(p, text);
    // processItem takes ownership of the item. Only a false answer, which overriding classes may
    // give, aborts the run.
    return processItem(p, item, text, alternative, failed) ? EXEC_DONE : EXEC_ABORT;
}

bool DMPrintElementBox::solveExpression(Pass1Context& pass, std::string& out, unsigned short id) const {
    const DataType value = evaluate(pass, id);
    bool usable = true;
    // An invalid value is reported but still formatted below, so out gets whatever asString makes
    // of it, and the answer is false.
    if (value.getType() == DataType::INVALID) {
        setScriptErrorMsg(pass, "BOX: Konnte den Ausdruck: (" + resText(pass, id) + ") nicht berechnen.");
        usable = false;
    }
    const int precision =
        active().base.precision == SerializeBoxBase::kDefaultPrecision ? pass.m_defaultPrecision : active().base.precision;
    char buffer[64];
    if (value.getType() == DataType::DATE) {
        const DMDate date = value.getDate();
        // An empty date yields a zero placeholder and false, without reaching the other formats.
        if (date.isEmpty()) {
            setScriptErrorMsg(pass, "Uninitialisiertes Datum");
            out = "00.00.0000";
            return false;
        }
        std::snprintf(buffer, sizeof buffer, "%02u.%02u.%u", date.DayOfMonth(), date.Month(), date.Year());
        out = buffer;
    } else if (value.getType() == DataType::CURRENCY) {
        std::snprintf(buffer, sizeof buffer, "%1.*f", precision, value.getCurrency());
        out = reformatNumString(buffer, true);
    } else {
        out = value.asString(true, static_cast<unsigned short>(precision));
    }
    return usable;
}

PrintItemTextBox* DMPrintElementBox::createAndSetupItem(Pass1Context& pass, const std::string& text) const {
    const SerializeBox& record = active();
    auto item = std::make_unique<PrintItemTextBox>(record.breakBehaviour);
    setupFont(pass, &record.font, item.get());
    item->setRotation(record.rotation);
    item->setBackgroundColor(record.backgroundColor);
    if (record.base.alignment == 0) {
        item->setAlignment(PI::ALIGN_DEFAULT);
        item->setAlignAmount(0);
        item->setDecimalWidth(0);
        return item.release();
    }
    item->setAlignment(static_cast<PI::E_AlignStyle>(record.base.alignment));
    item->setDecimalWidth(record.decimalWidth);
    short amount = 0;
    if ((record.base.alignment & PI::ALIGN_HMASK) == PI::ALIGN_DECIMAL) {
        // Decimal alignment lines up the last comma. The shift is the width of the text from the
        // comma on, measured by a clone given a fixed 21000 by 29700 rectangle, minus
        // decimalWidth. For example, a tail of 120 with decimalWidth 200 gives -80; without a
        // comma or a device, the shift is minus decimalWidth.
        const std::size_t comma = text.rfind(',');
        if (comma != std::string::npos && pass.device()) {
            std::unique_ptr<PrintItemTextBox> probe(item->clone());
            probe->setItemRect(0, 0, 21000, 29700);
            PI_Point size{0, 0};
            pass.device()->getTextSize(text.c_str() + comma, probe.get(), size);
            amount = static_cast<short>(size.x - record.decimalWidth);
        } else {
            amount = static_cast<short>(-record.decimalWidth);
        }
    }
    item->setAlignAmount(amount);
    return item.release();
}

void DMPrintElementBox::setupUserTextSize(Pass1Context& pass, PI_Point& size, int fontHeight) const {
    if (m_width != kAutomatic) size.x = pass.mapXPrntUnit2DeviceUnit(m_width);
    if (m_height == 0) {
        size.y = fontHeight;
    } else if (m_height == kUnchanged) {
        size.y = pass.mapYPrntUnit2DeviceUnit(fontHeight);
    } else if (m_height == kPreviousBoxHeight) {
        // The pass keeps the previous element's height. A value of 0 means there is none, which is
        // reported and falls back to the font height.
        if (pass.getElementHeight() != 0) {
            size.y = pass.getElementHeight();
        } else {
            setScriptErrorMsg(pass, " Es existiert keine vorhergehende BOX in dieser Zeile.");
            size.y = pass.mapYPrntUnit2DeviceUnit(fontHeight);
        }
    } else if (m_height != kAutomatic) {
        size.y = pass.mapYPrntUnit2DeviceUnit(m_height);
    }
}

bool DMPrintElementBox::processItem(Pass1Context& pass, PrintItemTextBox* item, const std::string& text,
                                    const std::string& alternative, bool) {
    // The item is owned from here on, so every early return deletes it and leaves m_placed null.
    std::unique_ptr<PrintItemTextBox> owned(item);
    m_placed = nullptr;
    const SerializeBox& record = active();
    IRenderingDevice* device = pass.device();
    if (!device) return true;

    int x = pass.getCursorPos().x;
    Inset inset;
    // The inner margin applies only to a negative inset on text that is not horizontally centred.
    // It shifts x right and narrows m_width for the rest of this execution.
    if (record.inset < 0 && (record.base.alignment & PI::ALIGN_HMASK) != PI::ALIGN_HCENTER) {
        inset = insetFor(m_width);
        x += inset.margin;
        m_width -= inset.reduction;
    }

    int fontHeight = device->getFontHeight(item);
    auto markSingleLine = [item] { item->itemStyle().flags |= PrintItemStyle::SINGLE_LINE; };
    // The text is kept to one line when the height is kUnchanged, or when a previous box height or
    // an explicit height is below two font heights.
    if (m_height == kUnchanged ||
        (m_height == kPreviousBoxHeight && pass.getElementHeight() != 0 && pass.getElementHeight() < 2 * fontHeight) ||
        (m_height != kAutomatic && m_height != kPreviousBoxHeight && m_height != kUnchanged &&
         m_height < 2 * fontHeight))
        markSingleLine();

    const int available = m_width == kAutomatic ? pass.getSpaceToRightMargin() : pass.mapXPrntUnit2DeviceUnit(m_width);
    item->setItemRect(0, 0, available, 0);
    std::string shown = text;
    PI_Point measured;
    PI_Point box;
    // measure keeps the device's text size in measured and the box size derived from it in box;
    // fits compares the two.
    auto measure = [&] {
        PI_Point size{0, 0};
        measured = device->getTextSize(shown.c_str(), item, size);
        box = measured;
        setupUserTextSize(pass, box, fontHeight);
    };
    auto fits = [&] { return measured.x <= box.x && measured.y <= box.y; };
    measure();

    const bool hasAlternative = record.alternative != 0;
    // With no minimum font size, nothing is shrunk. Only a clipped box switches, once, to the
    // alternative when the text does not fit.
    if (record.minFontSize == 0) {
        if (record.clip) {
            item->itemStyle().flags |= PrintItemStyle::CLIPPED;
            if (hasAlternative && !fits()) {
                shown = alternative;
                measure();
            }
        }
    } else if (!fits()) {
        const short original = item->getFontSize();
        // Half points down to the minimum, applying the record's font with
        // the size in its place (as an absolute size).
        auto shrink = [&](short start) {
            short size = start;
            // For example, a size of 100 with a minimum of 80 tries 95, 90, 85 and 80, stopping as
            // soon as the text fits.
            while (size > record.minFontSize && !fits()) {
                size = static_cast<short>(size - 5);
                SerializeFont font = record.font;
                font.size = size;
                font.flags &= static_cast<std::uint8_t>(~(SerializeFont::SIZE_RELATIVE | SerializeFont::SIZE_PERCENT));
                setupFont(pass, &font, item);
                // For a kUnchanged height the box height follows the font, so the font height is
                // re-read after each size change.
                if (m_height == kUnchanged) fontHeight = device->getFontHeight(item);
                measure();
            }
        };
        shrink(original);
        if (!fits() && hasAlternative && alternative != shown) {
            shown = alternative;
            // The alternative restarts one step above the original size, so its first try is at
            // the original size.
            shrink(static_cast<short>(original + 5));
        }
        if (record.clip) item->itemStyle().flags |= PrintItemStyle::CLIPPED;
    }

    // A zero box width with text means nothing can be shown. This is reported and the item
    // discarded, but the run goes on.
    if (box.x == 0 && !shown.empty()) {
        setScriptErrorMsg(pass, "BOX: Konnte den String: (" + shown + ") nicht in die Box plazieren.");
        return true;
    }
    setItemRect(item, x, pass.getCursorPos().y, box, measured);
    if (box.y <= device->getFontHeight(item)) markSingleLine();
    item->setItemText(shown);
    const PI_Rect& r = item->getItemRect();
    // The click area reaches over the inner margin on both sides of the placed rectangle.
    const PI_Rect clickRect{r.left - inset.margin, r.top, r.right + inset.margin, r.bottom};
    bool error = false;
    // m_placed is set only when the pass accepts the item, but the item is handed over either way.
    if (addItem(pass, owned.release(), error, clickRect)) m_placed = item;
    return true;
}

void DMPrintElementBox::setItemRect(PrintItemTextBox* item, int x, int y, const PI_Point& size,
                                    const PI_Point& measured) const {
    const int w = size.x;
    const int h = size.y;
    const double mw = measured.x;
    const double mh = measured.y;
    const unsigned rotation = item->getRotation();
    const float angle = static_cast<float>(rotation) * 0.017453292f;
    const double s = std::sin(static_cast<double>(angle));
    const double c = std::cos(static_cast<double>(angle));
    auto whole = [](double v) { return static_cast<int>(std::trunc(v)); };
    // Rotations of 0 (or 360 and more), 90, 180 and 270 use the box size directly, anchored at x
    // and y: at 90, x 1000 and width 300 give left 700 and right 1000. Other angles offset the
    // rectangle by the sine and cosine of the measured text size.
    if (rotation == 0 || rotation >= 360) {
        item->setItemRect(x, y, x + w, y + h);
    } else if (rotation == 90) {
        item->setItemRect(x - w, y, x, y + h);
    } else if (rotation == 180) {
        item->setItemRect(x, y, x - w, y - h);
    } else if (rotation == 270) {
        item->setItemRect(x, y, x + w, y - h);
    } else if (rotation < 90) {
        const int left = x + whole(-s * mh);
        item->setItemRect(left, y, left + w, y + h);
    } else if (rotation < 180) {
        const int m = whole(mw * c - s * mh);
        const int n = whole(c * mh);
        item->setItemRect(x + w + m, y + n, x + m, y + h + n);
    } else if (rotation < 270) {
        const int l = whole(c * mw);
        const int top = y + whole(mh * c + mw * s);
        item->setItemRect(x + w + l, top + h, x + l, top);
    } else {
        const int top = y + whole(s * mw);
        item->setItemRect(x, top + h, x + w, top);
    }
}

bool DMPrintElementBox::addItem(Pass1Context& pass, PrintItemTextBox* item, bool& error,
                                const PI_Rect& clickRect) const {
    error = false;
    // A target that cannot produce a click item sets error, but does not keep the item from being
    // filed.
    if (active().target.isPresent()) {
        if (PrintItemMouseSensi* area = createSensiItem(pass, active().target)) {
            area->setItemRect(clickRect);
            item->attachSensi(area);
        } else {
            error = true;
        }
    }
    return pass.addItem(item, true);
}

PrintItemTextBox* DMPrintElementBox::executeWithoutFileContext(const SerializeBox& record, const std::string& text,
                                                               Pass1Context& pass, unsigned&) {
    // Writing the record and reading it back into m_placement copies it in the file's own form. If
    // either step fails, nothing is placed.
    std::stringstream copy;
    if (!record.write(copy, true) || !m_placement.read(copy, true)) return nullptr;
    // Restore points m_active back at the element's own record on every return, including the
    // early ones.
    struct Restore {
        DMPrintElementBox& box;
        ~Restore() { box.m_active = &box.m_record; }
    } restore{*this};
    m_active = &m_placement;
    if (!evaluateSize(pass)) return nullptr;
    PrintItemTextBox* item = createAndSetupItem(pass, text);
    processItem(pass, item, text, std::string(), false);
    return m_placed;
}
