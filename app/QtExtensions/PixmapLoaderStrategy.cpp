/*
 * Three loaders share one interface. createPixmap returns a new heap pixmap owned by the caller,
 * or null, and loadPixmap fills a given pixmap and reports success. PixmapLoaderFile reads from a
 * folder, PixmapLoaderCNT from a PictureArchive read whole at construction, and the suffix
 * decorator appends text to the name before passing it on.
 */
#include "app/QtExtensions/PixmapLoaderStrategy.h"

#include "app/QtExtensions/Precondition.h"
#include "services/Encoding.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <algorithm>

namespace {

// Null pictures are no pictures: the caller asks the next loader.
QPixmap* nonNull(std::unique_ptr<QPixmap> pixmap) { return pixmap->isNull() ? nullptr : pixmap.release(); }

// Through QImage: QPixmap's own file loading would keep a second copy in
// QPixmapCache, and look at the file twice more, for pictures the manager
// caches itself.
QPixmap readPicture(const QString& path) { return QPixmap::fromImage(QImage(path)); }

}  // namespace

// --- picture files ---------------------------------------------------------------

PixmapLoaderFile::PixmapLoaderFile(const std::string& folder) : m_folder(folder) {}

// Backslashes become slashes; names that start with "/" or hold a ".." segment then give an empty
// path. Example: "a\..\b" becomes "a/../b", and "/a/../b/" holds "/../", so it is refused.
QString PixmapLoaderFile::pathOf(const std::string& name) const {
    std::string relative = name;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (!relative.empty() && relative.front() == '/') return QString();
    if (("/" + relative + "/").find("/../") != std::string::npos) return QString();
    return Encoding::toQString(m_folder + relative);
}

QPixmap* PixmapLoaderFile::createPixmap(const std::string& name) {
    const QString path = pathOf(name);
    // A missing file never reaches Qt's image readers.
    if (path.isEmpty() || !QFile::exists(path)) return nullptr;
    return nonNull(std::make_unique<QPixmap>(readPicture(path)));
}

bool PixmapLoaderFile::loadPixmap(const std::string& name, QPixmap* target) {
    JVX_PRECONDITION(target);
    const QString path = pathOf(name);
    *target = !path.isEmpty() && QFile::exists(path) ? readPicture(path) : QPixmap();
    return !target->isNull();
}

// --- the image container -----------------------------------------------------------

PixmapLoaderCNT::PixmapLoaderCNT(std::unique_ptr<PictureArchive> archive) : m_archive(std::move(archive)) {
    JVX_PRECONDITION(m_archive);
    m_archive->readAll();
}

QByteArray PixmapLoaderCNT::getBufferFromArchive(const std::string& name) { return m_archive->getFile(name); }

QPixmap* PixmapLoaderCNT::createPixmap(const std::string& name) {
    auto pixmap = std::make_unique<QPixmap>();
    // An empty or unreadable buffer leaves the pixmap null, which nonNull turns into a null
    // return.
    pixmap->loadFromData(getBufferFromArchive(name));
    return nonNull(std::move(pixmap));
}

bool PixmapLoaderCNT::loadPixmap(const std::string& name, QPixmap* target) {
    JVX_PRECONDITION(target);
    return target->loadFromData(getBufferFromArchive(name));
}

// --- suffix ---------------------------------------------------------------------

PixmapLoaderDecoratorAddSuffix::PixmapLoaderDecoratorAddSuffix(std::unique_ptr<PixmapLoaderStrategy> inner,
                                                               const std::string& suffix)
    : m_inner(std::move(inner)), m_suffix(suffix) {
    JVX_PRECONDITION(m_inner);
}

QPixmap* PixmapLoaderDecoratorAddSuffix::createPixmap(const std::string& name) {
    // Example: with the suffix ".png", a request for "logo" reaches the inner loader as
    // "logo.png".
    return m_inner->createPixmap(name + m_suffix);
}

bool PixmapLoaderDecoratorAddSuffix::loadPixmap(const std::string& name, QPixmap* target) {
    return m_inner->loadPixmap(name + m_suffix, target);
}
