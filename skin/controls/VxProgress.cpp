#include "skin/controls/VxProgress.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/VxElementMessageMap.h"
#include "skin/core/VxPosition.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxValueParsers.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr char kKindName[] = "progress";

constexpr COLORREF kFrameColor = RGB(112, 112, 112);
constexpr COLORREF kBarColor = RGB(66, 97, 144);
constexpr COLORREF kPercentOnBarColor = RGB(255, 255, 255);
// Lengths in logical pixels. The frame of the plain background is one pixel
// wide, with a corner ellipse of 2; the bar lies 2 inside the element's
// rectangle.
constexpr int kFrameWidth = 1;
constexpr int kCornerSize = 2;
constexpr int kBarInset = 2;
// Centred on one line.
constexpr UINT kPercentFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The marquee block grows by one step per paint to its full width, then moves
// by one step per paint (logical pixels).
constexpr int kMarqueeStep = 10;
constexpr int kMarqueeWidth = 30;

// "%d%%" of the fraction in hundredths, truncated.
std::wstring PercentText(double fraction)
{
    return std::to_wstring(static_cast<int>(fraction * 100)) + L"%";
}

// Fills a rectangle with a colour; an empty or inverted one fills nothing.
void FillWithColor(HDC dc, const RECT& rect, COLORREF color)
{
    if (::IsRectEmpty(&rect))
        return;
    const GdiObject<HBRUSH> brush(::CreateSolidBrush(color));
    ::FillRect(dc, &rect, brush.get());
}

// The DC's clipping, put back as it was (none when it had none) when the
// object goes out of scope.
class SavedClipping
{
public:
    explicit SavedClipping(HDC dc) : m_dc(dc), m_region(::CreateRectRgn(0, 0, 0, 0))
    {
        m_hadClipping = m_region && ::GetClipRgn(dc, m_region.get()) == 1;
    }
    ~SavedClipping() { ::SelectClipRgn(m_dc, m_hadClipping ? m_region.get() : nullptr); }
    SavedClipping(const SavedClipping&) = delete;
    SavedClipping& operator=(const SavedClipping&) = delete;

private:
    HDC m_dc;
    GdiObject<HRGN> m_region;
    bool m_hadClipping = false;
};

} // namespace

// clang-format off
BEGIN_ELEMENT_MSG_MAP(CVxProgress)
    ELEMENT_MESSAGE_HANDLER(WM_PAINT, OnPaint)
    ELEMENT_MESSAGE_HANDLER(WM_NCCALCSIZE, OnCalcSize)
    CHAIN_ELEMENT_MSG_MAP(CVxWindow)
END_ELEMENT_MSG_MAP()
// clang-format on

const char* CVxProgress::GetObjectClass() const
{
    return kKindName;
}

HRESULT CVxProgress::SetAttribute(const std::string& name, const std::string& value, bool loading)
{
    const HRESULT inherited = CVxWindow::SetAttribute(name, value, loading);
    if (SUCCEEDED(inherited))
        return inherited;

    if (name == "bgskin") {
        m_bgSkin = VxSkinPool::Instance().Get(value);
        return S_OK;
    }
    if (name == "posskin") {
        m_posSkin = VxSkinPool::Instance().Get(value);
        return S_OK;
    }
    const int number = ParseDecimal(value.c_str());
    if (name == "min")
        m_min = static_cast<UINT32>(number);
    else if (name == "max")
        m_max = static_cast<UINT32>(number);
    else if (name == "value")
        m_value = static_cast<UINT32>(number);
    else if (name == "showpercent")
        m_showPercent = number;
    else if (name == "progressbar")
        m_marquee = number;
    else
        return E_FAIL;
    return S_FALSE;
}

double CVxProgress::Fraction()
{
    if (m_max == m_min)
        return 0.0;
    if (m_max < m_min)
        std::swap(m_min, m_max);
    if (m_value < m_min)
        m_value = m_min;
    if (m_value > m_max)
        m_value = m_max;
    return static_cast<double>(m_value - m_min) / static_cast<double>(m_max - m_min);
}

