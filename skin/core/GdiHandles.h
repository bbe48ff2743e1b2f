#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owns a GDI object (font, bitmap, pen, brush) and deletes it when it goes out of scope.
struct GdiObjectDeleter
{
    void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
};

template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

// A memory device context compatible with another one (the screen when none is
// given), deleted when it goes out of scope.
class MemoryDC
{
public:
    explicit MemoryDC(HDC compatibleWith = nullptr) : m_dc(::CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDC()
    {
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

// Selects a GDI object into a device context and puts the previous one back
// when it goes out of scope.
class SelectedObject
{
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ~SelectedObject()
    {
        if (IsSelected())
            ::SelectObject(m_dc, m_previous);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    bool IsSelected() const { return m_previous != nullptr && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Sets a device context's text colour and restores the previous one when it
// goes out of scope.
class ScopedTextColor
{
public:
    ScopedTextColor(HDC dc, COLORREF color) : m_dc(dc), m_previous(::SetTextColor(dc, color)) {}
    ~ScopedTextColor() { ::SetTextColor(m_dc, m_previous); }
    ScopedTextColor(const ScopedTextColor&) = delete;
    ScopedTextColor& operator=(const ScopedTextColor&) = delete;

private:
    HDC m_dc;
    COLORREF m_previous;
};

// The same for the background colour.
class ScopedBkColor
{
public:
    ScopedBkColor(HDC dc, COLORREF color) : m_dc(dc), m_previous(::SetBkColor(dc, color)) {}
    ~ScopedBkColor() { ::SetBkColor(m_dc, m_previous); }
    ScopedBkColor(const ScopedBkColor&) = delete;
    ScopedBkColor& operator=(const ScopedBkColor&) = delete;

private:
    HDC m_dc;
    COLORREF m_previous;
};
