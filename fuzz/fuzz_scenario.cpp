// Any bytes as a scenario script: a syntax error or a script, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)tv::scenario::parse(text, "fuzz.scn");
    return 0;
}
