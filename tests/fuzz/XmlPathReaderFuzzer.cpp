// The pop-up component's answer document and the path the program selects in
// it: any document, any path, then the integer attributes the program reads.
#include "app/XmlPathReader.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte tells how many of the following bytes are the path.
    FuzzInput input(data, size);
    const size_t pathLength = std::min<size_t>(input.Take<uint8_t>(), input.RestSize());
    const std::string path(reinterpret_cast<const char*>(input.Rest()), pathLength);
    const std::string document(reinterpret_cast<const char*>(input.Rest() + pathLength),
                               input.RestSize() - pathLength);

    CXmlPathReader reader;
    const bool parsed = reader.Parse(document.c_str());
    const bool selected = reader.SelectPath(path.c_str());
    if (!parsed)
        FUZZ_CHECK(!selected);
    int value = -12345;
    if (!selected) {
        FUZZ_CHECK(!reader.GetIntAttribute("retvalue", value) && value == -12345);
        return 0;
    }
    reader.GetIntAttribute("retvalue", value);
    reader.GetIntAttribute("retChk", value);
    return 0;
}
