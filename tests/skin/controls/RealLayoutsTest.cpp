// The controls in the program's two layouts: where each lands and what it
// paints there, with the panels laid out as the dialog view lays them out.
#include "skin/core/VxResourceLoader.h"
#include "skin/core/VxXmlDocument.h"

#include "tests/skin/controls/ControlTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <string>

namespace {

// Resource ids of the two layout documents that VxResourceLoader loads.
constexpr WORD kMainLayout = 103;
constexpr WORD kNoticeLayout = 104;
// Each Layer paint starts from this colour, so DifferenceBounds between two paints sees only what
// the controls drew.
constexpr COLORREF kCanvas = RGB(1, 99, 7);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kAccent = RGB(0x13, 0x7E, 0xCC);

// A layer's header, body and footer, loaded and placed in a client area the
// way the dialog view does it.
class Layer
{
public:
    // Load or parse failures are reported with EXPECT and the constructor carries on, so a test
    // sees the failure and then finds no elements.
    Layer(WORD id, int width, int height) : m_width(width), m_height(height)
    {
        std::string text;
        EXPECT_TRUE(VxResourceLoader::LoadDocument(id, text)) << id;
        TiXmlDocument xml;
        EXPECT_TRUE(ParseVxXml(xml, text.c_str())) << id;
        const TiXmlElement* layer = xml.RootElement();
        // With no root element the panels stay unloaded and unplaced, and Find returns null for
        // every id.
        if (layer == nullptr)
            return;
        // A missing header or footer, or a missing height attribute, leaves its height at 0;
        // QueryIntAttribute does not touch the value when the attribute is absent.
        int headerHeight = 0;
        int footerHeight = 0;
        if (const TiXmlElement* header = layer->FirstChildElement("header")) {
            header->QueryIntAttribute("height", &headerHeight);
            // For a header height of 30 the string is "0,0,-0,30"; for a footer of 30 it is
            // "0,-30,-0,-0".
            LoadPanel(m_header, *header, "0,0,-0," + std::to_string(headerHeight));
        }
        if (const TiXmlElement* footer = layer->FirstChildElement("footer")) {
            footer->QueryIntAttribute("height", &footerHeight);
            LoadPanel(m_footer, *footer, "0,-" + std::to_string(footerHeight) + ",-0,-0");
        }
        if (const TiXmlElement* body = layer->FirstChildElement("body"))
            LoadPanel(m_body, *body, "0,0,-0,-0");

        // Each panel is offered the whole client area first; the footer is
        // then moved to the bottom by its height and the body fills the rest.
        Place(m_header, 0, 0, width, height);
        Place(m_footer, 0, 0, width, height);
        // The footer's placed height decides where the body ends. For example, at 490 x 310 a
        // footer of 40 gives footerTop 270, so the body runs from the header's bottom to 270.
        const int footerTop = height - VxRectHeight(m_footer.GetRect());
        Place(m_footer, 0, footerTop, width, height - footerTop);
        Place(m_body, 0, m_header.GetRect().bottom, width, footerTop - m_header.GetRect().bottom);
    }

    ~Layer()
    {
        // Each panel is sent WM_DESTROY, header first, before the CVxDialog members themselves are
        // destroyed.
        for (CVxDialog* panel : {&m_header, &m_body, &m_footer})
            SendElementMessage(panel, WM_DESTROY, 0, 0);
    }

    CVxWindow* Find(int id)
    {
        // Header, body and footer are searched in that order. The first match wins, so an id used
        // in two panels resolves to the earlier panel's element.
        for (CVxDialog* panel : {&m_header, &m_body, &m_footer})
            if (CVxWindow* found = panel->FindChildByCmdID(id))
                return found;
        return nullptr;
    }

    CVxDialog& Header() { return m_header; }
    CVxDialog& Body() { return m_body; }

    std::unique_ptr<ViewCanvas> Paint()
    {
        auto canvas = std::make_unique<ViewCanvas>(m_width, m_height, kCanvas);
        // The panels are painted in order onto one canvas with a null region, meaning the whole
        // panel. Where two panels overlap, the later one draws over the earlier.
        for (CVxDialog* panel : {&m_header, &m_body, &m_footer})
            panel->RedrawRegion(canvas->DC(), nullptr);
        return canvas;
    }

private:
    static void LoadPanel(CVxDialog& panel, const TiXmlElement& xml, const std::string& pos)
    {
        // The pos is set after Load, so it overrides any pos the panel's XML carries.
        panel.Load(xml);
        panel.SetAttribute("pos", pos, true);
    }

