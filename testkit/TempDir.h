#pragma once
// A fresh folder below the system's temporary folder, removed with
// everything in it when the object goes out of scope.

#include <string>

namespace testkit {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing separator (UTF-8, plain ASCII here).
    const std::string& path() const { return m_path; }
    // path() + "/" + name.
    std::string file(const std::string& name) const;
    // Writes `bytes` to path()/name (creating sub folders) and returns the path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

// The whole content of a file, or "" when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace testkit
