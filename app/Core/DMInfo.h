#pragma once
// Typed readers of program settings that the tax content keeps below fixed
// nodes of "/.System.Program": the mode's switches ("Modus"), the texts of
// the online result display ("OnlineInfo"), the messages of the data
// take-over ("ConvertInfo") and general switches ("Allgemein").
//
// cDMInfo reads the value of a named child below its root node; each
// reader wraps one on its root and answers each setting with a fixed
// default when the child is missing or of another kind. A missing root node
// throws xWzqMessageExc "DM-Knoten %0 nicht gefunden" with the child asked
// for. Readers are made for one use: they keep the root node they found
// and must not outlive a change of the tree. Texts are Windows-1252.

#include "datamodel/values/DataType.h"

#include <string>

class Node;

// The message of a missing root node; "%0" is the child asked for.
constexpr const char* cszNodeNotFound = "DM-Knoten %0 nicht gefunden";

class cDMInfo {
public:
    explicit cDMInfo(const std::string& rootPath);

    const std::string& GetNodeName() const { return m_rootPath; }
    // The child last asked for; "." before the first request.
    const std::string& GetKeyName() const { return m_key; }

    // Looks the root node up through the gateway and keeps it; null when
    // it is missing.
    Node* GetNode();
    // The value of the named child of the root node, INVALID when there is
    // no such child. Throws when the root node is missing; the next request
    // looks for it again.
    DataType GetDataType(const std::string& child);

private:
    std::string m_rootPath;
    std::string m_key = ".";
    Node* m_pRoot = nullptr;
    DataType m_lastValue;
};

// "/.System.Program.Modus".
class cDMMode {
public:
    cDMMode();

    int GetStartAssiIndex();              // "StartAssiIndex", 0
    bool GetShowStartAssi();              // "ShowStartAssi", false
    bool getScannbarEnabled();            // "ScannbarEnabled", true
    bool GetShowStartTipsTricks();        // "ShowStartTipsTricks", false
    bool GetShowTipsTricks();             // "ShowTipsTricks", false
    bool GetAssiErmaessModus();           // "AssiErmaessModus", false
    bool GetAssiVorwegModus();            // "AssiVorwegModus", false
    std::string GetContentFiles();        // "ContentFiles", empty
    std::string GetActiveContentFiles();  // "ActiveContentFiles", empty
    std::string GetContentSection();      // "ContentSection", empty

private:
    cDMInfo m_info;
};

// "/.System.Program.OnlineInfo".
class cDMOnline {
public:
    cDMOnline();

    std::string GetSparGrenze();                   // "SparGrenze", empty
    std::string GetSparGrenzeTicker();             // "SparGrenzeTicker", empty
    std::string GetSparGrenzeTooltipText();        // "SparGrenzeTooltip", empty
    std::string GetSparGrenzeTickerTooltipText();  // "SparGrenzeTickerTooltip", empty
    std::string GetSparGrenzeTooltipWaitText();    // "SparGrenzeWaiting", empty
    // "ResultTooltip" and "ResultWaiting"; without a text, one that names
    // the node that should hold it.
    std::string GetStabaTooltipText();
    std::string GetStabaTooltipWaitText();

private:
    std::string textOrNotAString(const char* child);

    cDMInfo m_info;
};

// "/.System.Program.ConvertInfo".
class cDMConvert {
public:
    cDMConvert();

    // The number of elements of the CONTAINER "Messages"; anything else
    // there raises the data model's DMException.
    int GetListCount();

private:
    cDMInfo m_info;
};

// "/.System.Program.Allgemein".
class cDMAllg {
public:
    cDMAllg();

    bool GetShowEuroToggle();  // "DisplayAltCurrency", true

private:
    cDMInfo m_info;
};
