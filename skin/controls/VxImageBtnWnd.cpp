#include "skin/controls/VxImageBtnWnd.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxSkinBase.h"

namespace {

constexpr char kKindName[] = "imgbtn";

// The images of a button strip, left to right.
constexpr int kImageNormal = 0;
constexpr int kImageHover = 1;
constexpr int kImagePressed = 2;
constexpr int kImageDisabled = 3;

// The strip's image for the element's own state bits: a disabled ancestor does
// not pick the disabled image.
int ImageForState(DWORD state)
{
    if (state & kVxStateDisabled)
        return kImageDisabled;
    if (state & kVxStatePressed)
        return kImagePressed;
    if (state & kVxStateHover)
        return kImageHover;
    return kImageNormal;
}

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxImageBtnWnd)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    CHAIN_ELEMENT_MSG_MAP(CVxImageWnd)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxImageBtnWnd::GetObjectClass() const
{
    return kKindName;
}

bool CVxImageBtnWnd::NeedRedrawWhenStateChange()
{
    return true;
}

LRESULT CVxImageBtnWnd::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    if (CVxSkinBase* skin = GetSkin())
        skin->Draw(reinterpret_cast<HDC>(wParam), GetRect(), ImageForState(GetState()), GetScale());
    return 0;
}

VxElementRole CVxImageBtnWnd::GetRole() const
{
    return GetCmdID() != 0 || !GetHref().empty() ? VxElementRole::PushButton
                                                 : VxElementRole::Graphic;
}