void CVxProgress::AdvanceMarquee()
{
    const RECT& rect = GetRect();
    const VxScale& scale = GetScale();
    const int inset = scale.Px(kBarInset);
    const int step = scale.Px(kMarqueeStep);
    const int width = scale.Px(kMarqueeWidth);
    const auto restart = [&] {
        m_block = VxDeflateRect(rect, inset, inset);
        m_block.right = m_block.left;
    };
    if (m_marqueeFirst) {
        m_marqueeFirst = 0;
        restart();
        m_marqueeOrigin = m_block.left;
    }

    if (m_block.right <= m_marqueeOrigin + width) {
        m_block.right += step;
    } else if (m_block.right > width && m_block.right <= rect.right) {
        m_block.left += step;
        m_block.right += step;
    } else if (m_block.right >= rect.right) {
        m_block.left += step;
        m_block.right = rect.right;
        if (m_block.left >= rect.right)
            restart();
    }
}

void CVxProgress::DrawTrack(HDC dc)
{
    const RECT& rect = GetRect();
    const VxScale& scale = GetScale();
    if (m_bgSkin != nullptr) {
        m_bgSkin->Draw(dc, rect, 0, scale);
        return;
    }
    // A wider frame is drawn as rings one pixel wide, each filling what lies
    // inside it.
    const int corner = scale.Px(kCornerSize);
    for (int ring = 0; ring < scale.Px(kFrameWidth); ++ring) {
        const RECT frame = VxDeflateRect(rect, ring, ring);
        ::RoundRect(dc, frame.left, frame.top, frame.right, frame.bottom, corner, corner);
    }
}

RECT CVxProgress::DrawBar(HDC dc, double fraction)
{
    const RECT& rect = GetRect();
    const VxScale& scale = GetScale();
    const int barInset = scale.Px(kBarInset);
    if (m_marquee) {
        AdvanceMarquee();
        FillWithColor(dc, m_block, kBarColor);
        return rect;
    }

    RECT bar = {};
    if (m_posSkin != nullptr) {
        // A skin height from the table may be anything up to INT_MIN.
        const long long inset =
            (static_cast<long long>(VxRectHeight(rect)) - scale.Px(m_posSkin->GetSkinSize().cy)) /
            2;
        bar = VxDeflateRect(rect, barInset, VxClampCoordinate(inset));
    } else {
        bar = VxDeflateRect(rect, barInset, barInset);
    }
    bar.right = VxClampCoordinate(bar.left + static_cast<long long>(VxRectWidth(bar) * fraction));
    if (m_posSkin != nullptr)
        m_posSkin->Draw(dc, bar, 0, scale);
    else
        FillWithColor(dc, bar, kBarColor);
    return bar;
}

LRESULT CVxProgress::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    const RECT& rect = GetRect();
    // Everything stays inside the element, which is all the host repaints
    // for it: the moving block runs past the right edge, a bar narrower
    // than its insets is inverted, a filled part's skin may be higher than
    // the element.
    const SavedClipping elementClipping(dc);
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    VxPaintState state;
    BeforePaint(dc, state);

    const GdiObject<HPEN> framePen(::CreatePen(PS_SOLID, 1, kFrameColor));
    RECT bar = {};
    double fraction = 0.0;
    {
        const SelectedObject pen(dc, framePen.get());
        DrawTrack(dc);
        fraction = Fraction();
        if (m_showPercent) {
            RECT textRect = rect;
            ::DrawTextW(dc, PercentText(fraction).c_str(), -1, &textRect, kPercentFormat);
        }
        bar = DrawBar(dc, fraction);
    }

    if (m_showPercent && !::IsRectEmpty(&bar)) {
        const COLORREF background = GetStyle().crbg;
        const ScopedTextColor color(dc,
                                    background != CLR_INVALID ? background : kPercentOnBarColor);
        const SavedClipping clipping(dc);
        ::IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
        RECT textRect = rect;
        ::DrawTextW(dc, PercentText(fraction).c_str(), -1, &textRect, kPercentFormat);
    }
    AfterPaint(dc, state);
    return 0;
}

// The text size, with the background skin's height at the element's scale
// when there is that skin.
LRESULT CVxProgress::OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    CVxWindow::OnCalcSize(uMsg, wParam, lParam, bHandled);
    if (m_bgSkin != nullptr)
        reinterpret_cast<SIZE*>(lParam)->cy = GetScale().Px(m_bgSkin->GetSkinSize().cy);
    return 0;
}

VxElementRole CVxProgress::GetRole() const
{
    return VxElementRole::ProgressBar;
}
