#pragma once

#include "skin/controls/VxTab.h"
#include "skin/core/VxContainerWnd.h"

#include <memory>
#include <vector>

class CVxSkinBase;

// "tabctrl": a strip of tab headers and, below it (or to its right), the
// selected one of its pages, the "tab" children of its layout element. A
// click on a header selects that page after asking the owner, who may refuse
// (VXNM_TAB_SELCHANGING). Headers are drawn from the header, icon and
// splitter skins, the page area from the frame skin.
class CVxTabCtrl : public CVxContainerWnd
{
public:
    // Where the headers line up ("tabalign").
    static constexpr int kAlignTop = 0;
    static constexpr int kAlignLeft = 1;

    const char* GetObjectClass() const override;
    // One stop of the keyboard, named by the selected page's title; the
    // arrow keys select the page before or after it.
    VxElementRole GetRole() const override;
    std::wstring GetAccessibleName() const override;
    // The pages, in layout order (only the selected one is visible).
    size_t GetChildCount() const override { return m_pages.size(); }
    CVxWindow* GetChild(size_t index) const override { return m_pages[index].get(); }
    // The element's own attributes, then one page for each "tab" child;
    // other children are ignored. Only the selected page is shown.
    bool Load(const TiXmlElement& element) override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    // The hand over a header, the arrow elsewhere.
    void SetCursor() override;
    void SetContainer(HWND container) override;
    void SetScale(const VxScale& scale) override;
    // Itself over the header strip, the selected page's answer in the page
    // area.
    VxElementHandle HitTest(int x, int y, bool visibleOnly) override;
    // The strip and the frame, then the selected page.
    bool RedrawRegion(HDC dc, HRGN region) override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    // The first page with the id, or the first element with it inside a page.
    CVxWindow* FindChildByCmdID(int id) override;
    // The selected page's native windows follow 'show'; all others are hidden.
    void ShowAllRealWindows(bool show) override;

    // The header rectangle of a page; false for an index that names no page.
    bool GetItemRect(int index, RECT& rect) const;
    // Asks the owner, then selects a page: hides the old page, shows and
    // places the new one and has both headers and the page area repainted.
    // True when the index is (or already was) the selection.
    bool SetCurSel(int index);

    int GetCurSel() const { return m_selection; }
    int GetHoverItem() const { return m_hover; }
    size_t GetPageCount() const { return m_pages.size(); }
    CVxTab* GetPage(size_t index) const { return m_pages[index].get(); }
    // Where the selected page lies.
    const RECT& GetPageRect() const { return m_pageRect; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseLeave(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // Left and up select the page before the selected one, right and down the
    // one after it; 1 for those keys, 0 for any other.
    LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    // The header skin's size, with the tab width and height in its place
    // where they are set.
    SIZE GetHeaderSize() const;
    // The element's rectangle less the header strip and the frame gap.
    RECT GetFrameRect() const;
    // The page at the selection; null when the selection names no page.
    CVxTab* GetSelectedPage() const;
    // The first header, other than the selected one, that holds the point;
    // -1 when none does.
    int HeaderAt(LPARAM point) const;
    // Asks the host to repaint a page's header.
    void InvalidateHeader(int index);
    // Asks the owner whether the selection may change; true when it refuses.
    bool OwnerRefuses(int index);
    void DrawSplitter(HDC dc, const RECT& header) const;
    // The icon and the title of a header, over its background.
    void DrawHeaderContent(HDC dc, const RECT& header, int index) const;

    // Owned. WM_DESTROY destroys and deletes them in order; those still held
    // when the tab control goes are deleted with it.
    std::vector<std::unique_ptr<CVxTab>> m_pages;
    int m_hover = -1;
    int m_selection = 0;
    int m_tabSpacing = 0;
    int m_tabPosition = 0;
    int m_framePosition = 0;
    int m_tabWidth = 0;
    int m_tabHeight = 0;
    // The skin pool owns the skins.
    CVxSkinBase* m_tabSkin = nullptr;
    CVxSkinBase* m_frameSkin = nullptr;
    CVxSkinBase* m_iconSkin = nullptr;
    CVxSkinBase* m_splitterSkin = nullptr;
    RECT m_pageRect = {};
    int m_iconX = 0;
    int m_iconY = 0;
    int m_textX = 0;
    int m_textY = 0;
    int m_alignment = kAlignTop;
    COLORREF m_titleColor = CLR_INVALID;
    // The font pool owns it.
    HFONT m_selectedFont = nullptr;
};
