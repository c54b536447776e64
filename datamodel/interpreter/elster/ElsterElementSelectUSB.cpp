/*
 * Evaluates the statement's expression to a sub-area number and hands it to the ELSTER context. It
 * then writes an opening <Usb nr="NNNNN"> line, runs the child, and writes the closing line to the
 * context's output stream. The number must be an INT that setUSB accepts, and the transfer must be
 * in XML form. Each refusal sets a script error and aborts before any tag is written. Once the
 * opening tag is out, the closing tag is written whatever the child returns.
 */
#include "datamodel/interpreter/elster/ElsterElementSelectUSB.h"

#include "datamodel/interpreter/elster/DMElsterContext.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"
#include "services/Encoding.h"

#include <cstdio>
#include <ostream>

namespace {
const char* const kIndent = "          ";
}

ElsterElementSelectUSB::ElsterElementSelectUSB(DMScriptElement* parent) : DMElsterScriptElement(parent) {}

ElsterElementSelectUSB::~ElsterElementSelectUSB() = default;

int ElsterElementSelectUSB::type() const { return ElsterElementFactory::TYPE_SELECT_USB; }

bool ElsterElementSelectUSB::read(DMScriptFileContext& fileContext) {
    // Dropped first so that a failed or repeated read never keeps a child from an earlier read.
    m_pChild.reset();
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(m_expressionId)) return false;
    m_pChild.reset(readChild(fileContext, false));
    // The result follows the stream state alone, so an absent child still counts as a successful
    // read.
    return !fileContext.getInStream().fail();
}

int ElsterElementSelectUSB::execute(DMScriptContext& context) {
    // Null when the context is not an ELSTER one. The setUSB step below then aborts, so the later
    // uses of elsterContext are reached only with a non-null pointer.
    auto* elsterContext = dynamic_cast<DMElsterContext*>(&context);
    const DataType value = evaluate(context, m_expressionId);
    if (value.getType() != DataType::INT) {
        static const std::string notInt = w1252("Fehler: Der Ausdruck für die USB-Nummer muss einen INT ergeben: >");
        setScriptErrorMsg(context, notInt + resText(context, m_expressionId) + "<");
        return EXEC_ABORT;
    }
    // Negative numbers are taken as unsigned and so fail the range check.
    const auto number = static_cast<std::uint32_t>(value.getInt());
    // setUSB runs before the XML-form check, so the context already holds the new number when that
    // check aborts.
    if (!elsterContext || !elsterContext->setUSB(number)) {
        setScriptErrorMsg(context, "Fehler: Die USB-Nummer >" + value.asString(false, 2) +
                                       "< konnte nicht gesetzt werden.");
        return EXEC_ABORT;
    }
    if (transferAsXmlIsFalse()) {
        static const std::string xmlOnly = w1252(
            "Fehler: Die USB-Nummer kann nur beim Transfer über XML verwendet werden. Bitte prüfen Sie, ob "
            "folgende Variable auf true gesetzt ist:transferAsXml");
        setScriptErrorMsg(context, xmlOnly);
        return EXEC_ABORT;
    }
    char digits[16];
    // "%05u" pads to at least five digits: 42 gives 00042, and a wider number is written in full;
    // 16 bytes hold any 32-bit value.
    std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(number));
    std::ostream& out = elsterContext->getOutStream();
    out << kIndent << "<Usb nr=\"" << digits << "\">\n";
    out.flush();
    // Without a child an empty Usb element is still written.
    const int result = m_pChild ? m_pChild->execute(context) : EXEC_DONE;
    // A nested OPENOUTPUT replaces the output file, so the stream is
    // fetched anew.
    std::ostream& after = elsterContext->getOutStream();
    after << kIndent << "</Usb>\n";
    after.flush();
    // Only a clean finish goes on to streamCheck; an abort or stop coming from the child is passed
    // up unchanged.
    if (result == EXEC_DONE && !context.stop()) return streamCheck(context);
    return result;
}
