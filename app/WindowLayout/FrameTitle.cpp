/*
 * Builds a fixed-height title bar, with an inner area one pixel shorter inside one-pixel margins,
 * holding a row of a 5-pixel gap, the caption label and any appended buttons, separators and
 * spacers. The height sets three things together: the vertical gradient palette, the fixed heights
 * and the caption's point size, so setFrameHeight rebuilds all three. Buttons copy the palette
 * held at the moment they are created. When mouse moving is switched on, a press records the grab
 * offset, moves shift the target window and a release ends the drag. Any other press, move or
 * release goes to QWidget's handlers.
 */
#include "app/WindowLayout/FrameTitle.h"

#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/TrimTextLabel.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QFrame>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Fixed width of icon and picture buttons.
constexpr int kIconButtonWidth = 18;
// Width of the lead gap before the caption and of each separator.
constexpr int kGapWidth = 5;

}  // namespace

FrameTitle::FrameTitle(QWidget* parent, int height, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_moveTarget(parent), m_baseColor(JVXColors::getSplitterTitleBackgroundColor()) {
    setObjectName(QStringLiteral("FrameTitle"));
    setAutoFillBackground(true);
    // initLayout must run first, because setFrameHeight resizes m_titleArea and sets the font of
    // m_label, and both are created there.
    initLayout(height);
    setFrameHeight(height);
    setMinimumWidth(0);
    setFocusPolicy(Qt::ClickFocus);
}

// Only drops the tab pointers; the list does not delete what they point to.
FrameTitle::~FrameTitle() { m_tabs.clear(); }

void FrameTitle::setTitle(const std::string& text) {
    m_caption = Encoding::toQString(text);
    m_label->setText(m_caption);
}

std::string FrameTitle::getCaption() const { return Encoding::fromQString(m_caption); }

int FrameTitle::titlePointSize(int height) {
    // A 19-pixel bar is the one case outside the formula, and it gets 10 points.
    if (height == 19) return 10;
    // Truncates height/2.5 and raises anything up to 7 to 8: height 25 gives 10, height 20 gives
    // 8, and height 17 gives 6, which becomes 8.
    const int size = static_cast<int>(height / 2.5);
    return size <= 7 ? 8 : size;
}

void FrameTitle::initLayout(int height) {
    auto* frame = new QVBoxLayout(this);
    frame->setSpacing(0);
    frame->setContentsMargins(1, 1, 1, 1);
    m_titleArea = new QWidget(this);
    // One pixel less than the bar. setFrameHeight keeps this relation.
    m_titleArea->setFixedHeight(height - 1);
    frame->addWidget(m_titleArea);
    m_row = new QHBoxLayout(m_titleArea);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_label = new TrimTextLabel(m_titleArea);
    // m_caption is still empty here, so the label starts blank until setTitle is called.
    m_label->setText(m_caption);
    setTitleFont(height);
    m_leadSpacer = new QSpacerItem(kGapWidth, 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_row->addItem(m_leadSpacer);
    m_row->addWidget(m_label);
}

void FrameTitle::setTitleFont(int height) {
    // The family comes from the application font for this widget; the size comes from
    // titlePointSize; the weight is DemiBold and the style is not italic.
    QFont font(QApplication::font(this).family(), titlePointSize(height), QFont::DemiBold, false);
    m_label->setFont(font);
}

void FrameTitle::setFrameHeight(int height) {
    // The gradient is stretched over the given height, so it has to be rebuilt whenever the height
    // changes.
    initPalette(height);
    setFixedHeight(height);
    m_titleArea->setFixedHeight(height - 1);
    setTitleFont(height);
}

void FrameTitle::initPalette(int height) {
    QPalette colours = palette();
    colours.setBrush(QPalette::All, QPalette::WindowText, QBrush(JVXColors::getSplitterTitleFontColor()));
    const QColor top = JVXColors::getColor(JVXColors::Title, m_baseColor);
    const QColor bottom = JVXColors::getColor(JVXColors::TitleDark, QColor(255, 210, 103));
    QLinearGradient gradient(0, 0, 0, height);
    // Everything above 20 percent of the height stays the solid top colour, which then blends into
    // the bottom colour at the lower edge.
    gradient.setColorAt(0.2, top);
    gradient.setColorAt(1.0, bottom);
    colours.setBrush(QPalette::All, QPalette::Window, QBrush(gradient));
    colours.setBrush(QPalette::All, QPalette::Button, QBrush(top));
    // Kept so that buttons created later get the same colours. Buttons created before a later
    // setFrameHeight keep the palette they were given.
    m_palette = colours;
    setPalette(m_palette);
}

QPushButton* FrameTitle::createButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoFillBackground(false);
    button->setAutoDefault(false);
    button->setDefault(false);
    // The buttons are flat and never take focus, so clicking them leaves keyboard focus where it
    // was.
    button->setPalette(m_palette);
    JVXColors::setBackgroundColor(button, JVXColors::getColor(JVXColors::Title, m_baseColor));
    return button;
}

QPushButton* FrameTitle::appendButton(QPushButton* button, const QObject* receiver, const char* slot) {
    m_row->addWidget(button);
    // Without both a receiver and a slot the button is only added to the row; each button lands to
    // the right of the ones before it.
    if (receiver && slot) connect(button, SIGNAL(clicked()), receiver, slot);
    return button;
}

QPushButton* FrameTitle::addButton(const QIcon& icon, const QObject* receiver, const char* slot) {
    QPushButton* button = createButton(m_titleArea);
    button->setFixedWidth(kIconButtonWidth);
    button->setIcon(icon);
    return appendButton(button, receiver, slot);
}

QPushButton* FrameTitle::addButton(const QPixmap& pixmap, const QObject* receiver, const char* slot) {
    QPushButton* button = createButton(m_titleArea);
    button->setFixedWidth(kIconButtonWidth);
    button->setIcon(QIcon(pixmap));
    // The icon size is set to the pixmap's own size, so the picture is shown unscaled.
    button->setIconSize(pixmap.size());
    return appendButton(button, receiver, slot);
}

QPushButton* FrameTitle::addButton(const std::string& text, const QObject* receiver, const char* slot) {
    QPushButton* button = createButton(m_titleArea);
    button->setText(Encoding::toQString(text));
    return appendButton(button, receiver, slot);
}

void FrameTitle::addSeparator() {
    auto* gap = new QFrame(m_titleArea);
    gap->setLineWidth(1);
    gap->setFrameStyle(QFrame::NoFrame);
    // The height is read once, when the separator is added; a later setFrameHeight does not resize
    // separators that already exist.
    gap->setFixedSize(kGapWidth, height() - 3);
    m_row->addWidget(gap);
}

// QLayout::addItem takes ownership of the item, so the caller must not delete it.
void FrameTitle::addSpacer(QSpacerItem* item) { m_row->addItem(item); }

void FrameTitle::setMouseMovable(bool movable, QWidget* target) {
    m_movable = movable;
    // Passing null switches moving on or off and keeps the current target.
    if (target) m_moveTarget = target;
}

// Reporting the current size means a layout never asks the bar to grow or shrink toward some other
// preferred size.
QSize FrameTitle::sizeHint() const { return size(); }

// A title that does not move its window leaves the mouse to the widgets
// below it (Qt's handlers ignore the event, so it reaches the parent).
void FrameTitle::mousePressEvent(QMouseEvent* event) {
    if (!m_movable || !m_moveTarget) return QWidget::mousePressEvent(event);
    m_dragging = true;
    // The offset is the cursor's position inside the target, so moving the target to the cursor
    // minus this offset keeps the grabbed point under the cursor. Example: a grab at (30,8) in the
    // target with the cursor later at (530,208) moves the target to (500,200).
    m_dragOffset = m_moveTarget->mapFromGlobal(event->globalPos());
}

void FrameTitle::mouseMoveEvent(QMouseEvent* event) {
    if (!m_movable || !m_dragging || !m_moveTarget) return QWidget::mouseMoveEvent(event);
    // The cursor is read from QCursor::pos rather than from the event, and the offset from the
    // press is subtracted.
    m_moveTarget->move(QCursor::pos() - m_dragOffset);
}

void FrameTitle::mouseReleaseEvent(QMouseEvent* event) {
    // Once moving is on, every release clears the drag state, even if no press on the bar started
    // a drag.
    if (!m_movable) return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    m_dragOffset = QPoint(0, 0);
}

void FrameTitle::changeEvent(QEvent* event) {
    // Setting this widget's window title also sets the caption, after the title is converted back
    // through Encoding.
    if (event->type() == QEvent::WindowTitleChange) setTitle(Encoding::fromQString(windowTitle()));
    QWidget::changeEvent(event);
}
