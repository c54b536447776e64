#pragma once
// The data records that follow the type byte of a print element in a
// compiled print form. Little-endian, no alignment, parsed and written
// field by field. Most records start with a size byte that must equal
// their data size; the jump target and the box records frame themselves.

#include <cstdint>
#include <iosfwd>

// A position or size in print units (10 micrometres), or, with the flag
// set, the string id of an expression that yields millimetres.
struct DMPrintUnits {
    // Reserved values of positions and sizes.
    static constexpr std::int16_t kUnchanged = -32768;
    static constexpr std::int16_t kAutomatic = -32767;
    static constexpr std::int16_t kPreviousBoxHeight = -32766;

    std::int16_t value = 0;
    std::uint8_t flag = 0;

    bool isExpression() const { return flag != 0; }
};

class PrintDataSerializer {
public:
    virtual ~PrintDataSerializer();

    // With checkSize, a leading size byte that differs from getDataSize
    // fails the read. True when the stream is still good.
    virtual bool read(std::istream& in, bool checkSize);
    // The size byte when withSize, then the payload.
    virtual bool write(std::ostream& out, bool withSize) const;
    // Payload bytes.
    virtual int getDataSize() const = 0;

    void writeSize(std::ostream& out, bool withSize) const;
    static void writeExplicitSize(std::ostream& out, unsigned long size);
    // One byte; 0 when the stream has none (it then fails).
    static unsigned readSize(std::istream& in);

protected:
    PrintDataSerializer() = default;
    PrintDataSerializer(const PrintDataSerializer&) = default;
    PrintDataSerializer& operator=(const PrintDataSerializer&) = default;

    virtual bool readPayload(std::istream& in) = 0;
    virtual bool writePayload(std::ostream& out) const = 0;
};

namespace PrintRecordIO {

// The field visitors of the records: each record lists its fields once,
// in file order, in a static `fields(self, visitor)`.
struct Reader {
    std::istream& in;
    bool ok = true;
    void operator()(std::uint8_t& value);
    void operator()(std::uint16_t& value);
    void operator()(std::int16_t& value);
    void operator()(std::uint32_t& value);
    void operator()(std::int32_t& value);
    void operator()(DMPrintUnits& value);
};

struct Writer {
    std::ostream& out;
    bool ok = true;
    void operator()(std::uint8_t value);
    void operator()(std::uint16_t value);
    void operator()(std::int16_t value);
    void operator()(std::uint32_t value);
    void operator()(std::int32_t value);
    void operator()(const DMPrintUnits& value);
};

struct Sizer {
    int size = 0;
    template <class T>
    void operator()(const T&) {
        size += static_cast<int>(sizeof(T));
    }
    void operator()(const DMPrintUnits&) { size += 3; }
};

}  // namespace PrintRecordIO

// A record with a size byte whose payload is its fields.
template <class Derived>
class FieldRecord : public PrintDataSerializer {
public:
    int getDataSize() const override {
        PrintRecordIO::Sizer sizer;
        Derived::fields(static_cast<const Derived&>(*this), sizer);
        return sizer.size;
    }

protected:
    bool readPayload(std::istream& in) override {
        PrintRecordIO::Reader reader{in};
        Derived::fields(static_cast<Derived&>(*this), reader);
        return reader.ok;
    }
    bool writePayload(std::ostream& out) const override {
        PrintRecordIO::Writer writer{out};
        Derived::fields(static_cast<const Derived&>(*this), writer);
        return writer.ok;
    }
};

// Elements without data: accepts a payload of any length and skips it.
class SerializeNoData : public PrintDataSerializer {
public:
    bool read(std::istream& in, bool checkSize) override;
    int getDataSize() const override { return 0; }
    // The one record all elements without data share.
    static SerializeNoData& shared();

protected:
    bool readPayload(std::istream&) override { return true; }
    bool writePayload(std::ostream&) const override { return true; }
};

struct SerializePos : FieldRecord<SerializePos> {
    DMPrintUnits x{-1, 0};
    DMPrintUnits y{-1, 0};
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.x);
        v(s.y);
    }
};

// The font of a text: flags, face, size and colour, each of which may leave
// the current font's value in force.
struct SerializeFont : FieldRecord<SerializeFont> {
    enum Flag : std::uint8_t {
        BOLD = 0x01,
        UNDERLINE = 0x02,
        ITALIC = 0x04,
        // Replace the current style instead of adding to it.
        RESET_STYLE = 0x20,
        // The size is added to the current size.
        SIZE_RELATIVE = 0x40,
        // The size is a percentage of the current size.
        SIZE_PERCENT = 0x80
    };
    static constexpr std::uint16_t kCurrentFace = 0xFFFF;
    static constexpr std::int16_t kCurrentSize = -32768;
    static constexpr std::int32_t kCurrentColor = -1;

