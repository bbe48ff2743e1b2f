// The value grammars of tables and layouts: hexadecimal numbers (text modes,
// font codes), colours and decimal numbers, each against a plain reading of
// its rule, and the look a font code asks for.
#include "skin/core/VxFontCode.h"
#include "skin/core/VxValueParsers.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const size_t limit = input.Take<uint8_t>();
    const std::string text = input.RestAsText();
    const char* const value = text.c_str();
    const size_t length = std::strlen(value);

    // All or nothing, over the whole text or the first 'limit' characters.
    const size_t read = std::min(limit, length);
    const bool allHex = std::all_of(value, value + read, [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
    const DWORD hex = ParseHex(value, limit);
    if (!allHex)
        FUZZ_CHECK(hex == 0);
    if (allHex && read > 0 && read <= 8)
        FUZZ_CHECK(hex == std::strtoul(std::string(value, read).c_str(), nullptr, 16));
    FUZZ_CHECK(ParseHex(value) == ParseHex(value, length));

    const VxFontLook look = VxFontLookOf(static_cast<WORD>(hex));
    FUZZ_CHECK(look.growth >= -128 && look.growth <= 127);

    const COLORREF color = ParseColor(value);
    FUZZ_CHECK(color != CLR_INVALID && color <= 0x00FFFFFF);

    // Decimal: the C library's reading, saturated to int, for texts that do
    // not begin with what it would skip.
    const int decimal = ParseDecimal(value);
    if (!std::isspace(static_cast<unsigned char>(value[0]))) {
        errno = 0;
        const long long reference = std::strtoll(value, nullptr, 10);
        FUZZ_CHECK(decimal == static_cast<int>(std::clamp<long long>(reference, INT_MIN, INT_MAX)));
    }
    return 0;
}
