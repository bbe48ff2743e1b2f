#pragma once

#include "skin/core/VxSkinBase.h"

// "gradation": a two-colour gradient band from 'from' to 'to', top to bottom
// ("vert") or left to right ("horz"), 'size' pixels long when 'size' > 0, on a
// rectangle filled with 'to'.
class CVxSkinGradation : public CVxSkinBase
{
public:
    const char* GetObjectClass() const override;
    HRESULT SetAttribute(const std::string& name, const std::string& value, bool loading) override;
    using CVxSkinBase::Draw;
    void Draw(HDC dc, const RECT& rect, int state, const VxScale& scale) override;

private:
    COLORREF m_from = CLR_INVALID;
    COLORREF m_to = CLR_INVALID;
    bool m_vertical = false;
    int m_size = 0;
};