    std::uint8_t flags = 0;
    std::uint16_t face = kCurrentFace;
    std::int16_t size = kCurrentSize;
    std::int32_t color = kCurrentColor;

    // Takes every value of the current font.
    bool isNeutral() const {
        return flags == 0 && face == kCurrentFace && size == kCurrentSize && color == kCurrentColor;
    }
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.flags);
        v(s.face);
        v(s.size);
        v(s.color);
    }
};

struct SerializePicBox : FieldRecord<SerializePicBox> {
    DMPrintUnits width;
    DMPrintUnits height;
    std::uint16_t picture = 0;
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.width);
        v(s.height);
        v(s.picture);
    }
};

// A record of one 16-bit string id (a path, an expression, a name).
template <class Tag>
struct SerializeStringId : FieldRecord<SerializeStringId<Tag>> {
    std::uint16_t id = 0;
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.id);
    }
};
struct FormPicBoxTag;
struct GlobSelTag;
struct DebugPrintTag;
struct EditBoxDataSourceTag;
struct PageSetupTag;
struct ShowBoxValTag;
struct SelectContextTag;
using SerializeFormPicBox = SerializeStringId<FormPicBoxTag>;
using SerializeGlobSel = SerializeStringId<GlobSelTag>;
using SerializeDebugPrint = SerializeStringId<DebugPrintTag>;
using SerializeEditBoxDataSource = SerializeStringId<EditBoxDataSourceTag>;
using SerializePageSetup = SerializeStringId<PageSetupTag>;
using SerializeShowBoxVal = SerializeStringId<ShowBoxValTag>;
using SerializeSelectContext = SerializeStringId<SelectContextTag>;

// A record of one number.
template <class T, class Tag>
struct SerializeNumber : FieldRecord<SerializeNumber<T, Tag>> {
    explicit SerializeNumber(T initial = 0) : value(initial) {}
    T value;
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.value);
    }
};
struct OrientationTag;
struct SplitareaTag;
struct SplitTag;
struct NeedTag;
struct DefaultPrecisionTag;
struct VSkipTag;
using SerializeOrientation = SerializeNumber<std::uint8_t, OrientationTag>;
using SerializeSplitarea = SerializeNumber<std::uint8_t, SplitareaTag>;
using SerializeSplit = SerializeNumber<std::int16_t, SplitTag>;
using SerializeNeed = SerializeNumber<std::int16_t, NeedTag>;
using SerializeDefaultPrecision = SerializeNumber<std::uint8_t, DefaultPrecisionTag>;
using SerializeVSkip = SerializeNumber<std::int16_t, VSkipTag>;

struct SerializeLine : FieldRecord<SerializeLine> {
    // 0 single, 1 double.
    std::uint8_t style = 0;
    DMPrintUnits length{-1, 0};
    std::uint8_t percentage = 100;
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.style);
        v(s.length);
        v(s.percentage);
    }
};

struct SerializeMargin : FieldRecord<SerializeMargin> {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.left);
        v(s.top);
        v(s.right);
        v(s.bottom);
    }
};

// x, y, width and height.
struct RectCoord {
    DMPrintUnits x;
    DMPrintUnits y;
    DMPrintUnits width;
    DMPrintUnits height;
    template <class S, class V>
    static void fields(S& s, V& v) {
        v(s.x);
        v(s.y);
        v(s.width);
        v(s.height);
    }
};

struct SerializeRectCoord : FieldRecord<SerializeRectCoord> {
    RectCoord rect;
    template <class S, class V>
    static void fields(S& s, V& v) {
        RectCoord::fields(s.rect, v);
    }
};

struct SerializeCheckBox : FieldRecord<SerializeCheckBox> {
    RectCoord rect;
    std::int16_t reserved[2] = {0, 0};
    // The expression that gives the field's entry name.
    std::uint16_t entry = 0;
    template <class S, class V>
    static void fields(S& s, V& v) {
        RectCoord::fields(s.rect, v);
        v(s.reserved[0]);
        v(s.reserved[1]);
        v(s.entry);
    }
};

struct SerializeEditBox : FieldRecord<SerializeEditBox> {
    static constexpr std::int16_t kNoLeft = -32758;
    static constexpr std::int16_t kNoRight = -32757;

    SerializeCheckBox checkBox;
    std::int16_t left = kNoLeft;
    std::int16_t right = kNoRight;
    std::uint8_t alignment = 0;
    std::int16_t decimalWidth = 0;
    template <class S, class V>
    static void fields(S& s, V& v) {
        SerializeCheckBox::fields(s.checkBox, v);
        v(s.left);
        v(s.right);
        v(s.alignment);
        v(s.decimalWidth);
    }
};
