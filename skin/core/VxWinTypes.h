#pragma once

// The few Win32 value types that the platform-free parts of the engine (the
// position grammar and its placement arithmetic, the value grammars) share
// with its window code. The program takes them from the Windows headers; the
// native sanitizer and fuzzing build, which has none, declares the same
// names with the same sizes and layout.

#ifdef _WIN32

#include <windows.h>

#else

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using COLORREF = DWORD;

struct POINT
{
    LONG x;
    LONG y;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return red | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}

#endif
