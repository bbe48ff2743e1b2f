/*
 * Loads elements from layout XML and checks the result: attribute return codes and order, the
 * hidden bit, string-table tokens, automatic sizes measured from the text, size and float flags,
 * placement inside dialogs, state bits, redraw needs and message answers. Fixture tests run with
 * the test style and skin tables loaded, and Place lays a tree out by sending it
 * WM_WINDOWPOSCHANGED. Expected sizes are measured with DrawTextW in the same font, so they follow
 * the system's font metrics rather than fixed numbers.
 */
#include "skin/core/VxFontPool.h"
#include "skin/core/VxString.h"

#include "tests/skin/core/ElementTestSupport.h"
#include "tests/skin/core/RectCompare.h"

#include "skin/core/GdiHandles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The size DrawTextW gives a text in a font, single line.
SIZE TextSize(const wchar_t* text, HFONT font)
{
    // The font is selected into a memory DC only for this call; DT_CALCRECT makes DrawTextW fill
    // rect with the text's extent instead of drawing, and -1 means the text runs to its null
    // terminator.
    const MemoryDC dc;
    const SelectedObject selected(dc, font);
    RECT rect = {};
    ::DrawTextW(dc, text, -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

HFONT BaseFont()
{
    // Code 0 is the font an element measures with when no font is set.
    return VxFontPool::Instance().GetFont(0);
}

using ElementLoad = LayoutTest;

TEST_F(ElementLoad, StartsEmptyWithAFreshHandle)
{
    const CTestElement first;
    const CTestElement second;
    EXPECT_NE(first.GetHandle(), 0u);
    // Each new element registers itself, so the second takes the handle after the first.
    EXPECT_EQ(second.GetHandle(), first.GetHandle() + 1);
    EXPECT_EQ(ElementOf(first.GetHandle()), &first);
    // A fresh element has no parent, which reads as handle 0.
    EXPECT_EQ(first.GetParentHandle(), 0u);
    EXPECT_EQ(first.GetCmdID(), 0);
    EXPECT_EQ(first.GetRect(), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(first.GetState(), 0u);
    EXPECT_EQ(first.GetPosition().count, 0);
    EXPECT_FALSE(first.IsContainer());
}

TEST_F(ElementLoad, EachAttributeReportsItsCode)
{
    const struct
    {
        const char* name;
        const char* value;
        HRESULT result;
    } cases[] = {
        {"class", "linktext", S_OK},
        {"id", "12", S_FALSE},
        {"crbg", "FF0000", S_FALSE},
        {"crtext", "00FF00", S_FALSE},
        {"font", "0004", S_FALSE},
        {"href", "x", S_FALSE},
        {"tip", "y", S_FALSE},
        {"valign", "middle", S_OK},
        {"valign", "centre", E_FAIL},
        {"align", "right", S_OK},
        {"align", "Right", E_FAIL},
        {"pos", "1,2", S_FALSE},
        {"pos", "", S_FALSE},
        {"transparent", "1", S_FALSE},
        {"notify", "3", S_FALSE},
        // Read by Load itself, unknown to SetAttribute.
        {"show", "0", E_FAIL},
        {"width", "10", E_FAIL},
        {"height", "10", E_FAIL},
        {"float", "1", E_FAIL},
        {"Class", "linktext", E_FAIL},
        {"bogus", "1", E_FAIL},
    };
    // One element takes every case in turn; keyword values and attribute names are matched
    // case-sensitively, so "centre", "Right" and "Class" are refused with E_FAIL, while an empty
    // "pos" is still accepted.
    CTestElement element;
    for (const auto& c : cases)
        EXPECT_EQ(element.SetAttribute(c.name, c.value, false), c.result)
            << c.name << "=" << c.value;
}

TEST_F(ElementLoad, AttributesApplyInDocumentOrder)
{
    const auto late = LoadElement<CTestElement>(R"(<x class="linktext" crtext="00FF00"/>)");
    // Colours are written RRGGBB but stored as COLORREF, so the class's crhover FF0000 reads back
    // as 0x000000FF; the later crtext overrides the class's text colour.
    EXPECT_EQ(late->GetStyle().crtext, 0x0000FF00u);
    EXPECT_EQ(late->GetStyle().crhover, 0x000000FFu);
    EXPECT_EQ(late->GetStyle().cursor, IDC_HAND);

    // "class" copies the whole class, so it wins over what came before it.
    const auto early = LoadElement<CTestElement>(R"(<x crtext="00FF00" class="linktext"/>)");
    // The class's crtext 3064A5 comes back as 0x00A56430, replacing the earlier 00FF00, and font
    // 0002 becomes pool font 2.
    EXPECT_EQ(early->GetStyle().crtext, 0x00A56430u);
    EXPECT_EQ(early->GetStyle().font, VxFontPool::Instance().GetFont(2));

    // A class the table lacks gives the default class.
    const auto missing = LoadElement<CTestElement>(R"(<x crtext="00FF00" class="dlgtitle"/>)");
    // Even the unknown class resets the text colour set before it.
    EXPECT_EQ(missing->GetStyle().crtext, CLR_INVALID);
}

TEST_F(ElementLoad, UnknownAttributesAreSkippedAndTheRestApplies)
{
    const auto element = LoadElement<CTestElement>(
        R"(<x bogus="1" id="7" valign="diagonal" crbg="FF0000" align="center" Id="9" notify="3"
              valign2="bottom" tip="t&#233;" href="https://example.invalid/"/>)");
    // bogus, Id and valign2 are skipped and valign="diagonal" is refused, so vertical alignment
    // stays top while align="center" applies; the &#233; reference reaches the tip as the single
    // character U+00E9.
    EXPECT_EQ(element->GetCmdID(), 7);
    EXPECT_EQ(element->GetStyle().crbg, 0x000000FFu);
    EXPECT_EQ(element->GetAlign(), kVxAlignTop | kVxAlignCenter);
    EXPECT_EQ(element->GetTip(), L"t\u00e9");
    EXPECT_EQ(element->GetHref(), L"https://example.invalid/");
}

TEST_F(ElementLoad, ShowSetsOrClearsTheHiddenBit)
{
    // IsVisible(false) looks at the element alone; "0" and "no" hide it, while "1", an empty value
    // or no attribute leave it shown.
    EXPECT_FALSE(LoadElement<CTestElement>(R"(<x show="0"/>)")->IsVisible(false));
    EXPECT_FALSE(LoadElement<CTestElement>(R"(<x show="no"/>)")->IsVisible(false));
    EXPECT_TRUE(LoadElement<CTestElement>(R"(<x show="1"/>)")->IsVisible(false));
    EXPECT_TRUE(LoadElement<CTestElement>(R"(<x show=""/>)")->IsVisible(false));
    EXPECT_TRUE(LoadElement<CTestElement>(R"(<x/>)")->IsVisible(false));

    // An empty "show" leaves an element hidden before as it was.
    CTestElement element;
    // The hidden bit is set by hand before loading, so only the empty "show" could clear it.
    element.ModifyState(kVxStateHidden, 0);
    TiXmlDocument document;
    document.Parse(R"(<x show=""/>)");
    element.Load(*document.RootElement());
    EXPECT_FALSE(element.IsVisible(false));
}

TEST_F(ElementLoad, StringTokensComeFromTheStringTable)
{
    ASSERT_TRUE(VxString::Instance().LoadTableText(
        u8"<string><s id=\"41\">\u540c\u6b65</s><s id=\"42\">%str41%</s></string>"));
    // A %strN% token anywhere in the text becomes entry N of the string table.
    EXPECT_EQ(LoadElement<CTestElement>(u8"<x>[%str41%]</x>")->GetInnerText(), L"[\u540c\u6b65]");
    // A replacement is not scanned again, so entry 42 stays as the literal token text.
    EXPECT_EQ(LoadElement<CTestElement>("<x>%str42%</x>")->GetInnerText(), L"%str41%");
    // An id missing from the table removes the token, an unclosed token stays as written, and id 0
    // is kept literally.
    EXPECT_EQ(LoadElement<CTestElement>("<x>a%str43%b</x>")->GetInnerText(), L"ab");
    EXPECT_EQ(LoadElement<CTestElement>("<x>%str43</x>")->GetInnerText(), L"%str43");
    EXPECT_EQ(LoadElement<CTestElement>("<x>%str0%</x>")->GetInnerText(), L"%str0%");
    EXPECT_EQ(LoadElement<CTestElement>("<x/>")->GetInnerText(), L"");
}

TEST_F(ElementLoad, AutomaticSizeIsTheMeasuredText)
{
    const SIZE text = TextSize(L"Hello", BaseFont());
    // Guards against a font that measures as nothing, which would let the size checks below pass
    // vacuously.
    ASSERT_GT(text.cx, 0);
    const auto plain = LoadElement<CTestElement>("<x>Hello</x>");
    EXPECT_EQ(plain->GetRect(), (RECT{0, 0, text.cx, text.cy}));
    // With no width or height given, both sizes are automatic and the element flows.
    EXPECT_EQ(plain->GetPositionFlags(), kVxWidthAuto | kVxHeightAuto | kVxFlow);

    // Margins count twice; the element's own font is used.
    const auto margins = LoadElement<CTestElement>(R"(<x class="margin10">Hello</x>)");
    // margin10 puts 10 on each side, so the size grows by 20 both ways.
    EXPECT_EQ(margins->GetRect(), (RECT{0, 0, text.cx + 20, text.cy + 20}));
    const SIZE bold = TextSize(L"Hello", VxFontPool::Instance().GetFont(0x0204));
    const auto large = LoadElement<CTestElement>(R"(<x font="0204">Hello</x>)");
    EXPECT_EQ(large->GetRect(), (RECT{0, 0, bold.cx, bold.cy}));
}

TEST_F(ElementLoad, WidthHeightAndFloat)
{
    // Only lowercase "full" counts, so "Full" falls back to automatic; widths and heights of 0 or
    // less are automatic; float="1" swaps kVxFlow for kVxFloat; full sizes stay 0 until a
    // container places the element, and an overlong width is clamped to kVxCoordinateLimit.
    const SIZE text = TextSize(L"Hi", BaseFont());
    const struct
    {
        const char* xml;
        DWORD flags;
        RECT rect;
    } cases[] = {
        {R"(<x width="full" height="full">Hi</x>)",
         kVxWidthFull | kVxHeightFull | kVxFlow,
         {0, 0, 0, 0}},
        {R"(<x width="40" height="9">Hi</x>)",
         kVxWidthFixed | kVxHeightFixed | kVxFlow,
         {0, 0, 40, 9}},
        {R"(<x width="0" height="-5" float="1">Hi</x>)",
         kVxWidthAuto | kVxHeightAuto | kVxFloat,
         {0, 0, text.cx, text.cy}},
        {R"(<x width="Full" height="full" float="0">Hi</x>)",
         kVxWidthAuto | kVxHeightFull | kVxFlow,
         {0, 0, text.cx, 0}},
        {R"(<x width="30">Hi</x>)", kVxWidthFixed | kVxHeightAuto | kVxFlow, {0, 0, 30, text.cy}},
        // A position of two or four items makes both sizes automatic and
        // leaves "width", "height" and "float" unread.
        {R"(<x pos="5,6" width="40" height="9" float="1">Hi</x>)",
         kVxWidthAuto | kVxHeightAuto,
         {0, 0, 0, 0}},
        // A dropped position keeps them.
        {R"(<x pos="1,2,3" width="40" height="full">Hi</x>)",
         kVxWidthFixed | kVxHeightFull | kVxFlow,
         {0, 0, 40, 0}},
        {R"(<x width="99999999999">Hi</x>)",
         kVxWidthFixed | kVxHeightAuto | kVxFlow,
         {0, 0, kVxCoordinateLimit, text.cy}},
    };
    for (const auto& c : cases) {
        const auto element = LoadElement<CTestElement>(c.xml);
        EXPECT_EQ(element->GetPositionFlags(), c.flags) << c.xml;
        EXPECT_EQ(element->GetRect(), c.rect) << c.xml;
    }
}

TEST_F(ElementLoad, FixedAndFullSizesInAContainer)
{
    // The outer dialog spans its parent with 10 of margin; child 1 is full width with a fixed
    // height of 20, and child 2 has its pos dropped for having three items.
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0" class="margin10">
        <dlg id="1" width="full" height="20"/>
        <dlg id="2" width="0" pos="1,2,3"/>
      </dlg>)");
    Place(*dialog, 0, 0, 200, 100);
    // In a 200 x 100 box the margins leave 10 to 190 across, and the height of 20 from top 10 ends
    // at 30.
    EXPECT_EQ(dialog->FindChildByCmdID(1)->GetRect(), (RECT{10, 10, 190, 30}));
    // Automatic: the empty text of a dlg measures as nothing wide.
    EXPECT_EQ(dialog->FindChildByCmdID(2)->GetRect().left, 10);
    EXPECT_EQ(dialog->FindChildByCmdID(2)->GetRect().right, 10);
}

TEST_F(ElementLoad, SetInnerTextMeasuresAutomaticSizesAgain)
{
    const SIZE shortText = TextSize(L"a", BaseFont());
    const SIZE longText = TextSize(L"a much longer text", BaseFont());
    // Child 1 has a two-item pos, fixing its corner only; child 2 has four items, with -0 reaching
    // the container's right and bottom; child 3 has a fixed size.
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0"><dlg id="1" pos="20,30"/>
        <dlg id="2" pos="20,30,-0,-0"/><dlg id="3" width="50" height="7"/></dlg>)");
    Place(*dialog, 0, 0, 300, 100);

    CVxWindow* cornered = dialog->FindChildByCmdID(1);
    cornered->SetInnerText(L"a");
    EXPECT_EQ(cornered->GetRect(), (RECT{20, 30, 20 + shortText.cx, 30 + shortText.cy}));
    cornered->SetInnerText(L"a much longer text");
    EXPECT_EQ(cornered->GetRect(), (RECT{20, 30, 20 + longText.cx, 30 + longText.cy}));
    EXPECT_EQ(cornered->GetInnerText(), L"a much longer text");

    // Spanned and fixed elements keep their rectangles.
    CVxWindow* spanned = dialog->FindChildByCmdID(2);
    spanned->SetInnerText(L"a much longer text");
    // The -0 edges end at the container's 300 x 100.
    EXPECT_EQ(spanned->GetRect(), (RECT{20, 30, 300, 100}));
    CVxWindow* fixed = dialog->FindChildByCmdID(3);
    fixed->SetInnerText(L"a much longer text");
    // The fixed size of 50 x 7 stays, at the origin.
    EXPECT_EQ(fixed->GetRect(), (RECT{0, 0, 50, 7}));
}

TEST_F(ElementLoad, WordBreakMeasuresWithinTheOfferedWidth)
{
    const auto dialog = LoadElement(
        R"(<dlg pos="0,0,-0,-0"><dlg id="1" class="wrapping" width="full" pos="1,2,3"/></dlg>)");
    Place(*dialog, 0, 0, 60, 500);
    CVxWindow* text = dialog->FindChildByCmdID(1);
    text->SetInnerText(L"one two three four five six seven eight nine ten");
    const SIZE line = TextSize(L"one", BaseFont());
    // Placed again after the text changes; the element is then 60 wide, and ten words in that
    // width take at least three lines.
    Place(*dialog, 0, 0, 60, 500);
    EXPECT_EQ(text->GetRect().right, 60);
    EXPECT_GE(text->GetRect().bottom, 3 * line.cy);
}

TEST_F(ElementLoad, RunTimePositionPlacesTheElementAgain)
{
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0"><dlg id="1" pos="5,5,10,10"/></dlg>)");
    Place(*dialog, 0, 0, 200, 100);
    CVxWindow* child = dialog->FindChildByCmdID(1);
    EXPECT_EQ(child->GetRect(), (RECT{5, 5, 10, 10}));

    // At run time the position applies at once: negative offsets count from the right and bottom,
    // so -50,-40 in a 200 x 100 parent gives left 150 and top 60, and -0 reaches 200 and 100.
    EXPECT_EQ(child->SetAttribute("pos", "-50,-40,-0,-0", false), S_FALSE);
    EXPECT_EQ(child->GetRect(), (RECT{150, 60, 200, 100}));
    EXPECT_EQ(child->SetPosition("", false), S_FALSE);
    EXPECT_EQ(child->GetRect(), (RECT{150, 60, 200, 100}));
    // While loading, the container is not asked.
    EXPECT_EQ(child->SetPosition("0,0,1,1", true), S_OK);
    EXPECT_EQ(child->GetRect(), (RECT{150, 60, 200, 100}));
}

