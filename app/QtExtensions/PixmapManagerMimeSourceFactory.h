#pragma once
// Serves the program's pictures to its HTML views: an image source
// "PixmapManager:" followed by a picture name (the tag in any case, as URLs
// lower-case their scheme) gives the picture's PNG bytes.

#include <QVariant>

#include <string>

class PixmapManager;
class QUrl;

class PixmapManagerMimeSourceFactory {
public:
    // Over the program's manager, or over `manager` when one is given.
    explicit PixmapManagerMimeSourceFactory(PixmapManager* manager = nullptr);
    virtual ~PixmapManagerMimeSourceFactory() = default;

    static std::string getTag();

    // A QByteArray of PNG bytes, or an invalid variant for another URL or a
    // missing picture (so the view shows its own placeholder). The resource
    // type is not looked at.
    QVariant loadResource(int type, const QUrl& url);

private:
    PixmapManager* m_manager;
};
