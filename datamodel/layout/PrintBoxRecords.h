#pragma once
// The records that frame themselves: the jump target of click areas and
// boxes, the click area, and the box records with their 16-bit length and
// option bits (so a newer writer may append fields an older reader skips).

#include "datamodel/layout/PrintDataSerializer.h"

#include <cstdint>
#include <memory>

namespace GotoNavigation {
class TdlPathMgrClientLateExpansion;
}

// A jump target: kind 0 none, 1 the older form (dialog and control), 2 or 3
// a path of the jump-target language (reading turns 2 into 3).
class SerializeGoto : public PrintDataSerializer {
public:
    enum Kind : std::uint8_t { KIND_NONE = 0, KIND_OLD = 1, KIND_PATH = 2, KIND_PATH_READ = 3 };

    struct OldGotoAttributes {
        std::uint16_t dialogName = 0;
        // String ids of expressions.
        std::uint16_t personId = 0;
        std::uint16_t recordId = 0;
        std::uint16_t controlName = 0;
        std::uint16_t dialogId = 0;
    };

    SerializeGoto();
    ~SerializeGoto() override;
    SerializeGoto(const SerializeGoto&) = delete;
    SerializeGoto& operator=(const SerializeGoto&) = delete;

    // Kind 0 and kinds above 3 fail.
    bool read(std::istream& in, bool checkSize) override;
    // Kinds 1 and 2 only.
    bool write(std::ostream& out, bool withSize) const override;
    int getDataSize() const override;

    std::uint8_t kind() const { return m_kind; }
    // A kind-1 target that names a dialog, or a path target with a path.
    bool isPresent() const;
    const OldGotoAttributes* oldAttributes() const { return m_old.get(); }
    OldGotoAttributes* oldAttributes() { return m_old.get(); }
    GotoNavigation::TdlPathMgrClientLateExpansion* path() const { return m_path.get(); }

    void setOld(const OldGotoAttributes& attributes);
    // A kind-2 target naming the path text of a string id.
    void setPath(std::uint16_t stringId);
    void clear();

protected:
    bool readPayload(std::istream& in) override;
    bool writePayload(std::ostream& out) const override;

private:
    std::uint8_t m_kind = KIND_NONE;
    std::unique_ptr<OldGotoAttributes> m_old;
    std::unique_ptr<GotoNavigation::TdlPathMgrClientLateExpansion> m_path;
};

// ONCLICK: a rectangle and its jump target.
class SerializeOnClick : public PrintDataSerializer {
public:
    bool read(std::istream& in, bool checkSize) override;
    bool write(std::ostream& out, bool withSize) const override;
    int getDataSize() const override { return 12 + target.getDataSize(); }

    RectCoord rect;
    SerializeGoto target;

protected:
    bool readPayload(std::istream& in) override;
    bool writePayload(std::ostream& out) const override;
};

// What every box record starts with.
struct SerializeBoxBase {
    enum Flag : std::uint8_t { LITERAL = 0x01 };
    static constexpr std::uint8_t kDefaultPrecision = 255;

    DMPrintUnits width;
    DMPrintUnits height;
    // The expression giving the value, or with LITERAL the text itself.
    std::uint16_t expression = 0;
    std::uint8_t flags = 0;
    std::uint8_t precision = kDefaultPrecision;
    std::uint8_t alignment = 0;

    static constexpr int kSize = 11;
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.width);
        v(s.height);
        v(s.expression);
        v(s.flags);
        v(s.precision);
        v(s.alignment);
    }
};

// BOX and the boxes built on it: the base, then the parts its option bits
// announce, all framed by a 16-bit length.
class SerializeBox : public PrintDataSerializer {
public:
    enum Option : std::uint8_t {
        OPT_GOTO = 0x01,
        OPT_FONT = 0x02,
        OPT_ROTATION = 0x04,
        OPT_BREAK = 0x08,
        OPT_CLIP = 0x10,
        OPT_BACKGROUND = 0x20,
        OPT_MIN_FONT_SIZE = 0x40,
        OPT_EXTENSION = 0x80
    };
    enum Extension : std::uint8_t { EXT_ALTERNATIVE = 0x01, EXT_DECIMAL_WIDTH = 0x02, EXT_INSET = 0x04 };

    // A length shorter than the parts it announces fails; a longer one is
    // skipped.
    bool read(std::istream& in, bool checkSize) override;
    bool write(std::ostream& out, bool withSize) const override;
    // 0: the length frames it.
    int getDataSize() const override { return 0; }
    // The option bits and the length that write() gives the record.
    std::uint8_t optionBits() const;
    std::uint8_t extensionBits() const;
    std::uint16_t storedLength() const;

    SerializeBoxBase base;
    SerializeGoto target;
    SerializeFont font;
    std::uint16_t rotation = 0;
    std::uint8_t breakBehaviour = 0;
    bool clip = false;
    std::int32_t backgroundColor = -1;
    std::int16_t minFontSize = 0;
    std::uint16_t alternative = 0;
    std::int16_t decimalWidth = 0;
    std::int16_t inset = 0;

protected:
    bool readPayload(std::istream& in) override;
    bool writePayload(std::ostream& out) const override;

private:
    // Bytes of the parts after the option byte.
    int partsSize() const;
};

// GRIDBOX: one cell per character.
class SerializeGridBox : public PrintDataSerializer {
public:
    bool read(std::istream& in, bool checkSize) override;
    bool write(std::ostream& out, bool withSize) const override;
    int getDataSize() const override;

    SerializeBoxBase base;
    std::int32_t cellCount = 0;
    std::int32_t cellWidth = 0;
    std::int32_t gap = 0;
    std::uint16_t reserved = 0;
    SerializeGoto target;

protected:
    bool readPayload(std::istream& in) override;
    bool writePayload(std::ostream& out) const override;
};

// GRIDEDITBOX: a grid box with the format of its typed value.
class SerializeGridEditBox : public SerializeGridBox {
public:
    // False only when the grid box part fails.
    bool read(std::istream& in, bool checkSize) override;
    bool write(std::ostream& out, bool withSize) const override;
    int getDataSize() const override { return SerializeGridBox::getDataSize() + 2; }

    std::uint16_t format = 0;
};

// The font record of a font or box record; null for others and for null.
SerializeFont* ExtractFont(PrintDataSerializer* record);
// The jump target of a click area, box or grid box record, else null.
SerializeGoto* ExtractGoto(PrintDataSerializer* record);
