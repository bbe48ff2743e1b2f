#include "skin/controls/VxRadioBox.h"

#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxElementRegistry.h"
#include "skin/core/VxValueParsers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kKindName[] = "radio";

// The mark is 12 x 12 logical pixels at the left edge, centred vertically (and the
// element at least as high); the text starts 14 logical pixels in.
constexpr int kMarkSize = 12;
constexpr int kTextIndent = 14;

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxRadioBox)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_NCCALCSIZE, OnCalcSize)
    ELEMENT_MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

CVxRadioBox::~CVxRadioBox()
{
    LeaveGroup();
}

const char* CVxRadioBox::GetObjectClass() const
{
    return kKindName;
}

bool CVxRadioBox::Load(const TiXmlElement& element)
{
    if (!CVxWindow::Load(element))
        return false;
    // Loaded again (perhaps under another name): out of the earlier group first.
    LeaveGroup();
    m_joined = VxElementRegistry::Instance().JoinRadioGroup(m_group, GetHandle());
    m_joinedGroup = m_group;
    return m_joined;
}

HRESULT CVxRadioBox::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;
    if (name == "check") {
        m_check = ParseDecimal(value.c_str());
        return S_FALSE;
    }
    if (name == "group") {
        m_group = value;
        return S_FALSE;
    }
    return E_FAIL;
}

bool CVxRadioBox::NeedRedrawWhenStateChange()
{
    return true;
}

void CVxRadioBox::LeaveGroup()
{
    if (!m_joined)
        return;
    VxElementRegistry::Instance().LeaveRadioGroup(m_joinedGroup, GetHandle());
    m_joined = false;
}

LRESULT CVxRadioBox::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    const RECT& rect = GetRect();
    const int markSize = GetScale().Px(kMarkSize);
    const int top = rect.top + (VxRectHeight(rect) - markSize) / 2;
    const RECT mark = {rect.left, top, rect.left + markSize, top + markSize};
    m_mark.Draw(dc, mark, GetState());

    // One line, centred vertically instead of bottom-aligned, kept in the style.
    UINT& textmode = MutableStyle().textmode;
    textmode = (textmode & ~DT_BOTTOM) | DT_SINGLELINE | DT_VCENTER;
    VxDrawTextBesideMark(*this, dc, GetScale().Px(kTextIndent), textmode);
    return 0;
}

LRESULT CVxRadioBox::OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxWindow::OnCalcSize(uMsg, wParam, lParam, bHandled);
    SIZE& size = *reinterpret_cast<SIZE*>(lParam);
    size.cx = VxClampCoordinate(static_cast<long long>(size.cx) + GetScale().Px(kTextIndent));
    size.cy = std::max<LONG>(size.cy, GetScale().Px(kMarkSize));
    return 0;
}

// Checks this radio box and clears the others of its group; those that were
// checked are repainted by their own hosts.
LRESULT CVxRadioBox::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    VxElementRegistry& registry = VxElementRegistry::Instance();
    const std::string& group = m_joined ? m_joinedGroup : m_group;
    for (const VxElementHandle cleared : registry.CheckInRadioGroup(group, GetHandle()))
        if (CVxWindow* other = registry.GetElement(cleared))
            other->NotifyInvalidateRect(other->GetRect());
    return 0;
}

VxElementRole CVxRadioBox::GetRole() const
{
    return VxElementRole::RadioButton;
}
