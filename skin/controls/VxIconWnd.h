#pragma once

#include "skin/core/VxWindow.h"

// "icon": an icon resource of the program ("src"), or a shared system icon
// when "oem" is set, drawn stretched to the element's rectangle. Its natural
// size is "size" logical pixels square; the icon is loaded at that size at the
// element's scale, so that the icon file's image made for it is drawn.
class CVxIconWnd : public CVxWindow
{
public:
    CVxIconWnd() = default;
    // Destroys the held icon unless it is a shared system icon.
    ~CVxIconWnd() override;

    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // The element's attributes, then the icon.
    bool Load(const TiXmlElement& element) override;
    // "src", "oem" and "size", after the element's own attributes. A new
    // "src" (or a new scale) is loaded at the next paint; "oem" and "size"
    // alone load nothing.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    HICON GetIcon() const { return m_icon; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    // Replaces the held icon by the one "src" names now, at the scaled size.
    void ReloadIcon();
    void ReleaseIcon();

    HICON m_icon = nullptr;
    // A shared system icon belongs to the system and is never destroyed.
    bool m_iconShared = false;
    int m_src = -1;
    int m_loadedSrc = -1;
    unsigned m_loadedDpi = VxScale::kBaseDpi;
    int m_size = 16;
    int m_oem = 0;
};