    int m_width;
    int m_height;
    CVxDialog m_header;
    CVxDialog m_body;
    CVxDialog m_footer;
};

// The element whose parent is 'container' and whose tag is 'tag', the n-th of them.
CVxWindow* NthOfKind(CVxPanel& container, const char* tag, int n)
{
    // The search is depth first, in child order. n is passed by value, so matches counted inside a
    // nested container are not subtracted from the caller's n.
    for (size_t i = 0; i < container.GetChildCount(); ++i) {
        CVxWindow* child = container.GetChild(i);
        // n is compared before it is decremented: n 0 returns the first match and n 1 the second.
        // A container that matches is returned before its children are searched.
        if (child->IsClass(tag) && n-- == 0)
            return child;
        if (child->IsContainer())
            if (CVxWindow* found = NthOfKind(static_cast<CVxPanel&>(*child), tag, n))
                return found;
    }
    return nullptr;
}

// Where an element changes the picture: the bounds of the pixels that differ
// between the layer painted with the element and painted with it hidden.
RECT Footprint(Layer& layer, CVxWindow& element)
{
    // The element is hidden for the second paint and shown again afterwards, so the layer is left
    // as it was. An empty result means hiding changed no pixel.
    const auto shown = layer.Paint();
    element.ModifyState(kVxStateHidden, 0);
    const auto hidden = layer.Paint();
    element.ModifyState(0, kVxStateHidden);
    return shown->DifferenceBounds(*hidden);
}

using ProgramLayout = ProgramSkinTest;

TEST_F(ProgramLayout, MainWindowControlsLandWhereTheLayoutPutsThem)
{
    Layer layer(kMainLayout, 490, 310);
    const struct
    {
        int id;
        const char* tag;
        RECT rect;
    } elements[] = {
        {60003, "imgbtn", {424, 0, 448, 17}},   {60001, "imgbtn", {448, 0, 479, 17}},
        {8001, "text", {92, 110, 478, 130}},    {8002, "text", {92, 136, 478, 156}},
        {8003, "text", {92, 170, 478, 190}},    {8004, "text", {92, 196, 478, 216}},
        {8005, "button", {378, 260, 458, 285}},
    };
    // ASSERT_NE ends the test at the first id the layer lacks; the tag and rectangle checks only
    // report.
    for (const auto& e : elements) {
        CVxWindow* element = layer.Find(e.id);
        ASSERT_NE(element, nullptr) << e.id;
        EXPECT_TRUE(element->IsClass(e.tag)) << e.id;
        EXPECT_EQ(element->GetRect(), e.rect) << e.id;
    }

    CVxWindow* icon = NthOfKind(layer.Header(), "icon", 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetRect(), (RECT{5, 5, 21, 21}));
    CVxWindow* clock = NthOfKind(layer.Body(), "img", 0);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetRect(), (RECT{22, 37, 69, 85}));
    const RECT arrows[] = {{82, 118, 89, 131}, {82, 178, 89, 191}};
    // The arrows have command id 0, so they are reached by tag order rather than through Find.
    for (int i = 0; i < 2; ++i) {
        CVxWindow* arrow = NthOfKind(layer.Body(), "imgbtn", i);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->GetRect(), arrows[i]);
        EXPECT_EQ(arrow->GetCmdID(), 0);
    }
}

TEST_F(ProgramLayout, MainWindowPicturesAndTextsPaintInTheirPlaces)
{
    Layer layer(kMainLayout, 490, 310);
    // The texts are set before any paint, so each footprint covers the text as it is shown.
    layer.Find(8002)->SetInnerText(L"2024年01月02日 03:04:05");
    layer.Find(8004)->SetInnerText(L"2024年01月02日 03:04:06");

    const struct
    {
        const char* what;
        CVxWindow* element;
    } pieces[] = {
        {"icon", NthOfKind(layer.Header(), "icon", 0)},
        {"title", NthOfKind(layer.Header(), "text", 0)},
        {"minimise", layer.Find(60003)},
        {"close", layer.Find(60001)},
        {"clock", NthOfKind(layer.Body(), "img", 0)},
        {"first arrow", NthOfKind(layer.Body(), "imgbtn", 0)},
        {"second arrow", NthOfKind(layer.Body(), "imgbtn", 1)},
        {"server label", layer.Find(8001)},
        {"server time", layer.Find(8002)},
        {"local label", layer.Find(8003)},
        {"local time", layer.Find(8004)},
        {"sync button", layer.Find(8005)},
    };
    for (const auto& piece : pieces) {
        ASSERT_NE(piece.element, nullptr) << piece.what;
        // Each piece must paint something, and only inside its own rectangle.
        const RECT footprint = Footprint(layer, *piece.element);
        EXPECT_FALSE(::IsRectEmpty(&footprint)) << piece.what << " paints something";
        EXPECT_TRUE(Contains(piece.element->GetRect(), footprint)) << piece.what;
    }

    const auto canvas = layer.Paint();
    EXPECT_GT(canvas->Count(RECT{25, 5, 100, 25}, kAccent), 0) << "the title";
    EXPECT_GT(canvas->Count(layer.Find(8001)->GetRect(), kBlack), 0);
    EXPECT_GT(canvas->Count(layer.Find(8002)->GetRect(), kAccent), 0);
    // The time text shows in the accent colour with no black pixels, unlike its label checked just
    // before.
    EXPECT_EQ(canvas->Count(layer.Find(8002)->GetRect(), kBlack), 0);
    EXPECT_GT(canvas->Ink(layer.Find(8005)->GetRect(), kBlack), 0);
    EXPECT_EQ(canvas->Pixel(378, 260), RGB(0x7D, 0x9E, 0xBC)) << "the button's outline";
}

