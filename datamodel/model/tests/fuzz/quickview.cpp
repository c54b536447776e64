// The plain head of a tax file as the file lists read it: the header and
// the quick-view block, found by its marker.

#include "datamodel/model/DMDataFileInfo.h"
#include "datamodel/model/DataFileHeader.h"
#include "datamodel/model/QuickViewInfo.h"
#include "testkit/democontent/DemoCase.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <sstream>

namespace {

bool readHead(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    DataFileHeader header;
    QuickViewInfo info;
    const bool read = header.read(in) && info.findInfoBlock(in) && info.read(in);
    // The start center's reader on the same bytes, item by item.
    DMDataFileInfo fileInfo;
    if (fileInfo.readFile(democontent::DemoCase::instance().write("kopf.stf", bytes).c_str())) {
        char text[64];
        int value = 0;
        for (int i = 0; i < fileInfo.getItemCount(); ++i) {
            if (fileInfo.getItemName(i, text, sizeof text) == 0) continue;
            const std::string name = text;
            fileInfo.getStringValue(name.c_str(), text, sizeof text);
            fileInfo.getIntValue(name.c_str(), value);
        }
    }
    return read;
}

std::vector<std::string> heads() {
    democontent::DemoCase& demo = democontent::DemoCase::instance();
    return {demo.savedCase(std::string()), demo.savedCase("geheim")};
}

}  // namespace

JVX_FUZZ_TARGET(quickview, readHead, heads)
