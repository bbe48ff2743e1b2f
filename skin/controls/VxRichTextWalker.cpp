#include "skin/controls/VxRichTextWalker.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/Utf8Text.h"
#include "skin/core/VxFontPool.h"
#include "skin/core/VxPosition.h"
#include "skin/core/VxValueParsers.h"

#include <tinyxml.h>

#include <climits>
#include <optional>

namespace {

// Markup tags are compared without regard to case (ASCII letters only, so the
// comparison does not depend on the thread's locale).
bool IsTag(const char* name, const char* tag)
{
    for (; *name != '\0' && *tag != '\0'; ++name, ++tag) {
        char c = *name;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *tag)
            return false;
    }
    return *name == *tag;
}

// The font key bit a tag adds, 0 for the tags that add none.
WORD FontBitOf(const char* tag)
{
    if (IsTag(tag, "b"))
        return kFontBold;
    if (IsTag(tag, "i"))
        return kFontItalic;
    if (IsTag(tag, "u"))
        return kFontUnderline;
    return 0;
}

HFONT FontOf(WORD key, const VxScale& scale)
{
    return VxFontPool::Instance().GetFont(key, scale);
}

int Sum(int a, long long b)
{
    return VxClampCoordinate(a + b);
}

} // namespace

VxRichTextWalker::VxRichTextWalker(HDC dc, const RECT& area, int spacing, int lineSpacing,
                                   const VxStyle& linkStyle, const VxScale& scale)
    : m_dc(dc), m_area(area), m_spacing(scale.Px(spacing)), m_lineSpacing(scale.Px(lineSpacing)),
      m_linkStyle(linkStyle), m_scale(scale)
{}

POINT VxRichTextWalker::Walk(const TiXmlElement& root, WORD fontKey, POINT pen, bool draw,
                             std::vector<VxRichTextLink>* links)
{
    m_pen = pen;
    m_draw = draw;
    m_links = links;
    WalkElement(root, fontKey, 0);
    return m_pen;
}

void VxRichTextWalker::WalkElement(const TiXmlElement& element, WORD fontKey, int depth)
{
    const char* tag = element.Value();
    if (IsTag(tag, "a")) {
        LayOutLink(element);
        return;
    }
    if (IsTag(tag, "br"))
        NewLine();

    std::optional<ScopedTextColor> color;
    if (IsTag(tag, "c")) {
        // Without a colour the run keeps the colour around it.
        if (const char* value = element.Attribute("color"))
            color.emplace(m_dc, ParseColor(value));
    }
    const WORD innerKey = fontKey | FontBitOf(tag);
    const SelectedObject font(m_dc, FontOf(innerKey, m_scale));
    WalkChildren(element, innerKey, depth);
}

void VxRichTextWalker::WalkChildren(const TiXmlElement& element, WORD fontKey, int depth)
{
    for (const TiXmlNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (const TiXmlElement* childElement = child->ToElement()) {
            if (depth < kVxMaxRichTextDepth)
                WalkElement(*childElement, fontKey, depth + 1);
        } else if (const TiXmlText* text = child->ToText()) {
            TextRun(WideFromUtf8(text->Value()));
        }
    }
}

void VxRichTextWalker::LayOutLink(const TiXmlElement& link)
{
    const TiXmlNode* first = link.FirstChild();
    const TiXmlText* text = first != nullptr ? first->ToText() : nullptr;
    std::wstring linkText = text != nullptr ? WideFromUtf8(text->Value()) : std::wstring();

    SIZE size = {};
    {
        const SelectedObject font(m_dc, VxFontPool::Instance().ForScale(m_linkStyle.font, m_scale));
        ::GetTextExtentPoint32W(m_dc, linkText.c_str(), static_cast<int>(linkText.size()), &size);
    }
    if (Sum(m_pen.x, size.cx) > m_area.right)
        NewLine();

    const RECT rect = {m_pen.x, m_pen.y, Sum(m_pen.x, size.cx), Sum(m_pen.y, size.cy)};
    m_pen.x = Sum(rect.right, m_spacing);
    if (m_draw && m_links != nullptr) // a link without an id has id 0
        m_links->push_back({std::move(linkText), ParseDecimal(link.Attribute("id")), rect});
}

void VxRichTextWalker::TextRun(const std::wstring& text)
{
    const wchar_t* start = text.c_str();
    size_t remaining = text.size();
    for (;;) {
        int width = 0;
        size_t count = FittingPrefix(start, remaining, width);
        // A line that cannot hold one character still takes one, so that
        // every line makes progress and the walk ends.
        if (count == 0 && remaining > 0 && AtLineStart()) {
            count = 1;
            Fits(start, count, width);
        }
        if (m_draw && count > 0)
            ::TextOutW(m_dc, m_pen.x, m_pen.y, start, static_cast<int>(count));
        if (count == remaining) {
            Advance(width);
            return;
        }
        NewLine();
        start += count;
        remaining -= count;
    }
}

size_t VxRichTextWalker::FittingPrefix(const wchar_t* text, size_t length, int& width) const
{
    // Widths grow with the prefix: find the longest fitting prefix with
    // probes that double in length and then halve the gap, so that a long
    // run costs a few short measurements per line, not one per character or
    // one of the whole rest.
    size_t fitting = 0;
    int fittingWidth = 0;
    size_t tooLong = 0; // the shortest prefix known not to fit, 0 while none is
    for (size_t probe = 1; tooLong == 0 && fitting < length; probe *= 2) {
        const size_t count = probe < length ? probe : length;
        int probeWidth = 0;
        if (Fits(text, count, probeWidth)) {
            fitting = count;
            fittingWidth = probeWidth;
        } else {
            tooLong = count;
        }
    }
    while (tooLong != 0 && tooLong - fitting > 1) {
        const size_t middle = fitting + (tooLong - fitting) / 2;
        int middleWidth = 0;
        if (Fits(text, middle, middleWidth)) {
            fitting = middle;
            fittingWidth = middleWidth;
        } else {
            tooLong = middle;
        }
    }
    width = fittingWidth;
    return fitting;
}

bool VxRichTextWalker::Fits(const wchar_t* text, size_t count, int& width) const
{
    SIZE size = {};
    if (count > 0)
        ::GetTextExtentPoint32W(m_dc, text, static_cast<int>(count > INT_MAX ? INT_MAX : count),
                                &size);
    width = VxClampCoordinate(size.cx);
    return Sum(m_pen.x, width) <= m_area.right;
}

void VxRichTextWalker::Advance(int width)
{
    m_pen.x = Sum(Sum(m_pen.x, width), m_spacing);
}

void VxRichTextWalker::NewLine()
{
    m_pen.x = m_area.left;
    m_pen.y = Sum(m_pen.y, m_lineSpacing);
}
