#pragma once
// Holds one jump target, as a text or as the string id of a content file's
// string table, and owns its parse result. The stored form is the string id
// alone (2 bytes, little-endian); the text itself is never written.

#include "datamodel/goto/GotoParser.h"
#include "datamodel/goto/GotoRawTdlPath.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace GotoNavigation {

// Turns a string id into its text, with a context of the caller's choice.
struct StringIdToString {
    std::string (*convert)(std::uint16_t id, void* context) = nullptr;
    void* context = nullptr;
};

struct ExecuteContext;
class TdlPathInit;


class TdlPathMgrBase {
public:
    TdlPathMgrBase() = default;
    TdlPathMgrBase(const TdlPathMgrBase&) = delete;
    TdlPathMgrBase& operator=(const TdlPathMgrBase&) = delete;
    virtual ~TdlPathMgrBase();

    // Write the string id; true when the stream is still good.
    virtual bool write(std::ostream& out) const;
    // Reads the string id and, with a converter, expands it at once.
    virtual bool read(std::istream& in, const StringIdToString* converter = nullptr);
    bool writeAsStringID(std::ostream& out) const;

    void setGotoTargetExpression(const std::string& text);
    void setGotoTargetExpression(std::uint16_t stringId);
    void clear();
    bool isPathSet() const;
    // False for string id 0; otherwise the text becomes the converter's
    // answer for the id, which stays set.
    bool expandExpressionString(const StringIdToString& converter);
    unsigned getSizeInBytes() const { return 2; }

    const std::string& getGotoTargetExpression() const { return m_expression; }
    std::uint16_t getStringID() const { return m_stringId; }
    const RawTdlPathList& getRawPaths() const { return m_rawPaths; }

    // Attaches the destination control with its row evaluated; throws
    // DMException when the row is not an INT or cannot be evaluated.
    static void setupExpandedControl(const DestinationControlDescription& control, TdlPathInit& path,
                                     const ExecuteContext& context);

protected:
    // The INT value of an index or row expression over the context's current
    // node; throws DMException with the message and the text otherwise.
    static std::int32_t evaluateIndex(const std::string& text, const ExecuteContext& context,
                                      const std::string& notIntMessage);
    // Replaces the parse result by the parse of the text.
    bool parseRawPaths(std::string* errorText);

    RawTdlPathList m_rawPaths;
    std::string m_expression;
    std::uint16_t m_stringId = 0;
};

}  // namespace GotoNavigation
