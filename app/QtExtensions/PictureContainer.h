#pragma once
// The picture container "images_mac.cnt" as the picture manager reads it:
// a container file opened once without keeping data, read whole at start,
// each picture handed out from memory once and read from the file again
// when asked for later.

#include "app/QtExtensions/PixmapLoaderStrategy.h"

#include <memory>
#include <string>

class cArchive;

class PictureContainer : public PictureArchive {
public:
    explicit PictureContainer(const std::string& path);
    ~PictureContainer() override;

    void readAll() override;
    QByteArray getFile(const std::string& name) override;

    // The picture manager's opener of the container.
    static std::unique_ptr<PictureArchive> open(const std::string& path);

private:
    std::unique_ptr<cArchive> m_archive;
};
