/*
 * Builds one script progress box, which reports its own destruction to the owning
 * DMProgressBoxImpl through forget with its caption. setProgress keeps the box responsive by
 * running pending events once, so repaints and Cancel clicks are handled while the script holds
 * the GUI thread. m_cancelled records a click on the button or a rejection.
 */
#include "app/Main/ScriptDialogs/DMProgressBoxDialog.h"

#include "app/Main/ScriptDialogs/DMProgressBoxImpl.h"
#include "services/Encoding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Expanding vertical spacers above and below keep the content vertically centred when the box
// grows.
QSpacerItem* verticalMargin() { return new QSpacerItem(5, 5, QSizePolicy::Minimum, QSizePolicy::Expanding); }
QSpacerItem* horizontalFill(int width) {
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

}  // namespace

DMProgressBoxDialog::DMProgressBoxDialog(DMProgressBoxImpl* owner, const std::string& caption,
                                         const std::string& message, int maximum, bool remainingTimeLine,
                                         bool cancelButton)
    : JVXDialog(QApplication::activeWindow()), m_caption(caption), m_owner(owner) {
    // A title bar without close, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    const QString title = Encoding::toQString(caption);
    setObjectName("DMProgressBox" + title);
    setWindowTitle(title);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName("DMProgressBoxVBoxLayout");
    layout->addItem(verticalMargin());
    auto* messageRow = new QHBoxLayout();
    messageRow->addItem(horizontalFill(40));
    m_messageLabel = new QLabel(Encoding::toQString(message), this);
    m_messageLabel->setObjectName("MessageLabel");
    messageRow->addWidget(m_messageLabel);
    messageRow->addItem(horizontalFill(40));
    layout->addLayout(messageRow);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName("ProgressBar");
    layout->addWidget(m_progressBar);
    // In a vertical layout this spacer only adds a preferred width of 188 pixels; being
    // shrinkable, it sets no minimum.
    layout->addItem(horizontalFill(188));
    if (remainingTimeLine) {
        m_remainingTimeLabel = new QLabel("Voraussichtliche Restdauer: ", this);
        m_remainingTimeLabel->setObjectName("EstimatedTimeLabel");
        layout->addWidget(m_remainingTimeLabel);
        m_remainingTime = new QLabel(this);
        m_remainingTime->setObjectName("EstimatedTime");
        layout->addWidget(m_remainingTime);
    }
    if (cancelButton) {
        m_cancelButton = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
        m_cancelButton->setObjectName("CancelButton");
        m_cancelButton->setCenterButtons(true);
        connect(m_cancelButton, &QDialogButtonBox::clicked, this, &DMProgressBoxDialog::onCancelButtonClicked);
        layout->addWidget(m_cancelButton);
    }
    layout->addItem(verticalMargin());

    // A maximum of 0 gives the range 0 to 0, which Qt draws as a busy indicator; value 0 is then
    // both start and end.
    m_progressBar->setRange(0, maximum);
    m_progressBar->setValue(0);
    // Escape and the window's closing reject the dialog, which hides it.
    connect(this, &QDialog::rejected, this, [this] { m_cancelled = true; });
}

// m_owner must outlive every box. forget removes the entry only while it still points to this box.
DMProgressBoxDialog::~DMProgressBoxDialog() { m_owner->forget(m_caption, this); }

void DMProgressBoxDialog::setProgress(int value) {
    // Clamps into the bar's range: 150 on a 0-100 bar sets 100, and -5 sets 0.
    m_progressBar->setValue(std::clamp(value, m_progressBar->minimum(), m_progressBar->maximum()));
    // Without this the box would not repaint, and Cancel clicks would go unseen until the script
    // returns to the event loop.
    QCoreApplication::processEvents();
    // The active window is in front already.
    if (!isActiveWindow()) raise();
}

void DMProgressBoxDialog::incProgress() {
    // At the maximum, setProgress does not run, so no events are pumped either; on a busy bar (0
    // to 0) this never advances.
    if (m_progressBar->value() < m_progressBar->maximum()) setProgress(m_progressBar->value() + 1);
}

void DMProgressBoxDialog::updateMessage(const std::string& message) {
    m_messageLabel->setText(Encoding::toQString(message));
}

void DMProgressBoxDialog::onCancelButtonClicked(QAbstractButton*) { m_cancelled = true; }
