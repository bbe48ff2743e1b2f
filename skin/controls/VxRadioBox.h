#pragma once

#include "skin/controls/VxButtonMark.h"
#include "skin/core/VxWindow.h"

#include <string>

// "radio": a radio circle in front of the element's text. Radio boxes loaded
// with the same "group" name form one group across the whole process (all
// those without a name form the group of the empty name): a click checks the
// element and clears every other member, asking their hosts to repaint them.
class CVxRadioBox : public CVxWindow
{
public:
    CVxRadioBox() : m_mark(CVxButtonMark::kRadioBox) {}
    // Leaves the group the element joined.
    ~CVxRadioBox() override;

    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // The element's attributes, then joins the group named at that moment.
    bool Load(const TiXmlElement& element) override;
    // "check" (kept, but it does not set the checked bit) and "group" (takes
    // effect at loading), after the element's own attributes.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    // Always true: the mark follows the mouse.
    bool NeedRedrawWhenStateChange() override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    int GetCheckValue() const { return m_check; }
    const std::string& GetGroup() const { return m_group; }
    const CVxButtonMark& GetMark() const { return m_mark; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    void LeaveGroup();

    CVxButtonMark m_mark;
    int m_check = 0;
    std::string m_group;
    // The group the element is listed in, which it leaves again whatever
    // "group" says by then; none before loading.
    bool m_joined = false;
    std::string m_joinedGroup;
};
