/*
 * Turns an image URL into PNG bytes. The URL text must start with the tag in any case, the rest is
 * the picture name, the manager supplies the picture, and QImageWriter encodes it into an
 * in-memory buffer. Any exception on the way becomes an invalid variant.
 */
#include "app/QtExtensions/PixmapManagerMimeSourceFactory.h"

#include "app/QtExtensions/PixmapManager.h"
#include "base/StringFunctions.h"
#include "services/Encoding.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPixmap>
#include <QUrl>


namespace {

const char* const cPixmapManagerID = "PixmapManager:";

}  // namespace

PixmapManagerMimeSourceFactory::PixmapManagerMimeSourceFactory(PixmapManager* manager) : m_manager(manager) {}

std::string PixmapManagerMimeSourceFactory::getTag() { return cPixmapManagerID; }

QVariant PixmapManagerMimeSourceFactory::loadResource(int, const QUrl& url) {
    try {
        const std::string text = Encoding::fromQString(url.toString());
        const std::string tag = getTag();
        // Only a tag at position 0 passes: "pixmapmanager:folder-open-small" gives the name
        // "folder-open-small", with its own case kept.
        if (StringFunctions::findNoCase(text, tag, 0) != 0) return QVariant();

        PixmapManager* manager = m_manager ? m_manager : PixmapManager::theInstance();
        // A copy of the cached pixmap; an unknown name gives the manager's empty pixmap, which the
        // next check rejects.
        const QPixmap picture = *manager->getPixmap(text.substr(tag.size()));
        if (picture.isNull()) return QVariant();

        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        QImageWriter writer(&buffer, "PNG");
        if (!writer.write(picture.toImage())) return QVariant();
        return QVariant(bytes);
    } catch (...) {
        return QVariant();
    }
}
