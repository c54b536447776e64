/*
 * Creates a uniquely named folder under the system temporary folder with mkdtemp, where tests
 * write files. The destructor deletes the whole tree. readFile reads any file back as raw bytes.
 */
#include "testkit/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testkit {

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "jvxtest-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so tmpl holds the real name afterwards;
    // on failure the constructor throws and no object exists.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir() {
    // The error_code overloads keep the destructor from throwing, whatever the permission change
    // or removal reports.
    std::error_code ec;
    // Tests may leave read-only files behind; make them removable first.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string TempDir::file(const std::string& name) const { return m_path + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    const std::string p = file(name);
    // Parent folders are made first, so names such as "sub/a.bin" work.
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    // The stream is checked after writing, so both a file that cannot be opened and a failed write
    // throw.
    if (!out) throw std::runtime_error("cannot write " + p);
    return p;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened gives no characters, so the result is empty.
    s << in.rdbuf();
    return s.str();
}

}  // namespace testkit
