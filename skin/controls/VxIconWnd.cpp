/*
 * Implements the "icon" element around one icon handle. Load, and any paint that finds "src" or
 * the scale's DPI changed since the last load, call ReloadIcon, which releases the old handle and
 * loads a system icon when "oem" is non-zero, else a program icon resource at the scaled "size".
 * The shared flag decides whether ReleaseIcon destroys the handle.
 */
#include "skin/controls/VxIconWnd.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxResourceLoader.h"
#include "skin/core/VxValueParsers.h"

#include <cstring>

namespace {

constexpr char kKindName[] = "icon";

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxIconWnd)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_NCCALCSIZE, OnCalcSize)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

CVxIconWnd::~CVxIconWnd()
{
    ReleaseIcon();
}

const char* CVxIconWnd::GetObjectClass() const
{
    return kKindName;
}

bool CVxIconWnd::Load(const TiXmlElement& element)
{
    // Attributes first, so src, oem and size are set before the icon loads.
    const bool loaded = CVxWindow::Load(element);
    ReloadIcon();
    return loaded;
}

HRESULT CVxIconWnd::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    int* field = name == "src"    ? &m_src
                 : name == "oem"  ? &m_oem
                 : name == "size" ? &m_size
                                  : nullptr;
    if (field == nullptr)
        return E_FAIL;
    *field = ParseDecimal(value.c_str());
    return S_FALSE;
}

// The low 16 bits of "src" are the resource identifier.
void CVxIconWnd::ReloadIcon()
{
    ReleaseIcon();
    // E.g. src 65637 (0x10065) loads resource 101; the default -1 gives 0xFFFF.
    const LPCWSTR id = MAKEINTRESOURCEW(LOWORD(m_src));
    if (m_oem != 0) {
        // LoadIconW without a module loads at the system icon size, ignoring "size".
        m_icon = ::LoadIconW(nullptr, id);
        m_iconShared = true;
    } else {
        HMODULE module = nullptr;
        HRSRC unused = nullptr;
        // Only the module holding the resource is used from this lookup.
        VxResourceLoader::FindResource(LOWORD(m_src), nullptr, &module, &unused);
        const int side = GetScale().Px(m_size);
        m_icon = static_cast<HICON>(::LoadImageW(module, id, IMAGE_ICON, side, side, 0));
        m_iconShared = false;
    }
    // Stored even when loading failed, so a failed icon is tried again only after src or the DPI
    // changes.
    m_loadedSrc = m_src;
    m_loadedDpi = GetScale().Dpi();
}

void CVxIconWnd::ReleaseIcon()
{
    if (m_icon != nullptr && !m_iconShared)
        ::DestroyIcon(m_icon);
    m_icon = nullptr;
}

LRESULT CVxIconWnd::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    if (m_src != m_loadedSrc || GetScale().Dpi() != m_loadedDpi)
        ReloadIcon();
    // DrawIconEx takes a width or height of 0 for the icon's own size: an
    // element of no size would paint outside its rectangle.
    const RECT& rect = GetRect();
    if (m_icon != nullptr && !::IsRectEmpty(&rect)) {
        ::DrawIconEx(reinterpret_cast<HDC>(wParam), rect.left, rect.top, m_icon, VxRectWidth(rect),
                     VxRectHeight(rect), 0, nullptr, DI_NORMAL);
    }
    return 0;
}

LRESULT CVxIconWnd::OnCalcSize(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // Ignores the text: both sides are "size", clamped and then scaled.
    const int side = GetScale().Px(VxClampCoordinate(m_size));
    *reinterpret_cast<SIZE*>(lParam) = SIZE{side, side};
    return 0;
}

VxElementRole CVxIconWnd::GetRole() const
{
    return VxElementRole::Graphic;
}
