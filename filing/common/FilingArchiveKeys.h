/*
 * Holds the string keys under which filing containers store their entries, as constexpr pointers
 * grouped by use: transfer-file lines, archive and result entries, temporary request and result
 * entries, and capability names. Every key in the two temporary groups starts with cszTempPrefix,
 * and no key outside them does, so the prefix alone tells which entries a container drops before
 * archiving.
 */
#pragma once
// The key names of the filing containers (requests, answers, archive
// records, capabilities). Keys containing "$_" are temporary: they belong
// to one request and are removed before a container is archived.

namespace FilingArchiveKeys {

// Lines of the transfer file: control.
constexpr const char* EtfEdsV = "ELSTERV";
constexpr const char* EtfEdsD = "ELSTERD";
constexpr const char* EtfEdsVA = "ELSTERVA";
constexpr const char* EtfVaData = "VADATA";
constexpr const char* EtfElsterXml = "ELSTER_XML";
constexpr const char* EtfElsterXmlBegin = "BEGIN";
constexpr const char* EtfElsterXmlEnd = "END";
// Lines of the transfer file: the tax case.
constexpr const char* EtfBLand = "BLAND";
constexpr const char* EtfStNr = "STNR";
constexpr const char* EtfNeuaufnahme = "STNRNEU";
constexpr const char* EtfFinAmt = "FINAMT";
constexpr const char* EtfFinAmtNr = "NRFINAMT";
constexpr const char* EtfArt = "ART";
constexpr const char* EtfKindOfTax = "KINDOFTAX";
constexpr const char* EtfVerfahren = "VERFAHREN";
constexpr const char* EtfDatenart = "DATENART";
constexpr const char* EtfUnterfallart = "UNTERFALLART";
// ElsterData::isAnmeldesteuer treats only the value 1 under this key as true.
constexpr const char* EtfAnmeldungssteuer = "ANMELDUNGSSTEUER";
constexpr const char* EtfGewinnermittlung = "GEWINNERMITTLUNG";
constexpr const char* EtfMemo = "MEMO";
constexpr const char* EtfName = "NAME";
constexpr const char* EtfPlzOrt = "PLZORT";
constexpr const char* EtfAdr = "ADR";
// Unlike its neighbours this key is mixed case; getElsterXmlData writes its value as the delivery
// address.
constexpr const char* EtfEMail = "Mail";
constexpr const char* EtfFile = "FILE";
constexpr const char* EtfYear = "YEAR";
constexpr const char* EtfCaption = "CAPTION";
constexpr const char* EtfBescheid = "BESCHEID";
constexpr const char* EtfModus = "MODUS";
constexpr const char* EtfErklaerungsID = "ERKLAERUNGSID";
constexpr const char* EtfSteuerfallID = "STEUERFALLID";
constexpr const char* EtfHerstellerID = "HERSTELLERID";
constexpr const char* EtfArchivname = "ARCHIVNAME";
constexpr const char* EtfVeranlPerson = "VERANLPERSON";
constexpr const char* EtfVeranlText = "VERANLTEXT";
constexpr const char* EtfBescheidScript = "BESCHEIDSCRIPTNAME";
constexpr const char* EtfSteuerartText = "STEUERARTTEXT";
constexpr const char* EtfZeitraumText = "ZEITRAUMTEXT";
// Lines of the transfer file: the user interface.
constexpr const char* EtfElsterEnabled = "ELSTERENABLED";
constexpr const char* EtfElsterEnabledText = "ELSTERENABLEDTEXT";
constexpr const char* EtfElsterEnabledAssi = "ELSTERENABLEDASSI";
constexpr const char* EtfAssiVorschau = "AssiVorschau";
constexpr const char* EtfAssiVorSenden = "AssiVorVersand";
constexpr const char* EtfAssiNachSenden = "AssiNachVersand";
constexpr const char* EtfAssiNachVersandJaNein = "AssiNachVersandJaNein";
constexpr const char* EtfScriptNachSenden = "ScriptNachVersand";
constexpr const char* EtfServerAnswerXsl = "ServerAnswerXsl";
constexpr const char* EtfServerAnswerFrw = "ServerAnswerFRW";
constexpr const char* EtfServerAnswerEdf = "ServerAnswerEDF";
constexpr const char* EtfGotoNachVersand = "GotoNachVersand";
// Archive and results.
constexpr const char* Telenummer = "Telenummer";
constexpr const char* SentDate = "SendeDatum";
constexpr const char* ReceiveDate = "AbholDatum";
constexpr const char* MemoID = ">";
constexpr const char* MemoPrefix = "Memo";
constexpr const char* MemoCount = "MemoCount";
constexpr const char* VersandArt = "VersandArt";
constexpr const char* UnterlagenPerPost = "UnterlagenPerPost";
constexpr const char* ServerAnswerXML = "ServerAnswer.xml";
constexpr const char* SezSignature = "SezSignature";
constexpr const char* SezFingerprint = "SezFingerprint";
constexpr const char* Bescheid_PSE = "Bescheid_PSE";
constexpr const char* Bescheid_PSE_PW = "Bescheid_PSE_PW";
// The key getElsterXmlData checks; as it lacks the temporary prefix, it stays in the archived
// container.
constexpr const char* PubBescheidKey = "PubBescheidKey";
constexpr const char* TransferProtocolPDF = "TransferProtocolPDF";
// Temporary keys of a request.
constexpr const char* _ELSTER_XML_DATA = "$_ELSTER_XML_DATA";
constexpr const char* _PUBLIC_TRANSPORT_KEY = "$_PUBTRANSKEY";
constexpr const char* _PRIVATE_TRANSPORT_KEY = "$_PRIVTRANSKEY";
// A printf-style template whose %d takes an integer: formatting it with 2 gives "$_BESCHEID_2",
// which still carries the temporary prefix.
constexpr const char* _BESCHEIDDATA_TPL = "$_BESCHEID_%d";
constexpr const char* _ELSTER_INFO = "$_ELSTERINFO";
constexpr const char* _INVALID = "$_INVALID";
constexpr const char* _PRINT_FIRST_PAGE = "$_PRINT_FIRST_PAGE";
constexpr const char* _PRINTPREVIEW_PDF = "$_PRINTPREVIEW_PDF";
// ElsterData::useSignature reads this key: any value other than 0 means signed.
constexpr const char* _TRANSFER_TYPE = "$_TRANSFER_TYPE";
constexpr const char* _CERT_INFO = "$_CERT_INFO";
constexpr const char* _SOFT_PSE = "$_SOFT_PSE";
constexpr const char* _PSE_PW = "$_PSE_PW";
constexpr const char* _TESTMERKER = "$_TESTMERKER";
// Its presence alone makes hasError true; clearErrors removes it together with the four keys that
// follow.
constexpr const char* _ERIC_ERROR_CODE = "$_ERIC_ERROR_CODE";
constexpr const char* _ERIC_ERROR_TEXT = "$_ERIC_ERROR_TEXT";
constexpr const char* _ERIC_RETURN_BUFFER = "$_ERIC_RETURN_BUFFER";
constexpr const char* _ERR_MSG_TRANSFERHDR = "$_ERR_MSG_TRANSFERHDR";
constexpr const char* _ERR_MSG_NUTZDATEN = "$_ERR_MSG_NUTZDATEN";
// Temporary keys of results.
constexpr const char* _ELSTER_V = "$_ELSTER_V";
constexpr const char* _ELSTER_D = "$_ELSTER_D";
constexpr const char* _STEUERNUMMER_OK = "$_Steuernummer_OK";
// Capabilities.
constexpr const char* Elster1 = "Elster1";
constexpr const char* ElsterBasis = "ElsterBasis";
constexpr const char* ElsterSpezial = "ElsterSpezial";
constexpr const char* ElsterPlus = "ElsterPlus";
constexpr const char* EstimatedProcTime = "EstimatedProcessingTime";
constexpr const char* FilingLocal = "FilingLocal";

// The marker of temporary keys.
constexpr const char* cszTempPrefix = "$_";

}  // namespace FilingArchiveKeys
