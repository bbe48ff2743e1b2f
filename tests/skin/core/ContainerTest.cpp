/*
 * Tests the dialog container elements end to end. LoadElement builds a tree from XML through the
 * element factory, and Place lays it out. The tests then read rectangles, hit-test points, search
 * children by command id and send element messages. VxElementRegistry's count of live elements is
 * the measure of lifetime: it is checked before and after loading, destroying, reloading and
 * cutting at the depth bound. The factory tests register and unregister tag makers around the
 * calls that depend on them.
 */
#include "skin/core/VxElementFactory.h"

#include "tests/skin/core/ElementTestSupport.h"
#include "tests/skin/core/RectCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Container = LayoutTest;

// Place takes width and height: 0,25 with 490 x 272 gives a body ending at 490,297. The margin10
// class insets dialog 1 by 10 on each side. Each nested "1,1,-1,-1" then shrinks by one more, so
// dialog 4 ends at {13,38,477,284}.
TEST_F(Container, NestedDialogsShrinkByTheirPositions)
{
    const auto body = LoadElement(R"(<body pos="0,0,-0,-0" class="margin10">
        <dlg id="1" pos="0,0,-0,-0">
          <dlg id="2" pos="1,1,-1,-1">
            <dlg id="3" pos="1,1,-1,-1"><dlg id="4" pos="1,1,-1,-1"/></dlg>
          </dlg>
        </dlg>
      </body>)");
    Place(*body, 0, 25, 490, 272);
    EXPECT_EQ(body->GetRect(), (RECT{0, 25, 490, 297}));
    EXPECT_EQ(body->FindChildByCmdID(1)->GetRect(), (RECT{10, 35, 480, 287}));
    EXPECT_EQ(body->FindChildByCmdID(2)->GetRect(), (RECT{11, 36, 479, 286}));
    EXPECT_EQ(body->FindChildByCmdID(3)->GetRect(), (RECT{12, 37, 478, 285}));
    EXPECT_EQ(body->FindChildByCmdID(4)->GetRect(), (RECT{13, 38, 477, 284}));
}

TEST_F(Container, ChildrenArePlacedInsideTheRectangleLessMargins)
{
    // A leading "-" counts from the far edge, so "-100" in 200 gives 100. A leading "|" counts
    // from the centre, so "|-50" gives 50 and "|0" gives 50 in a height of 100. The framed class
    // insets its children by 3 across and 2 down. Dialog 5's bottom, 100-47 = 53, stays above its
    // top of 54 rather than being swapped.
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0">
        <dlg id="1" pos="-100,10,-20,35"/>
        <dlg id="2" pos="|-50,|0,|50,-0"/>
        <dlg id="3" class="framed" pos="0,0,-0,-0"><dlg id="4" pos="0,0,-0,-0"/></dlg>
        <dlg id="5" pos="0,-46,-0,-47"/>
      </dlg>)");
    Place(*dialog, 0, 0, 200, 100);
    EXPECT_EQ(dialog->FindChildByCmdID(1)->GetRect(), (RECT{100, 10, 180, 35}));
    EXPECT_EQ(dialog->FindChildByCmdID(2)->GetRect(), (RECT{50, 50, 150, 100}));
    EXPECT_EQ(dialog->FindChildByCmdID(4)->GetRect(), (RECT{3, 2, 197, 98}));
    EXPECT_EQ(dialog->FindChildByCmdID(5)->GetRect(), (RECT{0, 54, 200, 53}));

    // Placing the container again places the children again.
    Place(*dialog, 10, 20, 300, 200);
    // The new rectangle starts at 10,20 and is 300 wide, so "-100" gives 310-100 = 210 and top 10
    // gives 20+10 = 30.
    EXPECT_EQ(dialog->FindChildByCmdID(1)->GetRect(), (RECT{210, 30, 290, 55}));
}

TEST_F(Container, HugeNumbersInPositionsStayInRange)
{
    // Values beyond int, INT_MIN and INT_MAX are all held within ±kVxCoordinateLimit at both
    // nesting levels. The point 50,50 then hits only the outer dialog.
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0" class="margin10">
        <dlg id="1" pos="99999999999,-99999999999,|-99999999999,|99999999999">
          <dlg id="2" pos="-2147483648,2147483647,-0,-0"/>
        </dlg>
      </dlg>)");
    Place(*dialog, 0, 0, 200, 100);
    for (const int id : {1, 2}) {
        const RECT& rect = dialog->FindChildByCmdID(id)->GetRect();
        for (const LONG coordinate : {rect.left, rect.top, rect.right, rect.bottom}) {
            EXPECT_LE(coordinate, kVxCoordinateLimit);
            EXPECT_GE(coordinate, -kVxCoordinateLimit);
        }
    }
    EXPECT_EQ(dialog->HitTest(50, 50, true), dialog->GetHandle());
}

