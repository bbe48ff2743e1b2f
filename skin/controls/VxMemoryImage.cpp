/*
 * Implements the "memimage" element: at run time "mempointer" gives a GDI+ image's address as
 * decimal text, parsed into a pointer the element keeps but never owns, and paint stretches the
 * whole image over the element's rectangle through the shared VxGdiPlus helper.
 */
#include "skin/controls/VxMemoryImage.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxGdiPlus.h"
#include "skin/core/VxPosition.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr char kKindName[] = "memimage";

// Decimal digits as far as they go, as a pointer-sized address; 0 when the
// text does not start with a digit or the number does not fit an address.
std::uintptr_t ParseAddress(const char* text)
{
    constexpr std::uintptr_t kLimit = std::numeric_limits<std::uintptr_t>::max();
    std::uintptr_t value = 0;
    for (const char* digit = text; *digit >= '0' && *digit <= '9'; ++digit) {
        const auto next = static_cast<std::uintptr_t>(*digit - '0');
        // Checked before multiplying: with 32-bit addresses 4294967295 parses, while 4294967296
        // returns 0.
        if (value > (kLimit - next) / 10)
            return 0;
        value = value * 10 + next;
    }
    return value;
}

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxMemoryImage)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxMemoryImage::GetObjectClass() const
{
    return kKindName;
}

HRESULT CVxMemoryImage::SetAttribute(const std::string& name, const std::string& value,
                                     bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    // While loading, the name fails as if unknown, so an address in a layout file is never taken.
    if (name == "mempointer" && !loading) {
        // Text without leading digits gives 0, which clears the picture.
        m_image = reinterpret_cast<Gdiplus::GpImage*>(ParseAddress(value.c_str()));
        return S_OK;
    }
    return E_FAIL;
}

LRESULT CVxMemoryImage::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    if (m_image == nullptr)
        return 0;
    const VxGdiPlus& gdiPlus = VxGdiPlus::Instance();
    const SIZE size = gdiPlus.ImageSize(m_image);
    const RECT& rect = GetRect();
    // The source is the whole image at its own size.
    gdiPlus.DrawImage(reinterpret_cast<HDC>(wParam), m_image, rect.left, rect.top,
                      VxRectWidth(rect), VxRectHeight(rect), 0, 0, size.cx, size.cy);
    return 0;
}

VxElementRole CVxMemoryImage::GetRole() const
{
    return VxElementRole::Graphic;
}
