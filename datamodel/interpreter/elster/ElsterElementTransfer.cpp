/*
 * Loads a list of transfer entries. When run, it evaluates each entry's expression and asks the
 * TRANSFER-DB description named by that entry to write the value as one record. The block index
 * and running number come from the enclosing ELSTER block, or are 1 and 1 without one.
 * transferAsXml chooses between the XML form and the fixed-field form. The table is reached
 * through ElsterElementTransferDB::sm_instance at each run, so an entry stores only a position,
 * and the pointer it caches is refreshed every time.
 */
#include "datamodel/interpreter/elster/ElsterElementTransfer.h"

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/elster/ElsterElementBlock.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"
#include "datamodel/interpreter/elster/ElsterElementTransferDB.h"
#include "datamodel/interpreter/elster/ElsterTransferObject.h"
#include "services/DMStringFunctions.h"
#include "services/Encoding.h"

namespace {
// One entry on file is a u8 flag and three u16 fields, 1+2+2+2 bytes; canHold is asked whether
// count such entries fit before the vector is sized.
constexpr std::uint32_t kEntrySize = 7;
const char* const kTransferFailed = "Fehler: Transfer eines ELSTER-Datensatzes ist fehlgeschlagen.";
}  // namespace

ElsterElementTransfer::ElsterElementTransfer(DMScriptElement* parent) : DMElsterScriptElement(parent) {}

int ElsterElementTransfer::type() const { return ElsterElementFactory::TYPE_TRANSFER; }

bool ElsterElementTransfer::read(DMScriptFileContext& fileContext) {
    m_entries.clear();
    std::uint16_t count = 0;
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(count) ||
        !fileContext.canHold(count, kEntrySize))
        return false;
    m_entries.resize(count);
    for (TransferEntry& entry : m_entries) {
        // Field order on file: flag, width, description, expression. Any nonzero flag byte counts
        // as true.
        std::uint8_t always = 0;
        if (!fileContext.readU8(always) || !fileContext.readU16(entry.m_width) ||
            !fileContext.readU16(entry.m_recordDescription) || !fileContext.readU16(entry.m_expressionId)) {
            m_entries.clear();
            return false;
        }
        entry.m_transferAlways = always != 0;
    }
    return true;
}

int ElsterElementTransfer::execute(DMScriptContext& context) {
    for (TransferEntry& entry : m_entries) {
        const DataType value = evaluate(context, entry.m_expressionId);
        const ElsterElementBlock* block = getElsterBlock();
        // Without an enclosing block the record goes out with index 1 and running number 1.
        const std::uint16_t index = block ? block->index() : 1;
        const std::uint16_t lfdNum = block ? block->lfdNum() : 1;
        const bool asXml = transferAsXml();

        const ElsterElementTransferDB* table = ElsterElementTransferDB::sm_instance;
        // Looked up anew at each run because the table may stand anywhere in the script and is
        // reached only through sm_instance.
        entry.m_pTransferObject = table ? table->getElsterTransferObject(entry.m_recordDescription) : nullptr;
        if (!entry.m_pTransferObject) {
            // A script without its table, or an entry beyond it, cannot
            // say what to write; nothing is sent in its place.
            if (!table)
                context.setScriptErrorMsg(w1252("Fehler: Es sind keine ELSTER-Datensatzbeschreibungen (TRANSFER-DB) geladen."));
            else
                context.setScriptErrorMsg("Fehler: Die ELSTER-Datensatzbeschreibung Nr. " +
                                          DMStringFunctions::intToString(entry.m_recordDescription) +
                                          " ist nicht vorhanden.");
            // The specific cause is set first and the general failure text after it.
            context.setScriptErrorMsg(kTransferFailed);
            return EXEC_ABORT;
        }
        if (!entry.m_pTransferObject->writeElsterRecord(context, value, index, lfdNum, entry.m_transferAlways,
                                                        entry.m_width, asXml)) {
            // The record info names the form, field, line and record, so the user can locate the
            // refused value; refusals inside writeElsterRecord have already set their own message.
            context.setScriptErrorMsg(entry.m_pTransferObject->getRecordInfo());
            context.setScriptErrorMsg(kTransferFailed);
            return EXEC_ABORT;
        }
    }
    return EXEC_DONE;
}
