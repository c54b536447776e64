/*
 * Resolves picture names to pixmaps that the manager owns for its whole life. getPixmap looks in
 * the cache first, then asks each loader in list order, and caches the first hit, or an empty
 * pixmap on a miss. The constructor fixes the loader order, with the folder's PNG loader before
 * the container loader, and points the info file into the picture folder for the info getters.
 * Cache keys are string_views into m_names, a deque whose push_back leaves earlier strings in
 * place, so every key stays valid while the manager lives.
 */
#include "app/QtExtensions/PixmapManager.h"

#include "app/QtExtensions/PictureContainer.h"
#include "app/QtExtensions/PixmapLoaderStrategy.h"
#include "base/ApplicationInfo.h"
#include "base/FilePath.h"

#include <QPixmap>

const char* const cPictureBasePath = "media/";

namespace {

const char* const kContainerName = "images_mac.cnt";
const char* const kInfoFileName = "images.ini";
const char* const kPictureSuffix = ".png";
const char* const kAliasKey = "pic";

}  // namespace

PixmapManager* PixmapManager::theInstance() {
    // Built on the first call and destroyed at program exit; PictureContainer::open serves as the
    // opener.
    static PixmapManager instance(cApplicationInfo::theInstance().getAppDir(), &PictureContainer::open);
    return &instance;
}

PixmapManager::PixmapManager(const std::string& appDir, const ArchiveOpener& openArchive)
    : m_pictureFolder(appDir + cPictureBasePath) {
    addStrategy(new PixmapLoaderDecoratorAddSuffix(std::make_unique<PixmapLoaderFile>(m_pictureFolder), kPictureSuffix),
                false);
    FilePath container(m_pictureFolder);
    container.setName(kContainerName);
    // Without an opener or a container file only the folder loader exists; an opener that returns
    // null adds nothing either.
    if (openArchive && container.exists()) {
        if (std::unique_ptr<PictureArchive> archive = openArchive(container.asString()))
            addStrategy(new PixmapLoaderDecoratorAddSuffix(std::make_unique<PixmapLoaderCNT>(std::move(archive)),
                                                           kPictureSuffix),
                        false);
    }
    // Needs m_pictureFolder, which the initializer list sets: the info file is appDir +
    // "media/images.ini".
    setInfoFile(kInfoFileName);
}

// The loaders go first: the container loader closes its archive.
PixmapManager::~PixmapManager() {
    m_loaders.clear();
    m_cache.clear();
}

QPixmap* PixmapManager::cached(std::string_view name) const {
    const auto found = m_cache.find(name);
    return found == m_cache.end() ? nullptr : found->second.get();
}

QPixmap* PixmapManager::getPixmap(const char* name) {
    // A null name is looked up as the empty name and cached like any other; a cache hit needs no
    // std::string.
    const std::string_view key = name ? name : "";
    if (QPixmap* pixmap = cached(key)) return pixmap;
    return getPixmap(std::string(key));
}

QPixmap* PixmapManager::getPixmap(const std::string& name) {
    if (QPixmap* pixmap = cached(name)) return pixmap;

    std::unique_ptr<QPixmap> found;
    for (const auto& loader : m_loaders) {
        // Each loader answers with a new pixmap or null; the first non-null answer ends the loop,
        // so later loaders never see the name.
        found.reset(loader->createPixmap(name));
        if (found) break;
    }
    // A miss is remembered too: the loaders are not asked again.
    if (!found) found = std::make_unique<QPixmap>();
    QPixmap* pixmap = found.get();
    // The raw pointer is taken before release, which hands ownership to the cache.
    addPixmapToCache(name, found.release());
    return pixmap;
}

QPixmap* PixmapManager::getPixmapFromCache(const std::string& name) const { return cached(name); }

void PixmapManager::addPixmapToCache(const std::string& name, QPixmap* pixmap) {
    const auto found = m_cache.find(name);
    if (found != m_cache.end()) {
        // Adding the same pointer again changes nothing; another pointer deletes the old picture,
        // so pointers handed out earlier for that name no longer point to a live picture.
        if (found->second.get() != pixmap) found->second.reset(pixmap);
        return;
    }
    // The name is stored in m_names first, so the map's key views that stored copy and not the
    // caller's string.
    m_names.push_back(name);
    m_cache.emplace(m_names.back(), pixmap);
}

void PixmapManager::addStrategy(PixmapLoaderStrategy* strategy, bool atFront) {
    if (!strategy) return;
    if (atFront)
        m_loaders.emplace_front(strategy);
    else
        m_loaders.emplace_back(strategy);
}

void PixmapManager::setInfoFile(const std::string& fileName) { m_infoFile.SetPath(m_pictureFolder + fileName); }

int PixmapManager::getInfoInt(const std::string& section, const std::string& key, int defaultValue) const {
    return m_infoFile.GetInt(section.c_str(), key.c_str(), defaultValue);
}

std::string PixmapManager::getInfoString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const {
    return m_infoFile.GetString(section.c_str(), key.c_str(), defaultValue.c_str());
}

std::string PixmapManager::resolvePixName(const std::string& name, const std::string& defaultName) const {
    // With no "pic" in section [Foo], ("Foo", "") gives "Foo" and ("Foo", "Bar") gives "Bar".
    return getInfoString(name, kAliasKey, defaultName.empty() ? name : defaultName);
}

std::string PixmapManager::getDefContainerName() { return kContainerName; }
