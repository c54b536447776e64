/*
 * Builds the common assistant window: a main frame holding the draggable frame title, a content
 * frame and a one-pixel separator, above a lower frame with the check box, an optional stretching
 * spacer and a button widget. Each construction takes the next id from s_uniqueID. Place and size
 * go through WidgetLayoutSaver under m_positionKey. They are loaded on each show and saved on
 * hide, accept, reject and destruction. done sends assistentCloses at most once per showing,
 * guarded by m_closingTold, which showEvent clears.
 */
#include "app/Assistenten/AssistentenDialog.h"

#include "app/QtExtensions/CheckBox.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "app/WindowLayout/FrameTitle.h"
#include "app/dialogs/StartWindow.h"
#include "services/Encoding.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

// Post-incremented in each constructor, so the first dialog gets id 1, the next 2, and so on.
int AssistentenDialog::s_uniqueID = 1;

namespace {

// Gives the main, lower and content areas no border of their own.
QFrame* plainFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::NoFrame);
    return frame;
}

}  // namespace

AssistentenDialog::AssistentenDialog(QWidget* parent, const std::string& positionKey, bool withSpacer,
                                     Qt::WindowFlags flags)
    : TitlelessDialog(parent, flags), m_id(s_uniqueID++), m_positionKey(positionKey) {
    const QString assistent = QStringLiteral("Assistent");
    m_mainFrame = plainFrame(this);
    m_mainFrame->setCursor(Qt::ArrowCursor);
    m_mainFrame->setWindowTitle(assistent);
    m_lowerFrame = plainFrame(this);
    m_lowerFrame->setCursor(Qt::ArrowCursor);
    m_lowerLayout = new QHBoxLayout(m_lowerFrame);

    // Zero margins and spacing make the main and lower frames sit edge to edge and fill the
    // dialog; the main layout below does the same for title, content and separator.
    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->setSpacing(0);
    m_outerLayout->addWidget(m_mainFrame);
    m_mainLayout = new QVBoxLayout(m_mainFrame);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);

    m_frameTitle = new FrameTitle(m_mainFrame, 19);
    m_frameTitle->setTitle("Assistent");
    m_frameTitle->setMouseMovable(true, this);
    m_contentWidget = plainFrame(m_mainFrame);

    m_checkbox = new CheckBox(m_lowerFrame);
    // The text is forced black in all three color groups, so it keeps its color when the window is
    // inactive or the box disabled, whatever palette is inherited.
    QPalette palette = m_checkbox->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, Qt::black);
    m_checkbox->setPalette(palette);
    m_checkbox->setText(QStringLiteral("Diese Meldung künftig nicht mehr anzeigen."));
    m_lowerLayout->addWidget(m_checkbox);
    // The expanding spacer takes the free width between the check box and the button widget;
    // without it the layout shares the row by its default.
    if (withSpacer) {
        m_spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_lowerLayout->addItem(m_spacer);
    }
    m_buttonWidget = new QWidget(m_lowerFrame);
    m_lowerLayout->addWidget(m_buttonWidget);

    auto* separator = new QFrame(m_mainFrame);
    separator->setFrameStyle(QFrame::HLine);
    separator->setFixedHeight(1);

    m_mainLayout->addWidget(m_frameTitle);
    m_mainLayout->addWidget(m_contentWidget);
    m_mainLayout->addWidget(separator);
    m_outerLayout->addWidget(m_lowerFrame);

    // An assistant shown while the program starts must not hide behind the
    // start picture.
    StartWindow::destroyStartWindow();
}

// A dialog deleted without being hidden still has its place and size stored.
AssistentenDialog::~AssistentenDialog() { saveWindowLayout(); }

void AssistentenDialog::showCheckbox(bool show) {
    m_checkboxWanted = show;
    m_checkbox->setVisible(show);
}

bool AssistentenDialog::isCheckboxOn() const { return m_checkbox->isChecked(); }

void AssistentenDialog::setCheckbox(bool on) { m_checkbox->setChecked(on); }

void AssistentenDialog::setCheckboxText(const std::string& text) { m_checkbox->setText(Encoding::toQString(text)); }

void AssistentenDialog::setViewTitle(const std::string& title) { m_frameTitle->setTitle(title); }

void AssistentenDialog::setCaption(const QString& caption) { m_frameTitle->setTitle(Encoding::fromQString(caption)); }

// The constructor makes a frame title in every case, so the answer follows the title's own state.
bool AssistentenDialog::isMouseMovable() const { return m_frameTitle && m_frameTitle->isMouseMovable(); }

void AssistentenDialog::setMouseMovable(bool movable, QWidget* window) {
    if (m_frameTitle) m_frameTitle->setMouseMovable(movable, window);
}

void AssistentenDialog::loadWindowLayout() {
    // When readFromIni reports failure, applyDefaultLayout places and sizes the window instead.
    if (!WidgetLayoutSaver(this).readFromIni(m_positionKey, false, false)) applyDefaultLayout();
}

void AssistentenDialog::saveWindowLayout() { WidgetLayoutSaver(this).writeToIni(m_positionKey, false); }

QSize AssistentenDialog::sizeHint() const {
    // A width of -1 from getSize is treated as no stored size, and the dialog's own hint applies.
    const QSize saved = WidgetLayoutSaver().getSize(m_positionKey);
    return saved.width() == -1 ? TitlelessDialog::sizeHint() : saved;
}

void AssistentenDialog::applyDefaultLayout() {
    // Without a primary screen a null QRect is used.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Example: an available area from (0,0) to (1919,1079) gives ((1919 - 369) / 2, (1079 - 549) /
    // 2) = (775, 265).
    move((area.right() - area.left() - 369) / 2, (area.bottom() - area.top() - 549) / 2);
    resize(minimumSizeHint());
}

// The base adds nothing and reports success; viewer assistants call this from setupViewerWidget.
bool AssistentenDialog::setupFrameTitle(AssistentViewer*) { return true; }

void AssistentenDialog::done(int result) {
    // Several close paths can end here, and the manager deletes the dialog on the signal, so it is
    // sent only once per showing.
    if (!m_closingTold) {
        m_closingTold = true;
        emit assistentCloses(m_id);
    }
    TitlelessDialog::done(result);
}

void AssistentenDialog::accept() {
    // Place and size are written before the base class handles the close.
    saveWindowLayout();
    TitlelessDialog::accept();
}

void AssistentenDialog::reject() {
    saveWindowLayout();
    TitlelessDialog::reject();
}

void AssistentenDialog::showEvent(QShowEvent* event) {
    // Clearing the flag lets this showing report its closing again; the layout is loaded before
    // the base shows the window, so it appears at its stored place.
    m_closingTold = false;
    loadWindowLayout();
    TitlelessDialog::showEvent(event);
}

void AssistentenDialog::hideEvent(QHideEvent* event) {
    // A window hidden without accept or reject still keeps its place.
    saveWindowLayout();
    TitlelessDialog::hideEvent(event);
}
