/*
 * Implements the stream reader. Every primitive goes through take(), which refuses while a view is
 * open or when too few bytes remain; it then sets the failure flag, which nothing here clears, and
 * the primitive returns 0 without moving the cursor. readPart creates a record part with new and
 * lets it import itself. The list reads first use getCount to reject counts that the remaining
 * bytes cannot hold, so nothing is allocated for them, and readList stops at the first failure.
 * Readers from other subsystems get a std::istream over the remaining bytes through
 * allocStreamInterface, and releaseStreamInterface moves the cursor past what they consumed.
 */
#include "app/DialogSystem/stream/ImportInfo.h"

#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/DialogSystem/stream/Font.h"
#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/DialogSystem/stream/Rect.h"
#include "datamodel/goto/TdlPathMgrClient.h"
#include "datamodel/model/DMStringRes.h"

#include <algorithm>

namespace {
// The smallest items of the lists, in bytes.
constexpr std::size_t kMinRule = 14;
// Added to each rule's minimum size when the root carries debug info; see getValidation.
constexpr std::size_t kRuleDebugInfo = 4;
constexpr std::size_t kMinCondHelp = 4;
constexpr std::size_t kMinAction = 1;
constexpr std::size_t kMinVariable = 4;
// One u16 per tab id.
constexpr std::size_t kTabId = 2;
// The only action kind getActions can read; it is compared with the byte read before each action.
constexpr std::uint8_t kCommandAction = 2;
}  // namespace

// Only the get area is set, with eback and gptr both at begin, so consumed() starts at 0; the
// const_cast only serves the streambuf interface.
ImportInfo::ViewBuffer::ViewBuffer(const char* begin, const char* end) {
    char* first = const_cast<char*>(begin);
    setg(first, first, const_cast<char*>(end));
}

// Turns a relative seek into an absolute one: cur adds the bytes consumed, end adds the view's
// length and beg adds 0. For example, on a 10-byte view at position 3, seekoff(-2, cur) asks
// seekpos for 1. Output-only seeks return -1.
ImportInfo::ViewBuffer::pos_type ImportInfo::ViewBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                                 std::ios_base::openmode which) {
    if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (direction == std::ios_base::cur) base = gptr() - eback();
    if (direction == std::ios_base::end) base = egptr() - eback();
    return seekpos(pos_type(base + offset), which);
}

// Accepts positions from 0 up to and including the view's length; any other position, or a seek
// without in, returns -1 and leaves the position as it was. Only gptr moves, so consumed() follows
// every seek, including seeks backwards.
ImportInfo::ViewBuffer::pos_type ImportInfo::ViewBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    const off_type target = off_type(position);
    if (!(which & std::ios_base::in) || target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return position;
}

// The bytes and the string table must outlive the reader; take keeps m_cursor from ever passing
// m_end.
ImportInfo::ImportInfo(ADL_DialogControl* root, const char* start, std::size_t size, const DMStringRes& table)
    : m_pRoot(root), m_cursor(start), m_end(start + size), m_table(table) {}

ImportInfo::~ImportInfo() = default;

// False when there is no root.
bool ImportInfo::hasDebugInfo() const { return m_pRoot && m_pRoot->hasDebugInfo(); }

// Refused while a view is open, because releaseStreamInterface adds the view's consumption to
// m_cursor and a read in between would be counted wrongly.
bool ImportInfo::take(std::size_t count) {
    if (m_view || remaining() < count) {
        m_failed = true;
        return false;
    }
    return true;
}

std::uint8_t ImportInfo::getByte() {
    if (!take(1)) return 0;
    return static_cast<std::uint8_t>(*m_cursor++);
}

// Little-endian: the bytes 0x34 0x12 give 0x1234. The word is built byte by byte, so no alignment
// is needed.
std::uint16_t ImportInfo::getWord() {
    if (!take(2)) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_cursor);
    m_cursor += 2;
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t ImportInfo::getDword() {
    if (!take(4)) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_cursor);
    m_cursor += 4;
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// A failed word read yields id 0, which is looked up like any other id; a null from the table
// becomes "", so callers never get null.
const char* ImportInfo::getString() {
    const char* text = m_table.getString(getWord());
    return text ? text : "";
}

// A second call while a view is open returns the same stream. The buffer covers m_cursor to m_end
// as they are at this moment.
std::istream* ImportInfo::allocStreamInterface() {
    if (m_view) return m_view.get();
    m_viewBuffer = std::make_unique<ViewBuffer>(m_cursor, m_end);
    m_view = std::make_unique<std::istream>(m_viewBuffer.get());
    return m_view.get();
}

void ImportInfo::releaseStreamInterface() {
    if (!m_view) return;
    // A reader that wanted more than the stream holds ran past its end.
    if (m_view->fail()) m_failed = true;
    // consumed() must be read before the buffer is destroyed, and the stream is reset before the
    // buffer it points to.
    m_cursor += m_viewBuffer->consumed();
    m_view.reset();
    m_viewBuffer.reset();
}

void ImportInfo::readJumpTarget(GotoNavigation::TdlPathMgrClient& target) {
    std::istream* view = allocStreamInterface();
    const bool read = target.read(*view, m_table);
    releaseStreamInterface();
    // The view has been released even though the read failed, so the cursor has moved past
    // whatever the target consumed.
    if (!read) m_failed = true;
}