TEST_F(ElementLoad, StateVisibilityAndDisabledAncestors)
{
    const auto dialog = LoadElement(R"(<dlg><dlg id="1"><dlg id="2"/></dlg></dlg>)");
    CVxWindow* middle = dialog->FindChildByCmdID(1);
    CVxWindow* inner = dialog->FindChildByCmdID(2);

    // ModifyState adds the first mask, removes the second and returns the state from before, so
    // the first call returns 0.
    EXPECT_EQ(middle->ModifyState(kVxStateHover | kVxStatePressed, 0), 0u);
    EXPECT_EQ(middle->ModifyState(kVxStateDisabled, kVxStateHover),
              kVxStateHover | kVxStatePressed);
    EXPECT_EQ(middle->GetState(), kVxStatePressed | kVxStateDisabled);
    // IsDisabled(true) counts ancestors, so the disabled middle element disables inner only then.
    EXPECT_TRUE(inner->IsDisabled(true));
    EXPECT_FALSE(inner->IsDisabled(false));

    // Hiding the root hides inner only when ancestors are counted.
    SendElementMessage(dialog.get(), WM_SHOWWINDOW, FALSE, 0);
    EXPECT_FALSE(inner->IsVisible(true));
    EXPECT_TRUE(inner->IsVisible(false));
    SendElementMessage(dialog.get(), WM_SHOWWINDOW, TRUE, 0);
    EXPECT_TRUE(inner->IsVisible(true));
}