TEST_F(Container, HitTestingFindsTheDeepestElementUnderThePoint)
{
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0">
        <dlg id="1" pos="0,0,100,100"><dlg id="11" pos="10,10,20,20"/></dlg>
        <dlg id="2" pos="50,50,150,100"/>
        <dlg id="3" pos="0,0,100,100" float="1"/>
        <dlg id="4" pos="160,0,200,50" transparent="1"/>
        <dlg id="5" pos="160,50,200,100" show="0"/>
        <dlg id="6" pos="150,0,160,100" onlydrawchild="1"><dlg id="61" pos="0,0,-0,-0"/></dlg>
        <dlg id="7" pos="100,0,150,40" width="1"><dlg id="71" width="full" height="full"/></dlg>
        <dlg id="8" pos="0,-46,-0,-47"/>
      </dlg>)");
    Place(*dialog, 0, 0, 200, 100);
    // Maps a hit handle to its command id. The outer dialog has no id and reads 0, while a handle
    // naming no element (outside) reads -1.
    const auto hit = [&](int x, int y) -> int {
        const CVxWindow* element = ElementOf(dialog->HitTest(x, y, true));
        return element == nullptr ? -1 : element->GetCmdID();
    };
    EXPECT_EQ(hit(15, 15), 11);
    // Overlapping siblings: the earlier one is hit. "float" counts only without
    // a position, so id 3 flows like id 1.
    EXPECT_EQ(hit(60, 60), 1);
    EXPECT_EQ(hit(120, 60), 2);
    // Transparent and hidden children are passed over.
    EXPECT_EQ(hit(170, 10), 0);
    EXPECT_EQ(hit(170, 60), 0);
    // "onlydrawchild" answers for its children.
    EXPECT_EQ(hit(155, 50), 6);
    // Dialog 71 is "full" in both directions, so it covers dialog 7's box and is hit inside it.
    EXPECT_EQ(hit(120, 10), 71);
    // The separator whose bottom lies above its top is never hit.
    EXPECT_EQ(hit(180, 53), 0);
    // Point 180,54 also lies in dialog 5, which is hidden, so only the container answers there.
    EXPECT_EQ(hit(180, 54), 0);
    // Outside the container.
    EXPECT_EQ(hit(200, 50), -1);
    EXPECT_EQ(hit(-1, 0), -1);
}

TEST_F(Container, FloatingChildrenAreHitBeforeFlowingOnes)
{
    // Dialog 2 floats and is hit although it comes after dialog 1. Dialog 3 floats too but is
    // transparent, so it is passed over. Hiding dialog 2 with WM_SHOWWINDOW FALSE lets the flowing
    // dialog 1 answer.
    const auto dialog = LoadElement(R"(<dlg pos="0,0,-0,-0">
        <dlg id="1" width="full" height="full"/>
        <dlg id="2" width="full" height="full" float="1"/>
        <dlg id="3" width="full" height="full" float="1" transparent="1"/>
      </dlg>)");
    Place(*dialog, 0, 0, 100, 100);
    EXPECT_EQ(ElementOf(dialog->HitTest(50, 50, true))->GetCmdID(), 2);
    SendElementMessage(dialog->FindChildByCmdID(2), WM_SHOWWINDOW, FALSE, 0);
    EXPECT_EQ(ElementOf(dialog->HitTest(50, 50, true))->GetCmdID(), 1);
}

TEST_F(Container, FindChildByCmdIDPrefersDirectChildrenThenSubtreesInOrder)
{
    // Direct children are searched first, so the direct id 3 wins over the deeper one. Subtrees
    // are then searched in order, so id 5 comes from the first subtree. Id 0 matches the child
    // without an id. The dialog's own id 9 is not a match.
    const auto dialog = LoadElement(R"(<dlg id="9">
        <dlg id="1"><dlg id="5" tip="deep first"/><dlg id="3" tip="deep"/></dlg>
        <dlg id="2"><dlg id="5" tip="deep second"/></dlg>
        <dlg id="3" tip="direct"/>
        <dlg tip="no id"/>
      </dlg>)");
    EXPECT_EQ(dialog->FindChildByCmdID(3)->GetTip(), L"direct");
    EXPECT_EQ(dialog->FindChildByCmdID(5)->GetTip(), L"deep first");
    EXPECT_EQ(dialog->FindChildByCmdID(0)->GetTip(), L"no id");
    EXPECT_EQ(dialog->FindChildByCmdID(9), nullptr);
    EXPECT_EQ(dialog->FindChildByCmdID(4), nullptr);
}

