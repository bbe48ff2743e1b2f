/*
 * Checks VxStyle's defaults and how its SetAttribute parses each attribute. It then checks that
 * VxStylePool loads a <style> table of <class> elements into named styles. A <class> element
 * applies its attributes in document order, and classes that share a name merge. Any name the
 * table does not define falls back to the style stored under the empty name. Each load that
 * parses, or that finds a wrong root or no root, replaces the pool's contents. An absent or empty
 * resource leaves the pool unchanged. Font attributes resolve through the process-wide VxFontPool,
 * so tests compare font handles.
 */
#include "skin/core/VxFontPool.h"
#include "skin/core/VxStyle.h"
#include "skin/core/VxStylePool.h"

#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fonts are compared by handle, so this relies on the font pool returning the same handle for the
// same code.
HFONT Font(DWORD code)
{
    return VxFontPool::Instance().GetFont(code);
}

TEST(Style, StartsWithTheDefaults)
{
    const VxStyle style;
    EXPECT_EQ(style.crbg, CLR_INVALID);
    EXPECT_EQ(style.crbghover, CLR_INVALID);
    EXPECT_EQ(style.crtext, CLR_INVALID);
    EXPECT_EQ(style.crhover, CLR_INVALID);
    EXPECT_EQ(style.crdisabled, 0x00CCCCCCu);
    EXPECT_EQ(style.textmode, 0x28u);
    EXPECT_EQ(style.font, nullptr);
    EXPECT_EQ(style.hoverfont, nullptr);
    EXPECT_EQ(style.x_margin, 0);
    EXPECT_EQ(style.y_margin, 0);
    EXPECT_EQ(style.spacing, 0);
    EXPECT_EQ(style.linespacing, 20);
    EXPECT_EQ(style.cursor, IDC_ARROW);
    EXPECT_EQ(style.skin, "");
    EXPECT_EQ(style.name, "");
    EXPECT_TRUE(style.IsClass("style"));
    EXPECT_FALSE(style.IsClass("Style"));
    EXPECT_STREQ(style.GetObjectClass(), "style");
}

TEST(Style, EachAttributeSetsItsFieldAndReportsItsCode)
{
    const struct
    {
        const char* name;
        const char* value;
        HRESULT result;
        // Each case builds a fresh style, so the check sees only what this one attribute changed.
        bool (*check)(const VxStyle&);
    } cases[] = {
        {"name", "mainhead", S_OK, [](const VxStyle& s) { return s.name == "mainhead"; }},
        {"skin", "mainbghead", S_OK, [](const VxStyle& s) { return s.skin == "mainbghead"; }},
        {"textmode", "25", S_OK, [](const VxStyle& s) { return s.textmode == 0x25; }},
        {"textmode", "4020", S_OK,
         [](const VxStyle& s) { return s.textmode == (DT_PATH_ELLIPSIS | DT_SINGLELINE); }},
        {"textmode", "2x", S_OK, [](const VxStyle& s) { return s.textmode == 0; }},
        {"crbg", "FFFFF", S_FALSE, [](const VxStyle& s) { return s.crbg == 0x000FFFFF; }},
        {"crbghover", "FFFF", S_FALSE, [](const VxStyle& s) { return s.crbghover == 0xFFFF; }},
        {"crtext", "3064A5", S_FALSE, [](const VxStyle& s) { return s.crtext == 0x00A56430; }},
        {"crhover", "GG0000", S_FALSE, [](const VxStyle& s) { return s.crhover == 0; }},
        {"crdisabled", "A2A2A2", S_FALSE,
         [](const VxStyle& s) { return s.crdisabled == 0x00A2A2A2; }},
        {"font", "0004", S_OK, [](const VxStyle& s) { return s.font == Font(4); }},
        {"font", "12pt", S_OK, [](const VxStyle& s) { return s.font == Font(0); }},
        {"hoverfont", "0204", S_OK, [](const VxStyle& s) { return s.hoverfont == Font(0x204); }},
        {"x-margin", "10", S_OK, [](const VxStyle& s) { return s.x_margin == 10 && !s.y_margin; }},
        {"y-margin", "4", S_OK, [](const VxStyle& s) { return s.y_margin == 4 && !s.x_margin; }},
        {"margin", "5", S_OK, [](const VxStyle& s) { return s.x_margin == 5 && s.y_margin == 5; }},
        {"spacing", "-3", S_OK, [](const VxStyle& s) { return s.spacing == -3; }},
        {"linespacing", "18", S_OK, [](const VxStyle& s) { return s.linespacing == 18; }},
        {"cursor", "hand", S_FALSE, [](const VxStyle& s) { return s.cursor == IDC_HAND; }},
        {"cursor", "arrow", S_FALSE, [](const VxStyle& s) { return s.cursor == IDC_ARROW; }},
    };
    // Values are read as hex: textmode 4020 is DT_PATH_ELLIPSIS | DT_SINGLELINE, and "2x" gives 0,
    // not 2. Colours are written RRGGBB and stored as COLORREF, so 3064A5 becomes 0x00A56430.
    // Shorter values such as FFFF keep their plain numeric value, and invalid digits give 0.
    // Colours and cursor keywords return S_FALSE, and the other attributes return S_OK. "margin"
    // sets both margins, while x-margin and y-margin each set one.
    for (const auto& c : cases) {
        VxStyle style;
        EXPECT_EQ(style.SetAttribute(c.name, c.value, true), c.result) << c.name << '=' << c.value;
        EXPECT_TRUE(c.check(style)) << c.name << '=' << c.value;
    }
}