TEST_F(ElementLoad, RedrawNeedDependsOnHoverLooks)
{
    // Classes with hover colours or a hover font need a repaint on state change; framed has none.
    EXPECT_TRUE(LoadElement<CTestElement>(R"(<x class="linktext"/>)")->NeedRedrawWhenStateChange());
    EXPECT_TRUE(LoadElement<CTestElement>(R"(<x class="hoverbg"/>)")->NeedRedrawWhenStateChange());
    EXPECT_FALSE(LoadElement<CTestElement>(R"(<x class="framed"/>)")->NeedRedrawWhenStateChange());
    // A skin that draws every state alike needs no repaint; a strip of state
    // images does; a missing skin counts as none.
    EXPECT_FALSE(LoadElement<CTestElement>(R"(<x class="skinned"/>)")->NeedRedrawWhenStateChange());
    EXPECT_TRUE(LoadElement<CTestElement>(R"(<x class="stripped"/>)")->NeedRedrawWhenStateChange());
    EXPECT_FALSE(
        LoadElement<CTestElement>(R"(<x class="missingskin"/>)")->NeedRedrawWhenStateChange());
}

TEST_F(ElementLoad, ElementMessagesAnswerAsTheMapSays)
{
    CTestElement element;
    // WM_CREATE is answered with 1, other messages and a null element with 0.
    EXPECT_EQ(SendElementMessage(&element, WM_CREATE, 0, 0), 1);
    EXPECT_EQ(SendElementMessage(&element, WM_DESTROY, 0, 0), 0);
    EXPECT_EQ(SendElementMessage(&element, WM_USER, 0, 0), 0);
    EXPECT_EQ(SendElementMessage(nullptr, WM_CREATE, 0, 0), 0);
    LRESULT result = 5;
    // ProcessElementMessage returns whether the message is in the map, and for WM_CREATE writes
    // the answer 1 to result.
    EXPECT_FALSE(element.ProcessElementMessage(WM_USER, 0, 0, result));
    EXPECT_TRUE(element.ProcessElementMessage(WM_CREATE, 0, 0, result));
    EXPECT_EQ(result, 1);
}

TEST_F(ElementLoad, EnormousTexts)
{
    std::string xml = "<x>";
    // Each of the 200000 pieces becomes "w!", giving 400000 characters.
    for (int i = 0; i < 200000; ++i)
        xml += "w%str41%";
    xml += "</x>";
    ASSERT_TRUE(VxString::Instance().LoadTableText("<string><s id=\"41\">!</s></string>"));
    const auto element = LoadElement<CTestElement>(xml.c_str());
    EXPECT_EQ(element->GetInnerText().size(), 400000u);
    EXPECT_GT(element->GetRect().right, 0);
    element->SetInnerText(L"");
    // Empty text measures as nothing wide.
    EXPECT_EQ(element->GetRect().right, 0);
}

} // namespace
