#pragma once
// The main-window frame of the input dialogs ("TaxFrame"): a title bar with
// the current dialog's caption, the row of the dialog navigation bar and
// the dialog toolbar, a thin separator ("DialogBarTrenner"), and below it
// the dialog engine's client window, the scroll view that shows the current
// dialog. Disabled, the frame hides the bars and the separator and puts the
// dialog engine into read-only mode. Without an engine the frame is built
// without scroll view. GUI thread only.

#include "app/DialogSystem/UI/JVXScrollView.h"
#include "app/WindowLayout/SplitterControlWidget.h"

#include <QPointer>

#include <memory>

class DialogSystem;
class JVXDialogSplitterStyle;
class QBoxLayout;
class QSplitter;

class TaxFrame : public SplitterControlWidget {
    Q_OBJECT

public:
    // The engine is not owned; null for none.
    TaxFrame(QWidget* parent, DialogSystem* engine);
    ~TaxFrame() override;

    JVXScrollView* getScrollView() const { return m_scrollView; }
    // For an engine that ends before the frame.
    void forgetDialogSystem() { m_engine = nullptr; }
    QFrame* getSeparator() const { return m_separator; }

    // Hidden, the scroll view keeps its focus proxy aside, so a hidden
    // dialog passes no focus on.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void addToolbars(QBoxLayout* contentLayout);
    void addClientWindow();

    QFrame* m_separator = nullptr;
    QFrame* m_contentFrame = nullptr;
    QPointer<JVXScrollView> m_scrollView;
    QSplitter* m_splitter = nullptr;
    std::unique_ptr<JVXDialogSplitterStyle> m_splitterStyle;
    DialogSystem* m_engine;
};
