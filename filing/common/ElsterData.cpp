/*
 * Implements the filing container on top of the MetaInfoContainer key store. getElsterXmlData
 * parses the stored XML with Qt's DOM, fills the delivery element when a public key is present and
 * stores the result under the same key. The error helpers keep one code and a text that grows
 * newest first. Texts pass between std::string and QString as Latin-1.
 */
#include "filing/common/ElsterData.h"

#include "filing/common/FilingArchiveKeys.h"

#include <QDomDocument>
#include <QDomNodeList>

namespace FAK = FilingArchiveKeys;

namespace {

const char* const kBreak = "<br><br>";

QString latin1(const std::string& bytes) { return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size())); }

// Replaces the first child node of the element's first child element of
// that name by a text node.
void replaceText(QDomDocument& document, QDomElement& parent, const char* name, const std::string& text) {
    QDomElement child = parent.firstChildElement(name);
    if (child.isNull()) return;
    if (!child.firstChild().isNull()) child.removeChild(child.firstChild());
    child.appendChild(document.createTextNode(latin1(text)));
}

}  // namespace

ElsterData::~ElsterData() = default;

std::string ElsterData::getElsterXmlData() {
    const std::string xml = getString(FAK::_ELSTER_XML_DATA);
    if (xml.empty()) return std::string();
    const std::string publicKey = getString(FAK::PubBescheidKey);
    if (publicKey.empty()) return xml;
    QDomDocument document;
    // Parse errors are ignored: an unparsable text yields no Rueckuebermittlung element, so the
    // XML comes back unchanged.
    document.setContent(latin1(xml), false);
    const QDomNodeList found = document.elementsByTagName("Rueckuebermittlung");
    if (found.size() != 1) return xml;
    QDomElement delivery = found.at(0).toElement();
    delivery.setAttribute("bescheid", "ja");
    replaceText(document, delivery, "ArtRueckuebermittlung", "INTERNET");
    replaceText(document, delivery, "AdresseRueckuebermittlung", getString(FAK::EtfEMail));
    replaceText(document, delivery, "SchluesselRueckuebermittlung", publicKey);
    // Qt writes the character 0xA4 as a character reference; turning it back keeps the byte as it
    // was in the Latin-1 output.
    QString text = document.toString(1);
    text.replace(QLatin1String("&#xa4;"), QString(QChar(0xA4)));
    const QByteArray bytes = text.toLatin1();
    const std::string rewritten(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    set(FAK::_ELSTER_XML_DATA, rewritten);
    return rewritten;
}

void ElsterData::setError(int code, const std::string& text) {
    set(FAK::_ERIC_ERROR_CODE, code);
    addErrorText(text);
}

void ElsterData::addErrorText(const std::string& text) {
    // Example: adding "A" and then "B" gives "B<br><br>A<br><br>", since the first addition joins
    // "A" with an empty earlier text.
    if (text.empty()) return;
    set(FAK::_ERIC_ERROR_TEXT, text + kBreak + getString(FAK::_ERIC_ERROR_TEXT));
}

bool ElsterData::hasError() const { return hasValue(FAK::_ERIC_ERROR_CODE); }

void ElsterData::clearErrors() {
    // With the code key gone, hasError is false afterwards.
    for (const char* key : {FAK::_ERIC_ERROR_CODE, FAK::_ERIC_ERROR_TEXT, FAK::_ERIC_RETURN_BUFFER,
                            FAK::_ERR_MSG_TRANSFERHDR, FAK::_ERR_MSG_NUTZDATEN})
        erase(key);
}

bool ElsterData::useSignature() const { return getInt(FAK::_TRANSFER_TYPE) != 0; }

bool ElsterData::isAnmeldesteuer() const { return getInt(FAK::EtfAnmeldungssteuer) == 1; }
