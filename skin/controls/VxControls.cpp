#include "skin/controls/VxControls.h"

#include "skin/controls/VxButton.h"
#include "skin/controls/VxIconWnd.h"
#include "skin/controls/VxImageBtnWnd.h"
#include "skin/controls/VxImageWnd.h"
#include "skin/controls/VxLink.h"
#include "skin/controls/VxStatic.h"
#include "skin/core/VxElementFactory.h"
#include "skin/core/VxSkinButton.h"

void VxRegisterControls()
{
    const struct
    {
        const char* tag;
        VxElementMaker make;
    } controls[] = {
        {"text", &MakeElement<CVxStatic>},  {kVxButtonKind, &MakeElement<CVxButton>},
        {"img", &MakeElement<CVxImageWnd>}, {"imgbtn", &MakeElement<CVxImageBtnWnd>},
        {"icon", &MakeElement<CVxIconWnd>}, {"link", &MakeElement<CVxLink>},
    };
    for (const auto& control : controls)
        SetElementMaker(control.tag, control.make);
}
