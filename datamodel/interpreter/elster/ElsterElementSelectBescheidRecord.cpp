#include "datamodel/interpreter/elster/ElsterElementSelectBescheidRecord.h"

#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"
#include "datamodel/interpreter/elster/ElsterElementReadRecords.h"
#include "datamodel/values/DMIVariable.h"

namespace {
bool chainHolds(const DMIVariable* chain, const DMIVariable* table) {
    for (; chain; chain = chain->getGlobalVar())
        if (chain == table) return true;
    return false;
}
}  // namespace

ElsterElementSelectBescheidRecord::ElsterElementSelectBescheidRecord(DMScriptElement* parent)
    : DMElsterScriptElement(parent) {}

ElsterElementSelectBescheidRecord::~ElsterElementSelectBescheidRecord() = default;

int ElsterElementSelectBescheidRecord::type() const { return ElsterElementFactory::TYPE_SELECT_BESCHEID_RECORD; }

bool ElsterElementSelectBescheidRecord::read(DMScriptFileContext& fileContext) {
    m_pChild.reset();
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(m_expressionId)) return false;
    m_pChild.reset(readChild(fileContext, true));
    return m_pChild != nullptr;
}

DMIVariable* ElsterElementSelectBescheidRecord::getVar() const {
    return m_pSelectedTable ? m_pSelectedTable : DMScriptElement::getVar();
}

int ElsterElementSelectBescheidRecord::execute(DMScriptContext& context) {
    m_pSelectedTable = nullptr;
    const DataType value = evaluate(context, m_expressionId);
    if (value.getType() != DataType::INT) {
        setScriptErrorMsg(context, "Fehler: BESCHEID_DATENSATZ liefert keinen INT.");
        return EXEC_ABORT;
    }
    const auto lfdNum = static_cast<std::uint16_t>(value.getInt());
    // Only the first two transmissions are selectable; without READ-RECORDS
    // there is no table at all.
    const ElsterElementReadRecords* reader = ElsterElementReadRecords::sm_instance;
    DMIVariable* table = (reader && (lfdNum == 1 || lfdNum == 2)) ? reader->table(lfdNum) : nullptr;

    DMIVariable* outer = DMScriptElement::getVar();
    // Inside a selection of the same table the names are visible already;
    // linking the table to a chain that holds it would make a look-up of
    // an unknown name run in a circle.
    if (table && chainHolds(outer, table)) table = nullptr;

    DMIVariable* previousLink = nullptr;
    if (table) {
        previousLink = table->setGlobalVar(outer);
        m_pSelectedTable = table;
    }
    struct Unselect {
        ElsterElementSelectBescheidRecord& self;
        DMIVariable* table;
        DMIVariable* previousLink;
        ~Unselect() {
            self.m_pSelectedTable = nullptr;
            if (table) table->setGlobalVar(previousLink);
        }
    } unselect{*this, table, previousLink};
    return m_pChild->execute(context);
}