TEST(Style, UnknownAttributesAndKeywordsFailAndChangeNothing)
{
    VxStyle style;
    // The cursor is set to hand first, so a refusal that reset it to the default would show up.
    style.SetAttribute("cursor", "hand", true);
    const struct
    {
        const char* name;
        const char* value;
    } cases[] = {
        {"cursor", "Hand"}, {"cursor", ""}, {"Cursor", "arrow"}, {"CRBG", "000000"}, {"class", "x"},
        {"margins", "3"},   {"", ""},
    };
    for (const auto& c : cases) {
        // Keywords and attribute names must match in case, and an empty value or name is refused.
        // Every refusal returns E_FAIL and leaves all fields as they were.
        EXPECT_EQ(style.SetAttribute(c.name, c.value, false), E_FAIL) << c.name << '=' << c.value;
        EXPECT_EQ(style.cursor, IDC_HAND);
        EXPECT_EQ(style.crbg, CLR_INVALID);
        EXPECT_EQ(style.x_margin, 0);
    }
}

TEST(Style, CopiesCarryEveryFieldAndShareTheFonts)
{
    VxStyle style;
    style.SetAttribute("name", "boldtext", true);
    style.SetAttribute("font", "0004", true);
    style.SetAttribute("crtext", "3064A5", true);
    // The copy holds the same font handle, not a new font.
    const VxStyle copy = style;
    EXPECT_EQ(copy.name, "boldtext");
    EXPECT_EQ(copy.font, style.font);
    EXPECT_EQ(copy.crtext, 0x00A56430u);
}

