/*
 * Wraps every case-insensitive occurrence of each search term in a coloured span and leaves HTML
 * tags untouched. markSearchTerms gets the search from the control's dialog engine and returns
 * false, with the text unchanged, when there is none. Each highlightControlText overload then
 * writes the marked text back in its own way. insertMarkTags splits the text at tags and hands
 * only the stretches between tags to replaceSearchTerm. The opening span is built once in the
 * constructor from the two hit colours.
 */
#include "app/DialogSystem/UI/UI_TextHighlighter.h"

#include "app/Core/SearchParameter.h"
#include "app/DialogSystem/UI/UI_BoxControls.h"
#include "app/DialogSystem/UI/UI_CheckBoxControl.h"
#include "app/DialogSystem/UI/UI_HelpControl.h"
#include "app/DialogSystem/UI/UI_StaticTextControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/QtExtensions/JVXColors.h"
#include "services/Encoding.h"

#include <QAbstractButton>
#include <QTextDocument>

#include <tuple>
#include <utility>

namespace {

const char* const kClosingTag = "</span>";

// A null control or a control without an engine gives an empty reference, which markSearchTerms
// treats as no search.
cRef<SearchParameter> searchOf(const UI_Control* control) {
    DialogSystem* engine = control ? control->getDialogSystem() : nullptr;
    return engine ? engine->getHighlightSearchParameter() : cRef<SearchParameter>();
}

// A box shows the marks in its window title and its title.
void applyToBox(UI_TextHighlighter& highlighter, UI_Control* control, JVXGroupBox* box, const QString& text) {
    // The box is changed only when a search is set, and both its window title and its title get
    // the same marked text.
    QString marked = text;
    if (!highlighter.markSearchTerms(control, marked)) return;
    box->setWindowTitle(marked);
    box->setTitle(marked);
}

}  // namespace

// m_openTag is built from the two colour names, so it must stay declared after them, because
// fields are initialised in declaration order.
UI_TextHighlighter::UI_TextHighlighter(QObject* parent)
    : QSyntaxHighlighter(parent),
      m_pParent(parent),
      m_hitForeground(JVXColors::getColor("SuFiSearchHitForegroundColor", QColor(Qt::white)).name()),
      m_hitBackground(JVXColors::getColor("SuFiSearchHitBackgroundColor", QColor(Qt::darkBlue)).name()),
      m_openTag(QStringLiteral("<span style=\"color:") + m_hitForeground + QStringLiteral(";background-color:") +
                m_hitBackground + QStringLiteral("\">")) {}

// The document is detached before it is deleted. m_pDocument is a QPointer, so it reads null if
// the parent has already deleted the document, and the delete then does nothing.
UI_TextHighlighter::~UI_TextHighlighter() {
    setDocument(nullptr);
    delete m_pDocument;
}

QString UI_TextHighlighter::openingTag() const { return m_openTag; }

bool UI_TextHighlighter::markSearchTerms(const UI_Control* control, QString& text) {
    cRef<SearchParameter> search = searchOf(control);
    if (!search.GetPtr()) return false;
    // The terms are applied one after another. The spans from earlier terms are tags in the next
    // pass, so a later term is never matched inside them, nor across the tags around a marked
    // word.
    for (int i = 0; i < search->getSearchTermCount(); ++i)
        text = insertMarkTags(text, Encoding::toQString(search->getSearchTerm(i)));
    return true;
}

void UI_TextHighlighter::highlightControlText(const QWidget*, const QString& text) {
    // The highlighter is attached to the new document before the old one is deleted, so it never
    // refers to a deleted document; highlightBlock does nothing, so rehighlight formats nothing.
    auto* document = new QTextDocument(text, m_pParent);
    setDocument(document);
    delete m_pDocument;
    m_pDocument = document;
    rehighlight();
    m_pDocument->setModified(true);
}

void UI_TextHighlighter::highlightControlText(UI_StaticTextControl* control, const QString& text) {
    QString marked = text;
    if (markSearchTerms(control, marked)) control->setText(marked);
}

