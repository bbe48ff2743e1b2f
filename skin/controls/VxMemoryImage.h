#pragma once

#include "skin/core/VxWindow.h"

namespace Gdiplus {
class GpImage;
}

// "memimage": a picture that the owner holds in memory, stretched over the
// element's rectangle. The owner passes the address of the GDI+ image (the
// flat API's GpImage) at run time ("mempointer"), keeps the image alive while
// the element may paint, and sets the address to 0 before it disposes of it.
class CVxMemoryImage : public CVxWindow
{
public:
    const char* GetObjectClass() const override;
    VxElementRole GetRole() const override;
    // "mempointer" (the image's address in decimal, 0 for none), after the
    // element's own attributes. Only at run time: an address in a layout
    // document cannot name a live image and is refused.
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    BOOL ProcessElementMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    // Not owned; null when the element has no picture.
    Gdiplus::GpImage* GetImage() const { return m_image; }

protected:
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    Gdiplus::GpImage* m_image = nullptr;
};
