#pragma once
// Marks the terms of the dialog engine's current search in the caption or
// text of a dialog widget: every occurrence outside HTML tags, found
// without regard to case, is wrapped in a span with the search-hit colours
// and keeps its own letters. Each caption-bearing widget owns one and
// hands it the plain caption right after setting it; without a search
// nothing changes, so clearing the search and reloading the dialog shows
// the plain captions again.

#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <QSyntaxHighlighter>

class QAbstractButton;
class QWidget;
class UI_CheckBoxControl;
class UI_Control;
class UI_GroupControl;
class UI_HelpControl;
class UI_StaticFrameControl;
class UI_StaticTextControl;

class UI_TextHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Reads the two hit colours ("SuFiSearchHitForegroundColor", white;
    // "SuFiSearchHitBackgroundColor", dark blue) once.
    explicit UI_TextHighlighter(QObject* parent);
    ~UI_TextHighlighter() override;

    // Layouts and spacers: the text goes into a document of the
    // highlighter's own; nothing is drawn and the widget keeps its text.
    virtual void highlightControlText(const QWidget* widget, const QString& text);
    // The kinds that show the marks, each applying the marked text its way.
    virtual void highlightControlText(UI_StaticTextControl* control, const QString& text);
    virtual void highlightControlText(UI_GroupControl* control, const QString& text);
    virtual void highlightControlText(UI_StaticFrameControl* control, const QString& text);
    // A check box outside a table: its text; a cell stays unmarked.
    virtual void highlightControlText(UI_CheckBoxControl* control, const QString& text);
    // A button of a dialog control (a radio item): its button text.
    virtual void highlightControlText(QAbstractButton* button, UI_Control* control, const QString& text);
    // The help text marks the whole search itself; the text is not used.
    virtual void highlightControlText(UI_HelpControl* control, const QString& text);

    // The text with every occurrence of the term outside tags marked.
    virtual QString insertMarkTags(QString text, QString term);
    // The text with every occurrence of the term wrapped in the two tags.
    virtual QString replaceSearchTerm(const QString& text, const QString& term, const QString& openTag,
                                      const QString& closeTag);

    // The span that opens a mark.
    QString openingTag() const;
    // The text with the terms of the engine's search of the control
    // marked; false (and the text unchanged) when no search is set.
    bool markSearchTerms(const UI_Control* control, QString& text);
    // The document of the last generic call; null before one.
    QTextDocument* lastDocument() const { return m_pDocument; }

protected:
    // Blocks are never formatted: the marks are HTML in the text.
    void highlightBlock(const QString&) override {}

private:
    // Parented to the widget too; whichever goes first, the other knows.
    QPointer<QTextDocument> m_pDocument;
    QObject* m_pParent;
    QString m_hitForeground;
    QString m_hitBackground;
    QString m_openTag;
};
