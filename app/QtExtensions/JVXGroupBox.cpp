/*
 * Keeps a rich-text QLabel, a sibling of the box in the box's parent, over the spot where the box
 * draws its title. setTitle gives the box a plain, widened text and the label the tagged one.
 * placeTitleLabel re-aligns the label after each move, resize or parent change, and changeEvent
 * keeps its font and palette equal to the box's.
 */
#include "app/QtExtensions/JVXGroupBox.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStyleOptionGroupBox>

namespace {

// Where the title text starts inside the box.
const int kTitleIndent = 8;

}  // namespace

JVXGroupBox::JVXGroupBox(QWidget* parent) : QGroupBox(parent) {}

QLabel* JVXGroupBox::ensureTitleLabel() {
    if (!m_pTitleLabel) {
        // Parented to the box's parent, not the box, so the label's x and y share the box's
        // coordinate system; it stays hidden until setTitle decides.
        m_pTitleLabel = new QLabel(parentWidget());
        m_pTitleLabel->setTextFormat(Qt::RichText);
        m_pTitleLabel->setAutoFillBackground(true);
        m_pTitleLabel->hide();
    }
    return m_pTitleLabel;
}

// m_pTitleLabel is a QPointer: if the parent already deleted the label, it reads null and the
// delete does nothing.
JVXGroupBox::~JVXGroupBox() { delete m_pTitleLabel; }

QString JVXGroupBox::plainTitle(const QString& title) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString plain = title;
    plain.remove(tag);
    const QString upper = title.toUpper();
    const int bold = upper.indexOf(QLatin1String("<B>"));
    if (bold >= 0) {
        int end = upper.indexOf(QLatin1String("</B>"), bold);
        if (end < 0) end = upper.size();
        // Example: "<b>Tax</b> year" has "<B>" at 0 and "</B>" at 6, so (6 - 0 - 3) / 2 = 1 and
        // the box gets "Tax yeari".
        const int padding = (end - bold - 3) / 2;
        if (padding > 0) plain += QString(padding, QLatin1Char('i'));
    }
    return plain;
}

void JVXGroupBox::setTitle(const QString& title) {
    QGroupBox::setTitle(plainTitle(title));
    // A title without tags is the box's own: no label to make or lay out.
    if (!title.contains(QLatin1Char('<'))) {
        if (m_pTitleLabel) {
            // The empty text is what makes setVisible keep the label hidden from now on.
            m_pTitleLabel->clear();
            m_pTitleLabel->hide();
        }
        return;
    }
    ensureTitleLabel();
    m_pTitleLabel->setFont(font());
    m_pTitleLabel->setPalette(palette());
    m_pTitleLabel->setText(title);
    placeTitleLabel();
    m_pTitleLabel->setVisible(isVisible() && !title.isEmpty());
}

void JVXGroupBox::setVisible(bool visible) {
    QGroupBox::setVisible(visible);
    if (m_pTitleLabel) m_pTitleLabel->setVisible(visible && !m_pTitleLabel->text().isEmpty());
}

void JVXGroupBox::placeTitleLabel() {
    if (!m_pTitleLabel) return;
    m_pTitleLabel->adjustSize();
    m_pTitleLabel->move(x() + kTitleIndent, y());
    // Raised above the box so that the label and its filled background cover the plain title the
    // box draws.
    m_pTitleLabel->raise();
}

void JVXGroupBox::moveEvent(QMoveEvent* event) {
    QGroupBox::moveEvent(event);
    placeTitleLabel();
}

void JVXGroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    placeTitleLabel();
}

bool JVXGroupBox::event(QEvent* event) {
    const bool handled = QGroupBox::event(event);
    // The label lies beside the box: it moves to the box's new parent.
    if (event->type() == QEvent::ParentChange && m_pTitleLabel && m_pTitleLabel->parentWidget() != parentWidget()) {
        // setParent hides a widget, so the earlier state is noted first and restored afterwards.
        const bool shown = !m_pTitleLabel->isHidden();
        m_pTitleLabel->setParent(parentWidget());
        placeTitleLabel();
        m_pTitleLabel->setVisible(shown);
    }
    return handled;
}

void JVXGroupBox::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (!m_pTitleLabel) return;
    if (event->type() == QEvent::FontChange) m_pTitleLabel->setFont(font());
    if (event->type() == QEvent::PaletteChange) m_pTitleLabel->setPalette(palette());
}
