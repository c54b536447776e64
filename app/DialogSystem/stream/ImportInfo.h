#pragma once
// The reader of a dialog's control stream: a cursor over the bytes of the
// stream in memory with the primitive reads (little-endian, unaligned), the
// list reads and one read per record part. Texts are u16 ids into the
// dialog file's string table; the texts they give live as long as that
// table.
//
// The stream is outside input. No read goes past its end: a primitive that
// lacks bytes yields 0 and marks the load failed, as do a list count that
// the remaining bytes cannot hold (checked before anything is allocated),
// an unknown action kind and a tree nested deeper than kMaxDepth. Whatever
// was built before the failure is handed out as usual, so its owner frees
// it; the dialog load then delivers no dialog.

#include "app/DialogSystem/stream/NullTerminatedList.h"
#include "app/DialogSystem/stream/SmallParts.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

class ActForm;
class ADL_Action;
class ADL_DialogControl;
class ADL_Validation;
class DestDlgInfo;
class DlgProperties;
class DistProperties;
class DMStringRes;
class DmVariable;
class Font;
class LGProperties;
class Precision;
class Rect;
namespace GotoNavigation {
class TdlPathMgrClient;
}

// The kind of a validation rule; 15 as a filter means all kinds.
enum eValidationType { VT_NONE = 0, VT_ERROR = 1, VT_INFORMATION = 2, VT_WARNING = 4, VT_ALL = 15 };

class ImportInfo {
public:
    // Deeper nesting of controls fails the load.
    static constexpr int kMaxDepth = 64;

    ImportInfo(ADL_DialogControl* root, const char* start, std::size_t size, const DMStringRes& table);
    ~ImportInfo();
    ImportInfo(const ImportInfo&) = delete;
    ImportInfo& operator=(const ImportInfo&) = delete;

    ADL_DialogControl* getRoot() const { return m_pRoot; }
    // Whether every record carries its source file and line (the root's flag).
    bool hasDebugInfo() const;
    const DMStringRes& getStringTable() const { return m_table; }

    // --- primitives ---------------------------------------------------
    std::uint8_t getByte();
    std::uint16_t getWord();
    std::uint32_t getDword();
    // The table's text of the id read; "" for 0 and for ids the table lacks.
    const char* getString();

    // A stream over the rest of the bytes (not copied), for readers of
    // other subsystems; releasing moves the cursor past what they read.
    // No primitive may be used while the view is open.
    std::istream* allocStreamInterface();
    void releaseStreamInterface();
    // A jump-target holder reads its string id through a view.
    void readJumpTarget(GotoNavigation::TdlPathMgrClient& target);

    // --- record parts (new objects, owned by the caller) ------------------
    Rect* getRect();
    Font* getFont();
    Precision* getPrecision();
    DlgProperties* getDlgProps();
    ActForm* getActFrm();
    LGProperties* getLGProps();
    DistProperties* getDistProps();
    TopicProperties getTopicProperties();
    ComboInfo* getComboInfo();
    DestDlgInfo* getDestDlgInfo();
    Explain* getExphlp();
    // --- lists: a u16 count, then the items; a count of 0 gives none -----
    NullTerminatedList<CondHelp> getCondHelp();
    // Sorted by kind: errors, warnings, information, others; each group in
    // stream order.
    NullTerminatedList<ADL_Validation> getValidation();
    NullTerminatedList<ADL_Action> getActions();
    NullTerminatedList<DmVariable> getDmVar();
    // The tab ids ended by 0; empty for a count of 0.
    std::vector<std::uint16_t> getTabOrder();

    // The sort key of a rule kind: error 0, warning 1, information 2, else 255.
    static int getOrder(eValidationType type);

    // --- bounds -------------------------------------------------------
    bool failed() const { return m_failed; }
    void fail() { m_failed = true; }
    std::size_t remaining() const { return static_cast<std::size_t>(m_end - m_cursor); }
    // Reads a list count and checks that the rest of the stream can hold
    // that many items of at least minItemSize bytes; 0 (and the load
    // failed) when it cannot.
    std::uint16_t getCount(std::size_t minItemSize);
    // One level deeper into the tree; false (and the load failed) beyond
    // kMaxDepth. Every successful enter is paired with a leave.
    bool enterLevel();
    void leaveLevel() { --m_depth; }

    // The smallest record a control can have: type code, tab id, name,
    // style, part mask, rectangle and data source.
    static constexpr std::size_t kMinControlRecord = 2 + 2 + 2 + 4 + 4 + 8 + 2;

private:
    // A read-only stream buffer over bytes that stay where they are.
    class ViewBuffer : public std::streambuf {
    public:
        ViewBuffer(const char* begin, const char* end);
        std::size_t consumed() const { return static_cast<std::size_t>(gptr() - eback()); }

    protected:
        pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    };

    bool take(std::size_t count);
    // A new part that has read itself.
    template <class Part>
    Part* readPart();
    template <class T, class Read>
    NullTerminatedList<T> readList(std::size_t minItemSize, Read read);

    ADL_DialogControl* m_pRoot;
    const char* m_cursor;
    const char* m_end;
    const DMStringRes& m_table;
    std::unique_ptr<ViewBuffer> m_viewBuffer;
    std::unique_ptr<std::istream> m_view;
    int m_depth = 0;
    bool m_failed = false;
};