void UI_TextHighlighter::highlightControlText(UI_GroupControl* control, const QString& text) {
    applyToBox(*this, control, control, text);
}

void UI_TextHighlighter::highlightControlText(UI_StaticFrameControl* control, const QString& text) {
    applyToBox(*this, control, control, text);
}

void UI_TextHighlighter::highlightControlText(UI_CheckBoxControl* control, const QString& text) {
    // A check box whose dialog control belongs to a table control returns before the search is
    // looked up, so table cells stay unmarked.
    ADL_Control* adl = control->getADLControl();
    if (adl && adl->getTableControl()) return;
    QString marked = text;
    if (markSearchTerms(control, marked)) control->setText(marked);
}

void UI_TextHighlighter::highlightControlText(QAbstractButton* button, UI_Control* control, const QString& text) {
    QString marked = text;
    // The control only supplies the search; the marked text goes to the given button.
    if (markSearchTerms(control, marked)) button->setText(marked);
}

void UI_TextHighlighter::highlightControlText(UI_HelpControl* control, const QString&) {
    cRef<SearchParameter> search = searchOf(control);
    // The help control gets the search itself and does its own marking.
    if (search.GetPtr()) control->highlightSearchParam(search);
}

// The next tag ("</?[^>]*>") at or after the position: its start and its
// length; -1 when there is none. A "<" without a later ">" is text, and so
// is every "<" after it.
static std::pair<int, int> nextTag(const QString& text, int from) {
    // Example: in "a<b>c" from 0, the tag starts at 1, ">" is at 3, and the result is {1, 3}. In
    // "a<b" there is no ">", so the result is {-1, 0}.
    const int start = text.indexOf(QLatin1Char('<'), from);
    if (start < 0) return {-1, 0};
    const int end = text.indexOf(QLatin1Char('>'), start + 1);
    if (end < 0) return {-1, 0};
    return {start, end - start + 1};
}

QString UI_TextHighlighter::insertMarkTags(QString text, QString term) {
    const QString closeTag = QString::fromLatin1(kClosingTag);
    auto [found, length] = nextTag(text, 0);
    // Without any tag, the whole text is one stretch.
    if (found < 0) return replaceSearchTerm(text, term, m_openTag, closeTag);
    QString result;
    result.reserve(text.size() + 64);
    int position = 0;
    while (found >= 0) {
        // Example: "x<b>x" with term "x": the stretch "x" before the tag is marked, "<b>" is
        // copied as it is, and position moves to 4. After the loop, the rest "x" is marked too.
        result += replaceSearchTerm(text.mid(position, found - position), term, m_openTag, closeTag);
        result += text.midRef(found, length);
        position = found + length;
        std::tie(found, length) = nextTag(text, position);
    }
    // The remainder after the last tag; it is empty when the text ends with a tag.
    if (position < text.size()) result += replaceSearchTerm(text.mid(position), term, m_openTag, closeTag);
    return result;
}

QString UI_TextHighlighter::replaceSearchTerm(const QString& text, const QString& term, const QString& openTag,
                                              const QString& closeTag) {
    // An empty term would be found at every position without advancing, so the loop below would
    // never end.
    if (term.isEmpty()) return text;
    int found = text.indexOf(term, 0, Qt::CaseInsensitive);
    if (found < 0) return text;
    QString result;
    result.reserve(text.size() + 2 * (openTag.size() + closeTag.size()));
    int position = 0;
    while (found >= 0) {
        result += text.midRef(position, found - position);
        result += openTag;
        // The matched letters are copied from the text, not from the term. Example: term "abc" in
        // "xABCy" gives "x", the open tag, "ABC", the close tag, then "y".
        result += text.midRef(found, term.size());
        result += closeTag;
        position = found + term.size();
        found = text.indexOf(term, position, Qt::CaseInsensitive);
    }
    result += text.midRef(position);
    return result;
}
