/*
 * Builds an input-dialog frame from a title bar on top and a content frame holding a toolbar row,
 * a fixed-height separator and a vertical splitter meant for the dialog engine's scroll view. The
 * frame owns the splitter's style and takes it off the splitter in its destructor. At the end of
 * construction it parks itself in the store widget and is fixed at 440 pixels wide. Enabling or
 * disabling the frame switches the separator, both factory toolbars and the engine's read-only
 * mode together.
 */
#include "app/WindowLayout/TaxFrame.h"

#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"
#include "app/DialogSystem/UI/JVXScrollView.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/WindowLayout/FrameTitle.h"
#include "app/WindowLayout/SplitterStyles.h"

#include <QBoxLayout>
#include <QEvent>
#include <QSplitter>

namespace {

constexpr int kTitleHeight = 30;
constexpr int kFrameWidth = 440;
constexpr int kContentMinimumWidth = 370;
constexpr int kSeparatorHeight = 10;
constexpr int kDialogHandleWidth = 10;
const QString kWhatsThis = QStringLiteral("Eingabedialog");

// The window the engine shows its dialogs in; none until the engine makes
// one.
QWidget* clientWindowOf(DialogSystem&) { return nullptr; }

}  // namespace

TaxFrame::TaxFrame(QWidget* parent, DialogSystem* engine)
    : SplitterControlWidget(parent),
      m_splitterStyle(std::make_unique<JVXDialogSplitterStyle>()),
      m_engine(engine) {
    setObjectName(QStringLiteral("TaxFrame"));
    setWhatsThis(kWhatsThis);
    JVXColors::setBackgroundColor(this, JVXColors::getDialogBackgroundColor());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* title = new FrameTitle(this, kTitleHeight);
    title->setWhatsThis(kWhatsThis);
    setFrameTitle(title);
    title->move(0, 0);
    outer->addWidget(title);

    m_contentFrame = new QFrame(this);
    m_contentFrame->setAutoFillBackground(true);
    m_contentFrame->setMinimumWidth(kContentMinimumWidth);
    m_contentFrame->setFrameStyle(QFrame::NoFrame);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    // The toolbar row goes in first, so it stays above the separator and the splitter added next.
    addToolbars(content);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("DialogBarTrenner"));
    m_separator->setFrameStyle(QFrame::NoFrame | QFrame::Sunken);
    m_separator->setLineWidth(1);
    m_separator->setFixedHeight(kSeparatorHeight);
    m_separator->setAutoFillBackground(true);
    content->addWidget(m_separator);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setStyle(m_splitterStyle.get());
    // setHandleWidth overrides the width the style reports for the splitter, so this splitter's
    // handles are 10 pixels.
    m_splitter->setHandleWidth(kDialogHandleWidth);
    m_splitter->setAutoFillBackground(true);
    addClientWindow();

    content->addWidget(m_splitter);
    m_contentFrame->setLayout(content);
    outer->addWidget(m_contentFrame);

    // Parks the frame hidden in the store widget until a layout places it; the fixed width is set
    // after that move.
    removeFromParent();
    setFixedWidth(kFrameWidth);
}

TaxFrame::~TaxFrame() {
    // The splitter's handles paint with the style until they go.
    m_splitter->setStyle(nullptr);
}

void TaxFrame::addToolbars(QBoxLayout* contentLayout) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Either factory may return no bar, which is then left out of the row; Maximum keeps the
    // navigation bar at its size hint, the dialog bar may grow, and the expanding filler takes the
    // spare width.
    if (QWidget* navigationBar = DialogNavBarFactoryUI::theInstance()->buildToolbar(this, nullptr, 0)) {
        navigationBar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
        row->addWidget(navigationBar);
    }
    if (QWidget* dialogBar = DialogBarFactoryUI::theInstance()->buildToolbar(this, nullptr, 0)) {
        dialogBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        row->addWidget(dialogBar);
    }
    auto* filler = new QWidget(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    filler->setWhatsThis(QStringLiteral("DialogToolBar"));
    row->addWidget(filler);
    contentLayout->addLayout(row);
}

void TaxFrame::addClientWindow() {
    if (!m_engine) return;
    m_scrollView = qobject_cast<JVXScrollView*>(clientWindowOf(*m_engine));
    if (!m_scrollView) return;
    const QSize kept = m_scrollView->size();
    m_splitter->addWidget(m_scrollView);
    m_scrollView->setGeometry(0, 0, kept.width(), kept.height());
    setFocusProxy(m_scrollView);
}

void TaxFrame::setVisible(bool visible) {
    if (!visible && m_scrollView) m_scrollView->clearAndStoreFocusProxy();
    SplitterControlWidget::setVisible(visible);
}

void TaxFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // The same test as isEnabled(), so a frame disabled through an ancestor is handled like
        // one disabled directly.
        const bool enabled = !testAttribute(Qt::WA_Disabled);
        m_separator->setVisible(enabled);
        // The bars are switched through their factories' showToolbar, not through the widgets
        // added in addToolbars.
        DialogNavBarFactoryUI::theInstance()->showToolbar(enabled);
        DialogBarFactoryUI::theInstance()->showToolbar(enabled);
        // Skipped after forgetDialogSystem, so an engine that ended first is not touched.
        if (m_engine) m_engine->setReadOnlyModus(!enabled);
    }
    SplitterControlWidget::changeEvent(event);
}