TEST_F(Container, UnknownTagsAreSkippedWithTheirSubtrees)
{
    // Only "dlg" has a maker here. Tag names match case-sensitively, so "Dlg" is skipped. An
    // unknown tag drops everything inside it, so dialog 6 loses dialog 7 and ends up with no
    // children. Comments and stray text are ignored.
    const auto dialog = LoadElement(R"(<dlg>
        <div id="1"><dlg id="2"/></div>
        <tab id="3"/><br/><Dlg id="4"/><text id="5"/>
        <!-- a comment --> some text
        <dlg id="6"><tab><dlg id="7"/></tab></dlg>
      </dlg>)");
    ASSERT_EQ(dialog->GetChildCount(), 1u);
    EXPECT_EQ(dialog->GetChild(0)->GetCmdID(), 6);
    EXPECT_EQ(static_cast<CVxPanel*>(dialog->GetChild(0))->GetChildCount(), 0u);
    for (const int id : {1, 2, 3, 4, 5, 7})
        EXPECT_EQ(dialog->FindChildByCmdID(id), nullptr) << id;
}

TEST_F(Container, FactoryMakesDialogsOnly)
{
    // Besides the tag names tested, a trailing space, the empty string, other tags and a null
    // pointer all make nothing.
    const auto dialog = CreateElement("dlg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsClass("dlg"));
    EXPECT_FALSE(dialog->IsClass("div"));
    EXPECT_STREQ(dialog->GetObjectClass(), "dlg");
    EXPECT_TRUE(dialog->IsContainer());
    for (const char* tag : {"div", "DLG", "dlg ", "", "tab", "br", "layer"})
        EXPECT_EQ(CreateElement(tag), nullptr) << tag;
    EXPECT_EQ(CreateElement(nullptr), nullptr);
}

// Named char arrays, so the tags can be template arguments of CTaggedElement.
constexpr char kButtonTag[] = "button";
constexpr char kMisspelledTag[] = "buton";

TEST_F(Container, FactoryTakesControlClassesForItsOwnTagsOnly)
{
    {
        // The maker is registered only while "buttons" lives. Inside that scope, buttons are made
        // at any depth, and after it "button" again makes nothing.
        const ScopedElementMaker buttons(kButtonTag, &MakeElement<CTaggedElement<kButtonTag>>);
        const auto button = CreateElement("button");
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->GetObjectClass(), "button");
        EXPECT_EQ(CreateElement("Button"), nullptr);

        const auto dialog =
            LoadElement(R"(<dlg><button id="3"/><dlg><button id="4"/></dlg></dlg>)");
        EXPECT_NE(dialog->FindChildByCmdID(3), nullptr);
        EXPECT_NE(dialog->FindChildByCmdID(4), nullptr);
    }
    EXPECT_EQ(CreateElement("button"), nullptr);

    VxElementMaker previous = &MakeElement<CTestElement>;
    // Registering a tag that is not one of the factory's own fails and leaves "previous" as it
    // was. A null tag fails as well.
    EXPECT_FALSE(SetElementMaker(kMisspelledTag, &MakeElement<CTestElement>, &previous));
    EXPECT_EQ(previous, &MakeElement<CTestElement>);
    EXPECT_EQ(CreateElement(kMisspelledTag), nullptr);
    EXPECT_FALSE(SetElementMaker(nullptr, &MakeElement<CTestElement>));
}

TEST_F(Container, PanelAttributes)
{
    CVxDialog dialog;
    // SetAttribute gives S_FALSE for onlydrawchild and id, S_OK for class and E_FAIL for the
    // unknown spacing. A bare CVxPanel reports "div", although the factory refuses that tag.
    EXPECT_EQ(dialog.SetAttribute("onlydrawchild", "1", true), S_FALSE);
    EXPECT_EQ(dialog.SetAttribute("id", "4", true), S_FALSE);
    EXPECT_EQ(dialog.SetAttribute("class", "framed", true), S_OK);
    EXPECT_EQ(dialog.SetAttribute("spacing", "4", true), E_FAIL);
    EXPECT_STREQ(CVxPanel().GetObjectClass(), "div");
    EXPECT_TRUE(CVxPanel().IsClass("div"));
}

