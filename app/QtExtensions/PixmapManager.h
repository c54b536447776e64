#pragma once
// The main program's one picture service: a picture by name ("Val-Fehler",
// "folder-open-small") comes from the first loader that has it, the PNG
// file in the picture folder "media/" of the application folder before the
// entry of the image container "images_mac.cnt" there, and stays cached for
// the run, a miss included: a picture added to the folder later is not
// seen. Beside the pictures, the picture info file "images.ini" maps names
// to other names (key "pic") and holds values for callers that place
// pictures themselves.
//
// Names are Windows-1252 byte strings, compared exactly ("Abc" and "abc"
// are two entries). GUI thread only.

#include "base/IniFile.h"

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class PictureArchive;
class PixmapLoaderStrategy;
class QPixmap;

extern const char* const cPictureBasePath;

class PixmapManager {
public:
    // Opens the image container at a path; null when it cannot.
    using ArchiveOpener = std::function<std::unique_ptr<PictureArchive>(const std::string& containerPath)>;

    // Built on first use over the application folder and its image
    // container.
    static PixmapManager* theInstance();

    // A manager over `appDir`'s picture folder (`appDir` ends with "/").
    // The container loader is added only when the container exists and an
    // opener is given.
    explicit PixmapManager(const std::string& appDir, const ArchiveOpener& openArchive = {});
    virtual ~PixmapManager();

    PixmapManager(const PixmapManager&) = delete;
    PixmapManager& operator=(const PixmapManager&) = delete;

    // Never null, owned by the manager for its lifetime; an empty pixmap
    // when no loader has the picture. The info file is not consulted.
    QPixmap* getPixmap(const std::string& name);
    QPixmap* getPixmap(const char* name);
    // The cached picture, or null.
    QPixmap* getPixmapFromCache(const std::string& name) const;
    // Takes ownership; replaces (and deletes) what the name held.
    void addPixmapToCache(const std::string& name, QPixmap* pixmap);
    // Takes ownership; `atFront` puts the loader before all others.
    void addStrategy(PixmapLoaderStrategy* strategy, bool atFront);
    size_t strategyCount() const { return m_loaders.size(); }

    // Points the info file at a file of the picture folder.
    void setInfoFile(const std::string& fileName);
    int getInfoInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string getInfoString(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const;
    // The "pic" of the name's section; without one the default name, or
    // the name when the default is empty.
    std::string resolvePixName(const std::string& name, const std::string& defaultName) const;

    const std::string& getPictureFolder() const { return m_pictureFolder; }
    static std::string getDefContainerName();

private:
    std::string m_pictureFolder;
    mutable cIniFile m_infoFile;
    QPixmap* cached(std::string_view name) const;

    // The names of the cache; their places never change, so the cache's
    // keys can view them and a name is looked up without a copy.
    std::deque<std::string> m_names;
    std::unordered_map<std::string_view, std::unique_ptr<QPixmap>> m_cache;
    std::list<std::unique_ptr<PixmapLoaderStrategy>> m_loaders;
};
