#pragma once
// A jump target that is executed on demand: every execution parses the text
// again and evaluates its index expressions against the current data, so
// the result follows the data. Execution never throws; a failure leaves a
// representation without paths and with an error text.

#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/goto/TdlPathMgrBase.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class DMStringRes;

namespace GotoNavigation {

class TdlPathMgrClient : public TdlPathMgrBase {
public:
    TdlPathMgrClient() = default;

    using TdlPathMgrBase::read;
    // Reads the string id and takes its text from the table at once.
    bool read(std::istream& in, const DMStringRes& table);
    bool read(std::istream& in, const StringIdToString& converter);
    // The table's text of the id, empty when the table holds none.
    static std::string stringID2Name(std::uint16_t id, const DMStringRes& table);

    bool setGotoExpression(const std::string& text);
    bool parseGotoExpression();
    // The representation stays valid until the next execution or the
    // client's destruction.
    const GotoRepresentation& execute(const ExecuteContext& context);
    void setupControl(const RawTdlPath& rawPath, TdlPathInit& path, const ExecuteContext& context);
    std::string toString() const;

protected:
    GotoRepresentationInit m_representation;
};

// For holders that read a target before its string table is at hand.
class TdlPathMgrClientLateExpansion : public TdlPathMgrClient {
public:
    bool readLateExpansion(std::istream& in);
    const GotoRepresentation& executeLateExpansion(const ExecuteContextStringConv& context);
    using TdlPathMgrClient::toString;
    std::string toString(const StringIdToString& converter);
};

}  // namespace GotoNavigation
