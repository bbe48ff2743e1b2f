#pragma once

#include "skin/core/VxContainerWnd.h"

#include <memory>
#include <vector>

// How deep element trees may nest: an element this many levels below the
// panel at the top of a tree loads no children, and what a layout nests more
// deeply is skipped like an unknown tag. Real layouts use a handful of levels;
// the bound keeps the recursive loading, painting, hit testing and
// destruction of a hostile layout far from the end of the stack.
constexpr int kVxMaxElementDepth = 64;

// A container that owns an ordered list of children (document order): it
// creates them from its layout element by tag, paints them over its own
// background, routes hit tests and mouse moves to them and finds them by id.
// Tag "div"; layouts only ever make its derived dialog ("dlg").
class CVxPanel : public CVxContainerWnd
{
public:
    const char* GetObjectClass() const override;
    // The element's own attributes, then the children.
    bool Load(const TiXmlElement& element) override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    void SetContainer(HWND container) override;
    void SetScale(const VxScale& scale) override;
    VxElementHandle HitTest(int x, int y, bool visibleOnly) override;
    bool RedrawRegion(HDC dc, HRGN region) override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    CVxWindow* FindChildByCmdID(int id) override;

    // Replaces the children by those made from 'first' and its siblings.
    void LoadChildren(const TiXmlElement* first);
    // Shows or hides the native windows of the descendants that own one; only
    // where the descendant, this panel and its ancestors are all visible.
    void ShowAllRealWindows(bool show) override;

    size_t GetChildCount() const override { return m_children.size(); }
    CVxWindow* GetChild(size_t index) const override { return m_children[index].get(); }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnShowWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    // How many ancestors this panel has.
    int GetDepth() const;

    // Owned. WM_DESTROY destroys and deletes them in order; those still held
    // when the panel goes are deleted with it.
    std::vector<std::unique_ptr<CVxWindow>> m_children;
    int m_onlyDrawChild = 0;
};
