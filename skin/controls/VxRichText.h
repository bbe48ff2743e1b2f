#pragma once

#include "skin/controls/VxRichTextWalker.h"
#include "skin/core/VxStyle.h"
#include "skin/core/VxWindow.h"

#include <memory>
#include <optional>
#include <vector>

class TiXmlElement;

// "richtext": a paragraph of mixed text written as markup inside its layout
// element - "b", "i", "u", "c color=RRGGBB", "br" and links "a id=N" - laid out
// line by line and character by character inside the element's rectangle less
// its margins, in its own default font. The style's spacing is added after
// every run and link, its line spacing is the line advance, and a text layout
// with DT_CENTER centres the (last) line. Links are drawn in the link style;
// a click on one sends VXNM_COMMAND with the link's id to the host view's
// parent, before the view's own command for the element.
class CVxRichText : public CVxWindow
{
public:
    CVxRichText();
    ~CVxRichText() override;

    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // The element base's loading, then a copy of the whole element (its
    // markup) as the content; the links are laid out again at the next paint.
    bool Load(const TiXmlElement& element) override;
    // Adds "defaultfont" (font code) and "linkclass" (style class of the links).
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    // The hand over a link, else the arrow.
    void SetCursor() override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    // The links as the latest paint laid them out, in document order.
    const std::vector<VxRichTextLink>& GetLinks() const { return m_links; }
    const TiXmlElement* GetContent() const { return m_content.get(); }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseLeave(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    void DiscardLinks();
    void DrawLinks(HDC dc) const;
    void ClearHover();
    void RepaintLink(size_t index);
    void NotifyLinkCommand(int linkId);

    std::unique_ptr<TiXmlElement> m_content;
    WORD m_defaultFont = 0;
    VxStyle m_linkStyle;
    bool m_laidOut = false;
    std::optional<size_t> m_hoverLink;
    std::optional<size_t> m_pressedLink;
    std::vector<VxRichTextLink> m_links;
};
