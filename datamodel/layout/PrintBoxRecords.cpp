/*
 * Reads and writes the records that frame themselves: jump targets, click areas, box records and
 * grid boxes. A jump target writes a kind byte and then either five 16-bit ids or a path object,
 * and the click area, box and grid box each embed one and hand it the stream at the right point. A
 * box derives its option and extension bits from which fields differ from their defaults, and its
 * length comes from those same bits. On read, that length lets the box skip bytes it does not
 * know. Every read and write override here ignores its size flag and goes straight to the payload,
 * so none of these records carries a leading size byte.
 */
#include "datamodel/layout/PrintBoxRecords.h"

#include "datamodel/goto/TdlPathMgrClient.h"
#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

namespace {

// The five 16-bit fields of the older target form, so that form's data size is 1 + 10 = 11 with
// the kind byte.
constexpr int kOldGotoSize = 10;

// A stream that ends early sets failbit, so a truncated record fails; a count of 0 only reports
// the stream state.
bool skipBytes(std::istream& in, unsigned count) {
    if (count == 0) return !in.fail();
    in.ignore(count);
    if (static_cast<unsigned>(in.gcount()) != count) in.setstate(std::ios::failbit);
    return !in.fail();
}

// The Reader keeps going after a failed field and latches ok to false, so one check after the
// whole list covers every field.
template <class Fields>
bool readFields(std::istream& in, Fields& fields) {
    PrintRecordIO::Reader reader{in};
    Fields::fields(fields, reader);
    return reader.ok;
}

template <class Fields>
bool writeFields(std::ostream& out, const Fields& fields) {
    PrintRecordIO::Writer writer{out};
    Fields::fields(fields, writer);
    return writer.ok;
}

}  // namespace

// --- SerializeGoto -----------------------------------------------------------

SerializeGoto::SerializeGoto() = default;

SerializeGoto::~SerializeGoto() = default;

bool SerializeGoto::read(std::istream& in, bool) { return readPayload(in); }

// Clearing first means a failed read leaves kind 0 and no objects, because m_old, m_path and
// m_kind are set only after their bytes were read.
bool SerializeGoto::readPayload(std::istream& in) {
    clear();
    std::uint8_t kind = 0;
    if (!readU8(in, kind)) return false;
    if (kind == KIND_OLD) {
        auto old = std::make_unique<OldGotoAttributes>();
        if (!readU16(in, old->dialogName) || !readU16(in, old->personId) || !readU16(in, old->recordId) ||
            !readU16(in, old->controlName) || !readU16(in, old->dialogId))
            return false;
        m_old = std::move(old);
    } else if (kind == KIND_PATH || kind == KIND_PATH_READ) {
        // After this, kind 2 comes only from setPath and kind 3 only from a read.
        kind = KIND_PATH_READ;
        auto path = std::make_unique<GotoNavigation::TdlPathMgrClientLateExpansion>();
        if (!path->readLateExpansion(in)) return false;
        m_path = std::move(path);
    } else {
        return false;
    }
    m_kind = kind;
    // A path that readLateExpansion accepted still fails if the stream is left failed.
    return !in.fail();
}

bool SerializeGoto::write(std::ostream& out, bool) const { return writePayload(out); }

bool SerializeGoto::writePayload(std::ostream& out) const {
    // Both the kind and its object must be set; the kind byte goes first so a reader can pick the
    // form.
    if (m_kind == KIND_OLD && m_old) {
        writeU8(out, m_kind);
        return writeU16(out, m_old->dialogName) && writeU16(out, m_old->personId) &&
               writeU16(out, m_old->recordId) && writeU16(out, m_old->controlName) &&
               writeU16(out, m_old->dialogId);
    }
    if (m_kind == KIND_PATH && m_path) {
        writeU8(out, m_kind);
        return m_path->write(out);
    }
    // A target read from a file is kind 3, which is not written back.
    return false;
}

