// The plain form of the object container, and every object in it read as
// text and, where it is one, as a node value container.

#include "datamodel/model/tests/fuzz/TaxFileForgery.h"
#include "testkit/fuzz/FuzzTarget.h"

#include "datamodel/model/DMCryptedObject.h"
#include "datamodel/model/DMNodeValueContainer.h"

namespace {

bool readContainer(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    DMCryptedObjectContainer container;
    if (!container.read(in)) return false;
    for (std::size_t i = 0; i < container.count(); ++i) {
        const std::string name = container.at(i)->getName();
        std::string text;
        container.readStringFromContainer(text, name);
        DMNodeValueContainer values;
        container.readStreamableFromContainer(values, name);
    }
    return true;
}

std::vector<std::string> containers() {
    DMCryptedObjectContainer empty;
    std::ostringstream out;
    empty.write(out);
    return {taxfilefuzz::demoContainer(), out.str()};
}

}  // namespace

JVX_FUZZ_TARGET(container, readContainer, containers)