TEST_F(ProgramLayout, TheDisabledSyncButtonTurnsGreyAndTheCloseButtonLightsUp)
{
    Layer layer(kMainLayout, 490, 310);
    const auto normal = layer.Paint();

    CVxWindow* sync = layer.Find(8005);
    // The sync button is disabled and hover-cleared for one paint, then enabled again. The close
    // button's comparison against the normal paint then covers only its own change.
    sync->ModifyState(kVxStateDisabled, kVxStateHover);
    const auto disabled = layer.Paint();
    const RECT changed = disabled->DifferenceBounds(*normal);
    EXPECT_TRUE(Contains(sync->GetRect(), changed));
    EXPECT_FALSE(::IsRectEmpty(&changed));
    EXPECT_EQ(disabled->Ink(sync->GetRect(), kBlack), 0);
    // A tolerance is used because the grey text's edges are anti-aliased.
    EXPECT_GT(disabled->Ink(sync->GetRect(), RGB(0xA2, 0xA2, 0xA2), kGreyInkTolerance), 0);
    sync->ModifyState(0, kVxStateDisabled);

    CVxWindow* close = layer.Find(60001);
    close->ModifyState(kVxStateHover, 0);
    const auto hovered = layer.Paint();
    const RECT lit = hovered->DifferenceBounds(*normal);
    EXPECT_FALSE(::IsRectEmpty(&lit));
    EXPECT_TRUE(Contains(close->GetRect(), lit));
}

TEST_F(ProgramLayout, NoticeShowsItsSentenceAndButton)
{
    Layer layer(kNoticeLayout, 240, 145);
    CVxWindow* ok = layer.Find(9001);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsClass("button"));
    EXPECT_EQ(ok->GetInnerText(), L"确定");
    EXPECT_EQ(ok->GetRect(), (RECT{139, 89, 219, 114}));
    EXPECT_EQ(layer.Find(60001)->GetRect(), (RECT{198, 0, 229, 17}));

    CVxWindow* sentence = NthOfKind(layer.Body(), "text", 0);
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->GetInnerText(), L"时间同步完毕");
    EXPECT_EQ(sentence->GetRect(), (RECT{41, 50, 239, 65}));
    // The sentence is transparent, so it draws over the body's background and adds only its text.
    EXPECT_EQ(sentence->GetTransparent(), 1);

    // Each element of the notice must paint, and only inside its own rectangle.
    for (CVxWindow* element : {sentence, ok}) {
        const RECT footprint = Footprint(layer, *element);
        EXPECT_FALSE(::IsRectEmpty(&footprint)) << element->GetObjectClass();
        EXPECT_TRUE(Contains(element->GetRect(), footprint)) << element->GetObjectClass();
    }
    const auto canvas = layer.Paint();
    EXPECT_GT(canvas->Count(sentence->GetRect(), kBlack), 0);
    EXPECT_GT(canvas->Count(ok->GetRect(), kBlack), 0);
}

TEST_F(ProgramLayout, TheCaptionButtonsOfBothWindowsCarryTheTipsOfWindowsOwn)
{
    const struct
    {
        WORD layout;
        int width;
        int height;
        int id;
        const wchar_t* tip;
    } buttons[] = {
        {kMainLayout, 490, 310, 60003, L"最小化"},
        {kMainLayout, 490, 310, 60001, L"关闭"},
        {kNoticeLayout, 240, 145, 60001, L"关闭"},
    };
    // Each row builds a fresh layer, so the two buttons of the main window are read from separate
    // loads.
    for (const auto& b : buttons) {
        Layer layer(b.layout, b.width, b.height);
        const CVxWindow* button = layer.Find(b.id);
        ASSERT_NE(button, nullptr) << b.layout << " " << b.id;
        EXPECT_EQ(button->GetTip(), b.tip) << b.layout << " " << b.id;
        EXPECT_EQ(button->GetAccessibleName(), b.tip) << b.layout << " " << b.id;
    }
}

} // namespace
