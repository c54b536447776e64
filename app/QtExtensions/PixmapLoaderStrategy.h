#pragma once
// The loaders behind PixmapManager, asked in a fixed order for a picture by
// name: a PNG file in the picture folder, then an entry of the image
// container. Names are Windows-1252 byte strings.

#include <QByteArray>

#include <memory>
#include <string>

class QPixmap;

class PixmapLoaderStrategy {
public:
    virtual ~PixmapLoaderStrategy() = default;
    // A new picture the caller owns, or null when this loader has no usable
    // picture of that name.
    virtual QPixmap* createPixmap(const std::string& name) = 0;
    // Loads into `target` (never null); true when it holds a picture then.
    virtual bool loadPixmap(const std::string& name, QPixmap* target) = 0;
};

// Picture files below one folder. A name stays inside that folder: one
// with a ".." part or an absolute one is no picture of this loader ("\" is
// a separator, as in names from content files).
class PixmapLoaderFile : public PixmapLoaderStrategy {
public:
    // `folder` ends with "/".
    explicit PixmapLoaderFile(const std::string& folder);
    QPixmap* createPixmap(const std::string& name) override;
    bool loadPixmap(const std::string& name, QPixmap* target) override;

private:
    // The file's path for a name inside the folder; empty for a name that
    // would leave it.
    QString pathOf(const std::string& name) const;

    std::string m_folder;
};

// The image container as the picture loaders read it: entries by name,
// found without regard to case.
class PictureArchive {
public:
    virtual ~PictureArchive() = default;
    // Reads and unpacks every entry into memory.
    virtual void readAll() = 0;
    // The entry's bytes, empty when there is none. An entry is handed out
    // once from memory; asking again reads it from the file.
    virtual QByteArray getFile(const std::string& name) = 0;
};

class PixmapLoaderCNT : public PixmapLoaderStrategy {
public:
    // Reads the whole archive at once.
    explicit PixmapLoaderCNT(std::unique_ptr<PictureArchive> archive);
    QPixmap* createPixmap(const std::string& name) override;
    bool loadPixmap(const std::string& name, QPixmap* target) override;

    QByteArray getBufferFromArchive(const std::string& name);

private:
    std::unique_ptr<PictureArchive> m_archive;
};

// Hands the name with a suffix (".png") to the loader it wraps.
class PixmapLoaderDecoratorAddSuffix : public PixmapLoaderStrategy {
public:
    PixmapLoaderDecoratorAddSuffix(std::unique_ptr<PixmapLoaderStrategy> inner, const std::string& suffix);
    QPixmap* createPixmap(const std::string& name) override;
    bool loadPixmap(const std::string& name, QPixmap* target) override;

private:
    std::unique_ptr<PixmapLoaderStrategy> m_inner;
    std::string m_suffix;
};
