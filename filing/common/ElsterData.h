#pragma once
// A filing container as a request or answer: the return's ELSTER XML, the
// error code and text of a request, and the signed and periodic flags.

#include "filing/common/MetaInfoContainer.h"

#include <string>

class ElsterData : public MetaInfoContainer {
public:
    ElsterData() = default;
    ElsterData(const std::string& xml, const std::string& cipherKey) : MetaInfoContainer(xml, cipherKey) {}
    ~ElsterData() override;

    // "$_ELSTER_XML_DATA", with its one "Rueckuebermittlung" element filled
    // for the electronic return of the assessment when "PubBescheidKey" is
    // set (and stored back); "" when there is none.
    std::string getElsterXmlData();
    // The code, then the text when it is not empty.
    void setError(int code, const std::string& text);
    // The text, "<br><br>", then the earlier text: newest first.
    void addErrorText(const std::string& text);
    // "$_ERIC_ERROR_CODE" is there, whatever its value.
    bool hasError() const;
    void clearErrors();
    // Signed unless "$_TRANSFER_TYPE" is 0.
    bool useSignature() const;
    bool isAnmeldesteuer() const;
};
