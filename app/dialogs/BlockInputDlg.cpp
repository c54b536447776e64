/*
 * Builds a window with the message beside the picture over an endless busy bar, using the same
 * picture as the window icon. The constructor shows the window at once and grabs keyboard and
 * mouse, and the destructor releases both grabs, so input stays blocked exactly as long as the
 * object lives.
 */
#include "app/dialogs/BlockInputDlg.h"

#include "app/Core/MainWidget.h"
#include "app/QtExtensions/PixmapManager.h"
#include "services/Encoding.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

BlockInputDlg::BlockInputDlg(const std::string& title, const std::string& message, const std::string& pictureName)
    : JVXDialog(MainWidget::get(), Qt::Window | Qt::WindowTitleHint) {
    setWindowTitle(Encoding::toQString(title));
    // The pixmap manager's result is dereferenced directly.
    const QPixmap picture = *PixmapManager::theInstance()->getPixmap(pictureName);
    setWindowIcon(QIcon(picture));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Encoding::toQString(message), this));
    row->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(picture);
    row->addWidget(pictureLabel);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* busy = new QProgressBar(this);
    // A range of 0 to 0 makes Qt draw a moving busy indicator instead of a percentage.
    busy->setRange(0, 0);
    busy->setMaximumHeight(8);
    layout->addWidget(busy);
    show();
    grabKeyboard();
    grabMouse();
}

BlockInputDlg::~BlockInputDlg() {
    releaseKeyboard();
    releaseMouse();
}
