/*
 * OPENOUTPUT evaluates a STRING expression, opens that file through the ELSTER context, runs its
 * optional child and closes the file again. The file is closed whatever the child returns or
 * throws.
 */
#include "datamodel/interpreter/elster/ElsterElementOpenOutput.h"

#include "datamodel/interpreter/elster/DMElsterContext.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"
#include "services/Encoding.h"

ElsterElementOpenOutput::ElsterElementOpenOutput(DMScriptElement* parent) : DMElsterScriptElement(parent) {}

ElsterElementOpenOutput::~ElsterElementOpenOutput() = default;

int ElsterElementOpenOutput::type() const { return ElsterElementFactory::TYPE_OPEN_OUTPUT; }

bool ElsterElementOpenOutput::read(DMScriptFileContext& fileContext) {
    // Dropping the old child first leaves none from an earlier read when this read fails.
    m_pChild.reset();
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(m_expressionId)) return false;
    m_pChild.reset(readChild(fileContext, false));
    return !fileContext.getInStream().fail();
}

int ElsterElementOpenOutput::execute(DMScriptContext& context) {
    const DataType value = evaluate(context, m_expressionId);
    if (value.getType() != DataType::STRING) {
        setScriptErrorMsg(context, "Fehler: OPENOUTPUT ist kein STRING.");
        return EXEC_ABORT;
    }
    const std::string path = value.getString();
    auto* elsterContext = dynamic_cast<DMElsterContext*>(&context);
    if (!elsterContext || !elsterContext->openOFStream(path)) {
        // Example: path a.txt gives the message "Fehler: Datei >a.txt< konnte nicht geöffnet
        // werden." in Windows-1252.
        static const std::string notOpened = w1252("< konnte nicht geöffnet werden.");
        setScriptErrorMsg(context, "Fehler: Datei >" + path + notOpened);
        return EXEC_ABORT;
    }
    int result = EXEC_DONE;
    if (m_pChild) {
        // Catching everything makes sure closeOFStream below runs even when the child throws.
        try {
            result = m_pChild->execute(context);
        } catch (...) {
            result = EXEC_ABORT;
        }
    }
    elsterContext->closeOFStream();
    // streamCheck is asked only after a child that finished and no stop; any other result passes
    // through unchanged.
    if (result == EXEC_DONE && !context.stop()) return streamCheck(context);
    return result;
}