// For example, a count of 100 rules of 14 bytes needs 1400 bytes; with 1000 remaining, the count
// becomes 0 and the load fails. The product is computed in size_t, so a u16 count cannot make it
// wrap. A count of 0 skips the check.
std::uint16_t ImportInfo::getCount(std::size_t minItemSize) {
    const std::uint16_t count = getWord();
    if (count != 0 && static_cast<std::size_t>(count) * minItemSize > remaining()) {
        m_failed = true;
        return 0;
    }
    return count;
}

// The check comes before the increment, so at most kMaxDepth levels can be entered; a refused
// enter must not be followed by leaveLevel.
bool ImportInfo::enterLevel() {
    if (m_depth >= kMaxDepth) {
        m_failed = true;
        return false;
    }
    ++m_depth;
    return true;
}

template <class Part>
Part* ImportInfo::readPart() {
    // The part is returned even when its import failed; the caller owns it and checks failed().
    auto* part = new Part;
    part->import(this);
    return part;
}

template <class T, class Read>
NullTerminatedList<T> ImportInfo::readList(std::size_t minItemSize, Read read) {
    NullTerminatedList<T> list;
    const std::uint16_t count = getCount(minItemSize);
    for (std::uint16_t i = 0; i < count && !m_failed; ++i) {
        T* item = read();
        if (!item) break;
        list.append(item);
    }
    return list;
}

Rect* ImportInfo::getRect() { return readPart<Rect>(); }

Font* ImportInfo::getFont() { return readPart<Font>(); }

Precision* ImportInfo::getPrecision() { return readPart<Precision>(); }

DlgProperties* ImportInfo::getDlgProps() { return readPart<DlgProperties>(); }

ActForm* ImportInfo::getActFrm() { return readPart<ActForm>(); }

LGProperties* ImportInfo::getLGProps() { return readPart<LGProperties>(); }

DistProperties* ImportInfo::getDistProps() { return readPart<DistProperties>(); }

// Both texts are copied into std::string, so the result does not depend on the lifetime of the
// string table.
TopicProperties ImportInfo::getTopicProperties() {
    const std::string name = getString();
    const std::string params = getString();
    return TopicProperties(name, params);
}

ComboInfo* ImportInfo::getComboInfo() { return readPart<ComboInfo>(); }

DestDlgInfo* ImportInfo::getDestDlgInfo() { return readPart<DestDlgInfo>(); }

Explain* ImportInfo::getExphlp() { return readPart<Explain>(); }

NullTerminatedList<CondHelp> ImportInfo::getCondHelp() {
    return readList<CondHelp>(kMinCondHelp, [this] { return readPart<CondHelp>(); });
}

NullTerminatedList<ADL_Validation> ImportInfo::getValidation() {
    // Each rule takes at least 14 bytes, or 18 when the root carries debug info.
    const std::size_t minRule = kMinRule + (hasDebugInfo() ? kRuleDebugInfo : 0);
    NullTerminatedList<ADL_Validation> rules = readList<ADL_Validation>(minRule, [this] {
        // Unlike the parts built by readPart, rules are constructed with the root.
        auto* rule = new ADL_Validation(m_pRoot);
        rule->import(this);
        return rule;
    });
    // Sorting only itemsBegin to itemsEnd keeps the null terminator last, and the stable sort
    // keeps equal kinds in stream order. For example, information, error, warning, error come out
    // as error, error, warning, information.
    std::stable_sort(rules.itemsBegin(), rules.itemsEnd(), [](const ADL_Validation* a, const ADL_Validation* b) {
        return getOrder(a->getValType()) < getOrder(b->getValType());
    });
    return rules;
}

NullTerminatedList<ADL_Action> ImportInfo::getActions() {
    return readList<ADL_Action>(kMinAction, [this]() -> ADL_Action* {
        // The kind byte comes before each action's own fields.
        const std::uint8_t kind = getByte();
        if (kind != kCommandAction) {
            // Nothing says how long an action of another kind is.
            m_failed = true;
            return nullptr;
        }
        // The command is built with empty texts, and import then reads the rest of the record.
        auto* action = new ADL_Action_Command(kind, "", "");
        action->import(this);
        return action;
    });
}

NullTerminatedList<DmVariable> ImportInfo::getDmVar() {
    return readList<DmVariable>(kMinVariable, [this] { return readPart<DmVariable>(); });
}

std::vector<std::uint16_t> ImportInfo::getTabOrder() {
    std::vector<std::uint16_t> order;
    // getCount has already made sure that 2 bytes remain for every id, so the word reads below
    // stay within the stream. A count of 3 gives four entries: the three ids and a closing 0.
    const std::uint16_t count = getCount(kTabId);
    if (count == 0) return order;
    order.reserve(count + 1u);
    for (std::uint16_t i = 0; i < count; ++i) order.push_back(getWord());
    order.push_back(0);
    return order;
}

// Warnings sort before information even though VT_INFORMATION has the smaller value; VT_NONE,
// VT_ALL and any unknown value sort last.
int ImportInfo::getOrder(eValidationType type) {
    switch (type) {
        case VT_ERROR: return 0;
        case VT_WARNING: return 1;
        case VT_INFORMATION: return 2;
        default: return 255;
    }
}
