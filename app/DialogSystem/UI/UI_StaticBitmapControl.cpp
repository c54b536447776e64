/*
 * A label showing either an animation from MovieManager or a still pixmap from PixmapManager,
 * chosen once in initStyle from the animation setting. The animation's finished signal goes to
 * restartAnim, which restarts it only for a looped control. The alignment comes from the control's
 * horizontal and vertical codes.
 */
#include "app/DialogSystem/UI/UI_StaticBitmapControl.h"

#include "app/Core/Configuration.h"
#include "app/DialogSystem/UI/UI_Geometry.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/QtExtensions/MovieManager.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/options/OptionsConst.h"

#include <QMovie>
#include <QPixmap>

const char* const cNumberedMoviePrefix = "";

UI_StaticBitmapControl::UI_StaticBitmapControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QLabel(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name), m_pControl(control) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    setWordWrap(true);
}

void UI_StaticBitmapControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    placeScaled(this, rect, scaleX, scaleY);
}

bool UI_StaticBitmapControl::isLooped() const { return m_pControl && m_pControl->isLooped(); }

bool UI_StaticBitmapControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    // A null control or a null picture name leaves just the prefix as the name.
    const char* bitmap = m_pControl ? m_pControl->getBitmapName() : nullptr;
    const std::string name = std::string(cNumberedMoviePrefix) + (bitmap ? bitmap : "");
    // Missing setting reads as 0, so animations are off unless switched on.
    const int animate = cConfiguration::theInstance()->GetInt(OptionsConst::iniSecAnzeige,
                                                              OptionsConst::iniValAnimateStaticBitmaps, 0);
    if (animate != 0) m_pMovie = MovieManager::theInstance()->getMovie(name);
    if (m_pMovie) {
        // UniqueConnection: styling again does not add a second connection, so one finish restarts
        // the animation once.
        connect(m_pMovie, &QMovie::finished, this, &UI_StaticBitmapControl::restartAnim, Qt::UniqueConnection);
        setMovie(m_pMovie);
        m_pMovie->start();
    } else {
        setPixmap(*PixmapManager::theInstance()->getPixmap(name));
    }
    setAlignment(pictureAlignment());
    return true;
}

Qt::Alignment UI_StaticBitmapControl::pictureAlignment() const {
    Qt::Alignment horizontal;
    // Codes 1, 2, 3 give right, left and centre; any other code or no control gives the default.
    // E.g. horizontal 3 and vertical 1 give AlignHCenter | AlignBottom.
    switch (m_pControl ? m_pControl->getHorAlign() : 0) {
    case 1: horizontal = Qt::AlignRight; break;
    case 2: horizontal = Qt::AlignLeft; break;
    case 3: horizontal = Qt::AlignHCenter; break;
    default: horizontal = static_cast<Qt::Alignment>(getDefaultAlignment());
    }
    Qt::Alignment vertical;
    switch (m_pControl ? m_pControl->getVertAlign() : 0) {
    case 1: vertical = Qt::AlignBottom; break;
    case 3: vertical = Qt::AlignVCenter; break;
    // Any vertical code other than 1 or 3 gives the top.
    default: vertical = Qt::AlignTop;
    }
    return horizontal | vertical;
}

void UI_StaticBitmapControl::restartAnim() {
    // A control that does not loop stays on its last frame.
    if (!m_pMovie || !isLooped()) return;
    m_pMovie->stop();
    m_pMovie->start();
}
