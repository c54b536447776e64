#pragma once
// Animations by name: the file "<name>.gif" of the picture folder, loaded
// on first use and kept for the run, so that every picture control of one
// name shares one animation (and its frame). A name without a non-empty
// file gives null, also on every later call.
//
// Names are Windows-1252 byte strings, compared exactly. GUI thread only.

#include <map>
#include <memory>
#include <string>

class QMovie;

class MovieManager {
public:
    // Built on first use over the picture folder of the application.
    static MovieManager* theInstance();
    // Over a folder that ends with "/".
    explicit MovieManager(const std::string& folder);
    ~MovieManager();
    MovieManager(const MovieManager&) = delete;
    MovieManager& operator=(const MovieManager&) = delete;

    // Owned by the manager; null when no animation of the name exists.
    QMovie* getMovie(const std::string& name);

private:
    std::string m_folder;
    std::map<std::string, std::unique_ptr<QMovie>> m_movies;
};
