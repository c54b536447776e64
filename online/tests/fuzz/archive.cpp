// A container file read every way the program reads one: listed, read
// whole, and searched by name with and without keeping the data.

#include "online/Archive.h"
#include "testkit/ContainerWriter.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

bool readArchive(const std::uint8_t* data, std::size_t size) {
    const std::string path = testkit::fuzz::scratchFile("fuzz.cnt", data, size);
    cArchive listing(path, false);
    const std::list<std::string> names = listing.GetFilenames(true);
    cArchive all(path, false);
    all.readAll();
    cArchive searching(path, true);
    for (std::string name : names) {
        if (!name.empty() && name.back() == '*') name.pop_back();
        all.GetFile(name);
        searching.GetFile(name);
    }
    searching.GetFile("not there");
    return !names.empty();
}

std::vector<std::string> containers() {
    return {testkit::storedContainerEntry("a.png", "alpha") + testkit::bzip2ContainerEntry("b.png", "bravo bravo"),
            testkit::bzip2ContainerEntry("leer", "") + testkit::rawContainerEntry(0, 0, "", 0, 0, "").substr(0, 8),
            testkit::storedContainerEntry("x", "1") + testkit::storedContainerEntry("X", "2")};
}

}  // namespace

JVX_FUZZ_TARGET(archive, readArchive, containers)
