#pragma once
// The script-file kind of the script benchmarks: the base dialect under a
// magic of its own, so a benchmark script can never be mistaken for content.

#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptFileHeader.h"

namespace bench {

constexpr const char* kScriptMagic = "QMORBNCH";

class BenchScriptHeader : public DMScriptFileHeader {
public:
    const char* getMagic() const override { return kScriptMagic; }
};

class BenchScriptFactory : public DMScriptFactory {
public:
    DMScriptFileHeader* createHeader() const override { return new BenchScriptHeader; }
};

}  // namespace bench