// Kind 0 still counts the kind byte, e.g. an empty target gives 1, an older target 11, and a path
// of 6 bytes gives 7.
int SerializeGoto::getDataSize() const {
    if (m_kind == KIND_OLD) return 1 + kOldGotoSize;
    return 1 + (m_path ? static_cast<int>(m_path->getSizeInBytes()) : 0);
}

bool SerializeGoto::isPresent() const {
    // An older target with dialogName 0 counts as absent, so a box sets no OPT_GOTO for it and
    // omits its bytes.
    if (m_kind == KIND_OLD) return m_old && m_old->dialogName != 0;
    if (m_kind == KIND_PATH || m_kind == KIND_PATH_READ) return m_path && m_path->isPathSet();
    return false;
}

void SerializeGoto::setOld(const OldGotoAttributes& attributes) {
    clear();
    m_kind = KIND_OLD;
    // The attributes are copied into a new object after clear() dropped any path.
    m_old = std::make_unique<OldGotoAttributes>(attributes);
}

void SerializeGoto::setPath(std::uint16_t stringId) {
    clear();
    m_kind = KIND_PATH;
    m_path = std::make_unique<GotoNavigation::TdlPathMgrClientLateExpansion>();
    m_path->setGotoTargetExpression(stringId);
}

void SerializeGoto::clear() {
    m_kind = KIND_NONE;
    m_old.reset();
    m_path.reset();
}

// --- SerializeOnClick --------------------------------------------------------

bool SerializeOnClick::read(std::istream& in, bool) { return readPayload(in); }

bool SerializeOnClick::readPayload(std::istream& in) {
    // The rectangle is four DMPrintUnits of 3 bytes, the 12 in getDataSize, followed by the target
    // without a size byte.
    if (!readFields(in, rect)) return false;
    return target.read(in, false);
}

bool SerializeOnClick::write(std::ostream& out, bool) const { return writePayload(out); }

bool SerializeOnClick::writePayload(std::ostream& out) const {
    if (!writeFields(out, rect)) return false;
    return target.write(out, false);
}

// --- SerializeBox ------------------------------------------------------------

std::uint8_t SerializeBox::extensionBits() const {
    // Only nonzero values get a bit; an omitted value reads back as 0, so nothing is lost.
    std::uint8_t bits = 0;
    if (alternative != 0) bits |= EXT_ALTERNATIVE;
    if (decimalWidth != 0) bits |= EXT_DECIMAL_WIDTH;
    if (inset != 0) bits |= EXT_INSET;
    return bits;
}

// Each part is flagged only when it differs from the default that readPayload restores, so writing
// and reading back gives the same values.
std::uint8_t SerializeBox::optionBits() const {
    std::uint8_t bits = 0;
    if (target.isPresent()) bits |= OPT_GOTO;
    if (!font.isNeutral()) bits |= OPT_FONT;
    if (rotation != 0) bits |= OPT_ROTATION;
    if (breakBehaviour != 0) bits |= OPT_BREAK;
    // Clip is carried by the bit alone and adds no bytes.
    if (clip) bits |= OPT_CLIP;
    if (backgroundColor != -1) bits |= OPT_BACKGROUND;
    if (minFontSize != 0) bits |= OPT_MIN_FONT_SIZE;
    // The extension byte is written only when at least one extension bit is set.
    if (extensionBits() != 0) bits |= OPT_EXTENSION;
    return bits;
}

