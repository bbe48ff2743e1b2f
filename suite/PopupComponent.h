#pragma once

#include <windows.h>
#include <unknwn.h>

// The suite's pop-up component, made through the component runtime. It shows
// one of the suite's pages and keeps the page's answer as narrow text.
//
// The IUnknown slots use the COM calling form; the page operations are
// ordinary member functions (this-call). The object carries one public flag,
// the thirteenth 32-bit word behind the interface pointer, which the caller
// sets to 1 before it shows a page.
struct IPopupComponent : public IUnknown
{
    virtual void Reserved1() = 0; // never called here
    virtual void Reserved2() = 0; // never called here
    // Shows the page and returns once it has been answered; 0 when no page was shown.
    virtual int ShowPage(LPCWSTR pageName, LPCSTR parameters) = 0;
    // Copies the answer into the buffer; capacity counts the terminating zero.
    virtual void GetResultText(LPSTR buffer, int capacity) = 0;
    // Characters in the answer, without the terminating zero.
    virtual int GetResultLength() = 0;

    DWORD m_componentState[11]; // the component's own; never touched here
    LONG m_flag;
};

inline constexpr CLSID kPopupComponentClassId = {
    0x7EB1EEFB, 0x2A59, 0x4E8E, {0xB6, 0x5E, 0xA4, 0x56, 0x6B, 0x72, 0x22, 0x80}};
inline constexpr IID kPopupComponentInterfaceId = {
    0x7CEC9C68, 0x56A2, 0x4124, {0xAE, 0xFF, 0x36, 0x3D, 0x1A, 0x30, 0x6A, 0x44}};
