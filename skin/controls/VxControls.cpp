/*
 * Fills the element factory's table: each layout tag is paired with MakeElement for its control
 * class, and the loop hands every pair to SetElementMaker in table order, so a layout element with
 * that tag is created as that class.
 */
#include "skin/controls/VxControls.h"

#include "skin/controls/VxButton.h"
#include "skin/controls/VxCheckBox.h"
#include "skin/controls/VxIconWnd.h"
#include "skin/controls/VxImageBtnWnd.h"
#include "skin/controls/VxImageWnd.h"
#include "skin/controls/VxLine.h"
#include "skin/controls/VxLink.h"
#include "skin/controls/VxMemoryImage.h"
#include "skin/controls/VxProgress.h"
#include "skin/controls/VxRadioBox.h"
#include "skin/controls/VxRealWnd.h"
#include "skin/controls/VxRichText.h"
#include "skin/controls/VxStatic.h"
#include "skin/controls/VxTabCtrl.h"
#include "skin/core/VxElementFactory.h"
#include "skin/core/VxSkinButton.h"

void VxRegisterControls()
{
    const struct
    {
        const char* tag;
        // A MakeElement instantiation, one for each class.
        VxElementMaker make;
    } controls[] = {
        // clang-format off
        {"text",         &MakeElement<CVxStatic>},
        {kVxButtonKind,  &MakeElement<CVxButton>},
        {"img",          &MakeElement<CVxImageWnd>},
        {"progress",     &MakeElement<CVxProgress>},
        {"imgbtn",       &MakeElement<CVxImageBtnWnd>},
        {"realwnd",      &MakeElement<CVxRealWnd>},
        {"hr",           &MakeElement<CVxLine>},
        {"check",        &MakeElement<CVxCheckBox>},
        {"icon",         &MakeElement<CVxIconWnd>},
        {"tabctrl",      &MakeElement<CVxTabCtrl>},
        {"radio",        &MakeElement<CVxRadioBox>},
        {"richtext",     &MakeElement<CVxRichText>},
        {"link",         &MakeElement<CVxLink>},
        {"memimage",     &MakeElement<CVxMemoryImage>},
        // clang-format on
    };
    // The button's tag comes from kVxButtonKind, so it follows that constant rather than a literal
    // here.
    for (const auto& control : controls)
        SetElementMaker(control.tag, control.make);
}