namespace {

// The bytes of the parts that the option and extension bits announce.
int sizeOfParts(std::uint8_t options, std::uint8_t extensions, const SerializeGoto& target) {
    // Must list the same parts in the same order and sizes as readPayload and writePayload, e.g.
    // FONT and ROTATION give 9 + 2 = 11, and an extension with ALTERNATIVE and INSET gives 1 + 2 +
    // 2 = 5.
    int size = 0;
    // The target's size includes its kind byte; on read it is taken after target.read, so it
    // measures what was just read.
    if (options & SerializeBox::OPT_GOTO) size += target.getDataSize();
    // flags 1 + face 2 + size 2 + colour 4.
    if (options & SerializeBox::OPT_FONT) size += 9;
    if (options & SerializeBox::OPT_ROTATION) size += 2;
    if (options & SerializeBox::OPT_BREAK) size += 1;
    if (options & SerializeBox::OPT_BACKGROUND) size += 4;
    if (options & SerializeBox::OPT_MIN_FONT_SIZE) size += 2;
    if (options & SerializeBox::OPT_EXTENSION) {
        size += 1;
        if (extensions & SerializeBox::EXT_ALTERNATIVE) size += 2;
        if (extensions & SerializeBox::EXT_DECIMAL_WIDTH) size += 2;
        if (extensions & SerializeBox::EXT_INSET) size += 2;
    }
    return size;
}

}  // namespace

int SerializeBox::partsSize() const { return sizeOfParts(optionBits(), extensionBits(), target); }

std::uint16_t SerializeBox::storedLength() const {
    // Counts the base, the option byte and the parts but not the 16-bit length itself, e.g. a box
    // with only a font gives 11 + 1 + 9 = 21.
    return static_cast<std::uint16_t>(SerializeBoxBase::kSize + 1 + partsSize());
}

bool SerializeBox::read(std::istream& in, bool) { return readPayload(in); }

bool SerializeBox::readPayload(std::istream& in) {
    // A part the option bits leave out has its default, also when the
    // record is read again.
    font = SerializeFont();
    rotation = 0;
    breakBehaviour = 0;
    backgroundColor = -1;
    minFontSize = 0;
    alternative = 0;
    decimalWidth = 0;
    inset = 0;
    std::uint16_t length = 0;
    std::uint8_t options = 0;
    // The length, base and option byte come before the parts; a short stream here fails before any
    // part is read.
    if (!readU16(in, length) || !readFields(in, base) || !readU8(in, options)) return false;
    if (options & OPT_GOTO) {
        if (!target.read(in, false)) return false;
    } else {
        // Without OPT_GOTO, a target left from an earlier read is dropped.
        target.clear();
    }
    // One Reader for all parts, so the single ok check below covers them all.
    PrintRecordIO::Reader reader{in};
    if (options & OPT_FONT) SerializeFont::fields(font, reader);
    if (options & OPT_ROTATION) reader(rotation);
    if (options & OPT_BREAK) reader(breakBehaviour);
    clip = (options & OPT_CLIP) != 0;
    if (options & OPT_BACKGROUND) reader(backgroundColor);
    if (options & OPT_MIN_FONT_SIZE) reader(minFontSize);
    std::uint8_t extensions = 0;
    if (options & OPT_EXTENSION) {
        reader(extensions);
        if (extensions & EXT_ALTERNATIVE) reader(alternative);
        if (extensions & EXT_DECIMAL_WIDTH) reader(decimalWidth);
        if (extensions & EXT_INSET) reader(inset);
    }
    if (!reader.ok) return false;
    // Recomputed from the bits as read, with the same formula as storedLength, e.g. a length of 30
    // against 21 consumed skips 9 bytes a newer writer appended.
    const int consumed = SerializeBoxBase::kSize + 1 + sizeOfParts(options, extensions, target);
    // A shorter length means the parts have already read past the frame.
    if (length < consumed) return false;
    return skipBytes(in, static_cast<unsigned>(length - consumed));
}

bool SerializeBox::write(std::ostream& out, bool) const { return writePayload(out); }