TEST(StylePool, AttributesApplyInDocumentOrderAndDuplicateClassesMerge)
{
    VxStylePool pool;
    ASSERT_TRUE(pool.LoadTableText(R"(<style>
        <class name="a" margin="5" x-margin="8"/>
        <class name="b" x-margin="8" margin="5"/>
        <class name="x" crtext="3064A5"/>
        <class name="x" font="0004"/>
        <class name="c" cursor="Hand" bogus="1" crbg="FFFFFF"/>
    </style>)"));
    // Attributes apply left to right: margin=5 then x-margin=8 gives x 8 and y 5, while the
    // reverse order leaves x at 5.
    EXPECT_EQ(pool.GetStyle("a").x_margin, 8);
    EXPECT_EQ(pool.GetStyle("a").y_margin, 5);
    EXPECT_EQ(pool.GetStyle("b").x_margin, 5);
    EXPECT_EQ(pool.GetStyle("x").crtext, 0x00A56430u);
    // The two "x" classes merge, so each keeps the attribute set in the other element.
    EXPECT_EQ(pool.GetStyle("x").font, Font(4));
    // "Hand" is refused because keywords are case-sensitive, so the cursor stays at the arrow
    // default.
    EXPECT_EQ(pool.GetStyle("c").cursor, IDC_ARROW) << "a refused keyword leaves the default";
    EXPECT_EQ(pool.GetStyle("c").crbg, 0x00FFFFFFu) << "loading goes on after a refusal";
    EXPECT_EQ(pool.GetStyle("c").name, "c");
}

TEST(StylePool, NamesTheTableDoesNotDefineFallBackToTheDefaultClass)
{
    VxStylePool pool;
    ASSERT_TRUE(pool.LoadTableText(R"(<style>
        <class name="mainhead" skin="mainbghead" x-margin="0"/>
        <class skin="nameless" margin="9"/>
        <klass name="other" margin="9"/>
    </style>)"));
    // Any undefined name returns a reference to the same stored default style.
    VxStyle& fallback = pool.GetStyle("dlgtitle");
    EXPECT_EQ(&fallback, &pool.GetStyle(""));
    EXPECT_EQ(&fallback, &pool.GetStyle("other")) << "only <class> children define classes";
    EXPECT_EQ(&fallback, &pool.GetStyle("Mainhead")) << "names are case-sensitive";
    // The class with no name did not set the default style's skin.
    EXPECT_EQ(fallback.skin, "") << "a class without a name is ignored";
    EXPECT_EQ(fallback.x_margin, 0);
    EXPECT_EQ(fallback.crdisabled, 0x00CCCCCCu);
    EXPECT_EQ(pool.GetStyle("mainhead").skin, "mainbghead");
}

TEST(StylePool, TheTableMayDefineTheDefaultClass)
{
    VxStylePool pool;
    ASSERT_TRUE(pool.LoadTableText(R"(<style><class name="" crtext="112233"/></style>)"));
    // An explicit class with an empty name becomes the fallback for every undefined name.
    EXPECT_EQ(pool.GetStyle("dlgtitle").crtext, RGB(0x11, 0x22, 0x33));
}

TEST(StylePool, EveryLoadRefillsThePool)
{
    VxStylePool pool;
    ASSERT_TRUE(pool.LoadTableText(R"(<style><class name="x" margin="3"/></style>)"));
    ASSERT_TRUE(pool.LoadTableText(R"(<style><class name="y" margin="4"/></style>)"));
    // The second load cleared "x", so "x" now resolves to the default style.
    EXPECT_EQ(pool.GetStyle("x").x_margin, 0) << "x is gone";
    EXPECT_EQ(pool.GetStyle("y").x_margin, 4);
}

TEST(StylePool, BadDocumentsLeaveOnlyTheDefaultClass)
{
    const struct
    {
        const char* document;
        bool result;
    } cases[] = {
        {"<style><class name=\"x\" margin=\"3\"></style>", false}, // not well formed
        {"<style><class name=x margin=3\"/></style>", false},      // quote inside an unquoted value
        {"", false},
        {"\xEF\xBB\xBF", false},
        {"<styles><class name=\"x\" margin=\"3\"/></styles>", true}, // another root
        {"<?xml version=\"1.0\"?>", true},                           // no root at all
    };
    // Text that fails to parse returns false, and a bare byte-order mark counts as empty text. A
    // wrong root, or no root at all, returns true. Every case leaves only the default style, so
    // "x" resolves to the same object as "".
    for (const auto& c : cases) {
        VxStylePool pool;
        ASSERT_TRUE(pool.LoadTableText(R"(<style><class name="x" margin="3"/></style>)"));
        EXPECT_EQ(pool.LoadTableText(c.document), c.result) << c.document;
        EXPECT_EQ(pool.GetStyle("x").x_margin, 0) << c.document;
        EXPECT_EQ(&pool.GetStyle("x"), &pool.GetStyle("")) << c.document;
    }
}

TEST(StylePool, LoadsAPaddedTableWithUnquotedValuesFromTheModule)
{
    VxStylePool pool;
    // This is the padded resource that the loader test also parses. Unquoted values must stop at
    // white space and at '/'.
    ASSERT_TRUE(pool.LoadTable(IDR_TEST_STYLES_PADDED));
    EXPECT_EQ(pool.GetStyle("panel").skin, "panel");
    EXPECT_EQ(pool.GetStyle("panel").x_margin, 2);
    EXPECT_EQ(pool.GetStyle("linktext").crtext, 0x00A56430u);
    EXPECT_EQ(pool.GetStyle("linktext").cursor, IDC_HAND);
}

TEST(StylePool, AMissingTableLeavesThePoolAsItWas)
{
    VxStylePool pool;
    ASSERT_TRUE(pool.LoadTableText(R"(<style><class name="x" margin="3"/></style>)"));
    // An absent or empty resource returns false without clearing "x".
    EXPECT_FALSE(pool.LoadTable(4321));
    EXPECT_FALSE(pool.LoadTable(IDR_TEST_EMPTY));
    // Nothing cleared the pool, so "x" keeps the margin of 3 from the first load.
    EXPECT_EQ(pool.GetStyle("x").x_margin, 3);
}

TEST(StylePool, ValuesOfAnyLengthAndAbsurdNumbersAreHarmless)
{
    const std::string huge(1 << 20, '7');
    const std::string document = "<style><class name=\"" + huge + "\" crbg=\"" + huge +
                                 "\" font=\"" + huge + "\" textmode=\"" + huge + "\" margin=\"" +
                                 huge + "\" cursor=\"" + huge +
                                 "\" linespacing=\"-2147483649\"/></style>";
    VxStylePool pool;
    // Each over-long run of 7s yields its field filled with 7s: six hex digits for a colour, eight
    // for textmode and four for the font code. A cursor value that is not a keyword leaves the
    // arrow default. A linespacing below INT_MIN must still load.
    ASSERT_TRUE(pool.LoadTableText(document.c_str()));
    const VxStyle& style = pool.GetStyle(huge);
    EXPECT_EQ(style.name, huge);
    EXPECT_EQ(style.crbg, RGB(0x77, 0x77, 0x77));
    EXPECT_EQ(style.textmode, 0x77777777u);
    EXPECT_EQ(style.font, Font(0x7777));
    EXPECT_EQ(style.cursor, IDC_ARROW);
}

} // namespace
