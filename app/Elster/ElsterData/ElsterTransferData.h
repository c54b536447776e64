#pragma once
// One tax return prepared for filing, read from the transfer file its
// filing script produces: key=value lines with the return's ELSTER XML
// between the lines "ELSTER_XML=BEGIN" and "ELSTER_XML=END". Every value is
// kept in a filing container; the tax number and office are brought into
// their ELSTER forms and written into the XML, whose Windows-1252 special
// characters become ISO 8859-15.

#include "app/Elster/ElsterData/ElsterSteuernummer.h"
#include "filing/common/MetaInfoContainer.h"

#include <string>

extern const char* const cszElsterTestmerkerLand;
extern const char* const cszElsterTestmerkerClear;
extern const char* const cszElsterTestmerkerInfo;
extern const char* const cszElsterTestmerkerNormal;

class ElsterTransferData {
public:
    ElsterTransferData();
    virtual ~ElsterTransferData();

    // False with a reason in getErrorText ("INVALID in ETF",
    // "Veranlagungsjahr fehlt"), or without XML (no reason).
    bool readTransferData(const std::string& text);
    const std::string& getErrorText() const { return m_errorText; }
    bool asXml() const { return !m_elsterXml.empty(); }
    const std::string& getElsterXml() const { return m_elsterXml; }

    MetaInfoContainer getMetaInfoContainer() const { return m_values; }
    MetaInfoContainer* getMetaInfoContainerPtr() { return &m_values; }
    std::string getMetainfoString(const std::string& key) const { return m_values.getString(key); }
    int getMetainfoInt(const std::string& key) const { return m_values.getInt(key); }
    void setMetainfo(const std::string& key, const std::string& value) { m_values.set(key, value); }

    int getTestmerker() const { return m_testMarker; }
    void setTestmerker(int marker);
    std::string getTestmerkerString() const;
    std::string getTelenummer() const;
    // Also into the XML's "AdresseRueckuebermittlung", escaped.
    void setNotifyAddress(const std::string& address);
    std::string getMemo(const std::string& rowDelimiter) const;
    bool isAnmeldesteuer() const { return m_periodic; }
    bool isBescheidPossible() const;
    // "STNRNEU" not 0; absent counts as new.
    bool isNeuaufnahme() const;
    ElsterSteuernummer* getSteuernummerHelper() { return &m_taxNumber; }

    void setBundesland(int stateCode);
    void setFinanzamtNr(int officeNumber);
    void setTextSteuernummer(const std::string& printed);
    bool updateSteuernummerInData();
    void updateSteuernummerInXml(const std::string& officeNumber, const std::string& taxNumber);
    // Clears the keys of an earlier request and puts the XML in.
    void prepareToSend();
    void setTransferParamDmPath(const std::string& path) { m_transferParamPath = path; }
    const std::string& getTransferParamDmPath() const { return m_transferParamPath; }
    const std::string& getAssessmentYear() const { return m_assessmentYear; }

private:
    void handleLine(const std::string& line);
    void addMemoRow(const std::string& row);
    static void convertToIso885915(std::string& xml);

    MetaInfoContainer m_values;
    std::string m_elsterXml;
    bool m_insideXml = false;
    std::string m_xmlBuffer;
    bool m_periodic = false;
    ElsterSteuernummer m_taxNumber;
    std::string m_errorText;
    std::string m_assessmentYear;
    int m_testMarker = 0;
    std::string m_transferParamPath;
};
