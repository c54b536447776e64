/*
 * Adapts cArchive to PictureArchive, copying each requested file's bytes into a QByteArray.
 */
#include "app/QtExtensions/PictureContainer.h"

#include "online/Archive.h"

PictureContainer::PictureContainer(const std::string& path) : m_archive(std::make_unique<cArchive>(path, false)) {}

PictureContainer::~PictureContainer() = default;

void PictureContainer::readAll() { m_archive->readAll(); }

QByteArray PictureContainer::getFile(const std::string& name) {
    const cBuffer data = m_archive->GetFile(name);
    // A null buffer gives an empty array, which the loaders read as no picture.
    if (!data.GetBuffer()) return QByteArray();
    return QByteArray(data.GetBuffer(), static_cast<int>(data.GetBufferLength()));
}

std::unique_ptr<PictureArchive> PictureContainer::open(const std::string& path) {
    return std::make_unique<PictureContainer>(path);
}