TEST_F(Container, ChildrenKnowTheirParentAndContainerWindow)
{
    const auto dialog = LoadElement(R"(<dlg><dlg id="1"><dlg id="2"/></dlg></dlg>)");
    CVxWindow* middle = dialog->FindChildByCmdID(1);
    CVxWindow* inner = dialog->FindChildByCmdID(2);
    // Each child's parent handle is the element directly above it. A container window set on the
    // top dialog is seen by the grandchild.
    EXPECT_EQ(middle->GetParentHandle(), dialog->GetHandle());
    EXPECT_EQ(inner->GetParentHandle(), middle->GetHandle());

    const HWND window = GetDesktopWindow();
    dialog->SetContainer(window);
    EXPECT_EQ(inner->GetContainer(), window);
}

TEST_F(Container, DestroyDeletesTheWholeTree)
{
    const size_t before = VxElementRegistry::Instance().GetCount();
    // Eight dialogs are counted: the top one, the four-deep branch, the single one and the
    // two-deep one. The dialog inside "unknown" is skipped. WM_DESTROY deletes every descendant
    // but keeps the top dialog registered, and the old child handle then resolves to nothing.
    const auto dialog = LoadElement(R"(<dlg>
        <dlg><dlg><dlg/><dlg/></dlg></dlg><dlg/><unknown><dlg/></unknown><dlg><dlg/></dlg>
      </dlg>)");
    EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before + 8);

    const VxElementHandle first = dialog->GetChild(0)->GetHandle();
    SendElementMessage(dialog.get(), WM_DESTROY, 0, 0);
    EXPECT_EQ(dialog->GetChildCount(), 0u);
    EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before + 1);
    EXPECT_EQ(ElementOf(first), nullptr);
}

TEST_F(Container, LoadingAgainReplacesTheChildren)
{
    const size_t before = VxElementRegistry::Instance().GetCount();
    // Loading new XML into the same dialog frees the old children, so only the dialog and its one
    // new child remain counted.
    auto dialog = LoadElement(R"(<dlg><dlg id="1"><dlg/></dlg></dlg>)");
    TiXmlDocument document;
    document.Parse(R"(<dlg><dlg id="2"/></dlg>)");
    dialog->Load(*document.RootElement());
    EXPECT_EQ(dialog->FindChildByCmdID(1), nullptr);
    EXPECT_NE(dialog->FindChildByCmdID(2), nullptr);
    EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before + 2);

    // Children still held go with the panel.
    dialog.reset();
    EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before);
}

// Builds depth dialogs nested one inside the next, with ids 1 to depth, each filling its parent.
std::string NestedDialogs(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<dlg id=\"" + std::to_string(i + 1) + "\" pos=\"0,0,-0,-0\">";
    for (int i = 0; i < depth; ++i)
        xml += "</dlg>";
    return xml;
}

TEST_F(Container, DeepNestingIsCutAtTheDepthBound)
{
    const size_t before = VxElementRegistry::Instance().GetCount();
    // With 5000 levels, loading keeps the top dialog and kVxMaxElementDepth levels below it, so
    // ids up to kVxMaxElementDepth + 1 exist. Hit testing, hiding and destroying must still handle
    // the deepest level kept. Once the tree goes, the registry count returns to its start.
    const std::string xml = NestedDialogs(5000);
    {
        const auto dialog = LoadElement(xml.c_str());
        // The top dialog and the levels below it up to the bound.
        EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before + 1 + kVxMaxElementDepth);
        EXPECT_NE(dialog->FindChildByCmdID(kVxMaxElementDepth + 1), nullptr);
        EXPECT_EQ(dialog->FindChildByCmdID(kVxMaxElementDepth + 2), nullptr);

        Place(*dialog, 0, 0, 100, 100);
        const CVxWindow* deepest = ElementOf(dialog->HitTest(5, 5, true));
        ASSERT_NE(deepest, nullptr);
        EXPECT_EQ(deepest->GetCmdID(), kVxMaxElementDepth + 1);
        EXPECT_EQ(deepest->GetRect(), (RECT{0, 0, 100, 100}));
        SendElementMessage(dialog.get(), WM_SHOWWINDOW, FALSE, 0);
        EXPECT_FALSE(deepest->IsVisible(true));
        SendElementMessage(dialog.get(), WM_DESTROY, 0, 0);
    }
    EXPECT_EQ(VxElementRegistry::Instance().GetCount(), before);
}

} // namespace
