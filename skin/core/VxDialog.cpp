/*
 * The "dlg" element kind. When its own position changes, it passes the change to the panel
 * handling and then places every child inside its rectangle less the scaled margins.
 */
#include "skin/core/VxDialog.h"

#include "skin/core/VxElementMessageMap.h"

namespace {

constexpr char kKindName[] = "dlg";

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxDialog)
    ELEMENT_MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
    CHAIN_ELEMENT_MSG_MAP(CVxPanel)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxDialog::GetObjectClass() const
{
    return kKindName;
}

LRESULT CVxDialog::OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // Children are placed only after the panel has handled the new position, and the message
    // counts as handled.
    CVxPanel::OnWindowPosChanged(uMsg, wParam, lParam, bHandled);
    RepositionChildren();
    return 0;
}

void CVxDialog::RepositionChildren()
{
    // Children are visited in index order, each placed independently of the others.
    for (size_t i = 0; i < GetChildCount(); ++i)
        RepositionChild(GetChild(i));
}

void CVxDialog::RepositionChild(CVxWindow* child)
{
    const VxScale& scale = GetScale();
    const RECT inner =
        VxDeflateRect(GetRect(), scale.Px(GetStyle().x_margin), scale.Px(GetStyle().y_margin));
    // Each child is offered the whole inner size; only its top-left corner comes from its own
    // position, worked out at the dialog's scale.
    const POINT corner = child->GetPosition().TopLeft(inner, scale);
    WINDOWPOS pos = {};
    pos.x = corner.x;
    pos.y = corner.y;
    pos.cx = VxRectWidth(inner);
    pos.cy = VxRectHeight(inner);
    SendElementMessage(child, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}
