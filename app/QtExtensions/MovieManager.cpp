/*
 * Caches one QMovie per name, loaded from "<folder><name>.gif" on the first request and owned by
 * the map. Failures are cached as null too.
 */
#include "app/QtExtensions/MovieManager.h"

#include "app/QtExtensions/PixmapManager.h"
#include "services/Encoding.h"

#include <QFileInfo>
#include <QMovie>

namespace {

const char* const kMovieSuffix = ".gif";

}  // namespace

MovieManager* MovieManager::theInstance() {
    // The folder is taken from PixmapManager once, at the first call.
    static MovieManager instance(PixmapManager::theInstance()->getPictureFolder());
    return &instance;
}

MovieManager::MovieManager(const std::string& folder) : m_folder(folder) {}

MovieManager::~MovieManager() = default;

QMovie* MovieManager::getMovie(const std::string& name) {
    const auto known = m_movies.find(name);
    if (known != m_movies.end()) return known->second.get();
    std::unique_ptr<QMovie> movie;
    // A name is a file name only, never a way out of the picture folder.
    const bool plainName = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    const QString path = Encoding::toQString(m_folder + name + kMovieSuffix);
    if (plainName && QFileInfo(path).isFile() && QFileInfo(path).size() > 0) {
        movie = std::make_unique<QMovie>(path);
        // A file that Qt cannot read as an animation counts as missing.
        if (!movie->isValid()) movie.reset();
    }
    QMovie* shown = movie.get();
    // Stored even when null, so a missing name is not looked up on disk again.
    m_movies.emplace(name, std::move(movie));
    return shown;
}