bool SerializeBox::writePayload(std::ostream& out) const {
    // The bits are computed once and used for both the parts and, through storedLength, the
    // length, so the two agree.
    const std::uint8_t options = optionBits();
    const std::uint8_t extensions = extensionBits();
    if (!writeU16(out, storedLength()) || !writeFields(out, base) || !writeU8(out, options)) return false;
    // The target's bytes follow the option byte only when OPT_GOTO is set, matching the order
    // readPayload expects.
    if ((options & OPT_GOTO) && !target.write(out, false)) return false;
    PrintRecordIO::Writer writer{out};
    if (options & OPT_FONT) SerializeFont::fields(font, writer);
    if (options & OPT_ROTATION) writer(rotation);
    if (options & OPT_BREAK) writer(breakBehaviour);
    if (options & OPT_BACKGROUND) writer(backgroundColor);
    if (options & OPT_MIN_FONT_SIZE) writer(minFontSize);
    if (options & OPT_EXTENSION) {
        writer(extensions);
        if (extensions & EXT_ALTERNATIVE) writer(alternative);
        if (extensions & EXT_DECIMAL_WIDTH) writer(decimalWidth);
        if (extensions & EXT_INSET) writer(inset);
    }
    return writer.ok && out.good();
}

// --- SerializeGridBox --------------------------------------------------------

namespace {
// The only bit the grid box's option byte uses.
constexpr std::uint8_t kGridHasTarget = 0x01;
}

// 26 = base 11 + three 32-bit fields 12 + reserved 2 + option byte 1; the target counts only when
// present, as in writePayload.
int SerializeGridBox::getDataSize() const { return 26 + (target.isPresent() ? target.getDataSize() : 0); }

bool SerializeGridBox::read(std::istream& in, bool) { return readPayload(in); }

bool SerializeGridBox::readPayload(std::istream& in) {
    std::uint8_t options = 0;
    PrintRecordIO::Reader reader{in};
    SerializeBoxBase::fields(base, reader);
    reader(cellCount);
    reader(cellWidth);
    reader(gap);
    reader(reserved);
    reader(options);
    if (!reader.ok) return false;
    // The option byte from the stream, not isPresent, decides whether target bytes follow.
    if (options & kGridHasTarget) return target.read(in, false);
    target.clear();
    return !in.fail();
}

bool SerializeGridBox::write(std::ostream& out, bool) const { return writePayload(out); }

bool SerializeGridBox::writePayload(std::ostream& out) const {
    // This one test sets both the bit and whether target bytes follow, so the two cannot disagree.
    const bool withTarget = target.isPresent();
    PrintRecordIO::Writer writer{out};
    SerializeBoxBase::fields(base, writer);
    writer(cellCount);
    writer(cellWidth);
    writer(gap);
    writer(reserved);
    writer(static_cast<std::uint8_t>(withTarget ? kGridHasTarget : 0));
    if (!writer.ok) return false;
    return !withTarget || target.write(out, false);
}

bool SerializeGridEditBox::read(std::istream& in, bool checkSize) {
    if (!SerializeGridBox::read(in, checkSize)) return false;
    // The format follows the whole grid box part, including any target bytes.
    readU16(in, format);
    return true;
}

bool SerializeGridEditBox::write(std::ostream& out, bool withSize) const {
    // Short-circuits: no format is written when the grid box part fails.
    return SerializeGridBox::write(out, withSize) && writeU16(out, format);
}

// --- extraction --------------------------------------------------------------

SerializeFont* ExtractFont(PrintDataSerializer* record) {
    // A font record is returned as itself; otherwise the font embedded in a box is returned,
    // pointing into that record.
    if (auto* font = dynamic_cast<SerializeFont*>(record)) return font;
    if (auto* box = dynamic_cast<SerializeBox*>(record)) return &box->font;
    return nullptr;
}

SerializeGoto* ExtractGoto(PrintDataSerializer* record) {
    if (auto* click = dynamic_cast<SerializeOnClick*>(record)) return &click->target;
    if (auto* box = dynamic_cast<SerializeBox*>(record)) return &box->target;
    // This cast also matches a grid edit box, which derives from the grid box; a jump target
    // passed in itself gives null.
    if (auto* grid = dynamic_cast<SerializeGridBox*>(record)) return &grid->target;
    return nullptr;
}
