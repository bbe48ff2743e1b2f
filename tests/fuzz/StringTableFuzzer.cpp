// String table documents: nesting count, TinyXML's parse in UTF-8 mode, the
// table's reading of its entries and the UTF-8 conversion of their texts.
#include "skin/core/Utf8Text.h"
#include "skin/core/VxStringTable.h"
#include "skin/core/VxXmlDocument.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    const char* const text = document.c_str();

    FUZZ_CHECK(XmlNestingDepth(text, 16) <= 17);

    VxStringTable table;
    if (table.LoadTableText(text)) {
        for (uint32_t number : {0u, 1u, 2u, 100u})
            table.Get(number);
    }

    // Every byte gives at most one code unit, and never a lone surrogate or a
    // code point beyond Unicode's range.
    const std::wstring wide = WideFromUtf8(text);
    FUZZ_CHECK(wide.size() <= std::strlen(text));
    for (size_t i = 0; i < wide.size(); ++i) {
        const auto unit = static_cast<uint32_t>(wide[i]);
        FUZZ_CHECK(unit <= 0x10FFFF);
        if (sizeof(wchar_t) == 2 && unit >= 0xD800 && unit <= 0xDBFF) {
            FUZZ_CHECK(i + 1 < wide.size());
            const auto low = static_cast<uint32_t>(wide[++i]);
            FUZZ_CHECK(low >= 0xDC00 && low <= 0xDFFF);
        } else {
            FUZZ_CHECK(unit < 0xD800 || unit > 0xDFFF);
        }
    }
    return 0;
}
