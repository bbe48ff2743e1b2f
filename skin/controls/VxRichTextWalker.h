#pragma once

#include "skin/core/VxScale.h"
#include "skin/core/VxStyle.h"

#include <windows.h>

#include <string>
#include <vector>

class TiXmlElement;
class TiXmlNode;

// How deep rich-text markup may nest below the "richtext" element: deeper
// elements are skipped with their content, so hostile markup cannot drive the
// recursive walk towards the end of the stack. Real markup nests a few levels.
constexpr int kVxMaxRichTextDepth = 64;

// One link of a rich text: its text, its id and where it was laid out (host
// client coordinates).
struct VxRichTextLink
{
    std::wstring text;
    int id = 0;
    RECT rect = {};
};

// Walks rich-text markup with a pen, line by line and character by
// character, inside a text area of a device context: "b", "i" and "u" add to
// the font key, "c" sets the text colour, "br" breaks the line, "a" is a link
// that is laid out whole (never broken) with the link style's font. In drawing
// mode the text runs are drawn at the pen; the links are not (their owner
// draws them from the records). Every other tag is walked like a plain group.
class VxRichTextWalker
{
public:
    // The text area, the pixels added after every run and link, the line
    // advance (both logical pixels, taken at 'scale'), the link style whose
    // font measures the links, and the scale the fonts are made for.
    VxRichTextWalker(HDC dc, const RECT& area, int spacing, int lineSpacing,
                     const VxStyle& linkStyle, const VxScale& scale = VxScale());

    // Walks 'root' with the font of 'fontKey' from 'pen' and returns where the
    // pen ends. Draws when 'draw' is set; appends a record for every link to
    // 'links' when it is given. The device context's font and text colour are
    // as they were when it returns.
    POINT Walk(const TiXmlElement& root, WORD fontKey, POINT pen, bool draw,
               std::vector<VxRichTextLink>* links);

private:
    void WalkElement(const TiXmlElement& element, WORD fontKey, int depth);
    void WalkChildren(const TiXmlElement& element, WORD fontKey, int depth);
    void LayOutLink(const TiXmlElement& link);
    void TextRun(const std::wstring& text);

    // The longest prefix of the 'length' characters at 'text' that fits
    // between the pen and the right edge of the area, with its width.
    size_t FittingPrefix(const wchar_t* text, size_t length, int& width) const;
    bool Fits(const wchar_t* text, size_t count, int& width) const;
    bool AtLineStart() const { return m_pen.x <= m_area.left; }
    void Advance(int width);
    void NewLine();

    HDC m_dc;
    RECT m_area;
    int m_spacing;
    int m_lineSpacing;
    const VxStyle& m_linkStyle;
    VxScale m_scale;
    POINT m_pen = {};
    bool m_draw = false;
    std::vector<VxRichTextLink>* m_links = nullptr;
};
