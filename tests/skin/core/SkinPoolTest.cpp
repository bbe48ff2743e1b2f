/*
 * Checks that VxSkinPool builds named skins from an XML table. Each element's tag picks a skin
 * kind through CreateSkin, the element's attributes are passed to the skin's SetAttribute, and the
 * skin is stored under its name. Elements the pool cannot turn into a skin are skipped and loading
 * goes on. A document that loads replaces the pool's contents, while a missing or empty resource
 * leaves them as they were. The last test checks that the process-wide VxBmpPool returns the same
 * handle for a bitmap it has already loaded.
 */
#include "skin/core/VxBmpPool.h"
#include "skin/core/VxSkinPool.h"

#include "tests/skin/core/TestCanvas.h"
#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The strip bitmap's id is turned into text so it can be placed in attribute values.
const std::string kStrip = std::to_string(IDB_TEST_STRIP);

TEST(SkinPool, MakesEachKindByItsTagAndSkipsWhatItCannotMake)
{
    VxSkinPool pool;
    // The table begins with a byte-order mark and uses unquoted values; the assertion below
    // requires that both load.
    const std::string table = "\xEF\xBB\xBF<skins>"
                              "<imglst name=strip src=" +
                              kStrip +
                              " subwidth=4/>"
                              "<imgframe name=panel src=107 top=2 left=2 crbg=F0F4FA/>"
                              "<button name=uglybtn/>"
                              "<imghorzex name=tab src=110 mode=mask subwidth=7 left=3/>"
                              "<gradation name=band from=FF0000 to=0000FF direction=vert/>"
                              "<png name=arrow src=" +
                              std::to_string(IDR_TEST_PNG_STRIP) +
                              "/>"
                              "<imagelist name=unknown src=1/>"
                              "<Button name=wrongcase/>"
                              "<button border=000000/>"
                              "<imglst name=twice subwidth=1/>"
                              "<button name=twice/>"
                              "</skins>";
    // The table holds an unknown tag, a tag in the wrong case, a button without a name and two
    // skins named "twice". None of these stops the load.
    ASSERT_TRUE(pool.LoadTableText(table.c_str()));
    const struct
    {
        const char* name;
        const char* kind;
    } expected[] =
        {
            {"strip", "imglst"},  {"panel", "imgframe"}, {"uglybtn", "button"},
            {"tab", "imghorzex"}, {"band", "gradation"}, {"arrow", "png"},
            {"twice", "button"}, // a later skin of the same name replaces the earlier
        };
    // Each expected skin must exist, report its tag as its class, and match that tag in IsClass.
    for (const auto& e : expected) {
        const CVxSkinBase* skin = pool.Get(e.name);
        ASSERT_NE(skin, nullptr) << e.name;
        EXPECT_STREQ(skin->GetObjectClass(), e.kind) << e.name;
        EXPECT_TRUE(skin->IsClass(e.kind)) << e.name;
    }
    // IsClass accepts only the skin's own kind; it does not accept any other kind of skin.
    EXPECT_FALSE(pool.Get("strip")->IsClass("imgframe"));
    EXPECT_FALSE(pool.Get("panel")->IsClass("imglst")) << "a kind is known by its own name only";
    EXPECT_EQ(pool.Get("unknown"), nullptr);
    EXPECT_EQ(pool.Get("wrongcase"), nullptr) << "tags are case-sensitive";
    EXPECT_EQ(pool.Get("Strip"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(pool.Get(""), nullptr) << "a skin without a name is skipped";
    // The subwidth attribute of 4 becomes the skin's width, which shows that attributes reach the
    // skin.
    EXPECT_EQ(pool.Get("strip")->GetSkinSize().cx, 4) << "attributes are applied";
}

TEST(SkinPool, BadDocumentsLeaveThePoolEmpty)
{
    const struct
    {
        const char* document;
        bool result;
    } cases[] = {
        {"<skins><button name=\"a\"></skins>", false},
        {"<skins><button name=a\"b/></skins>", false},
        {"", false},
        {"<style><button name=\"a\"/></style>", true},
        {"<!-- nothing -->", true},
    };
    // Each case starts from a pool that holds "a". Afterwards "a" is gone, whether the load
    // returned false for text that does not parse or true for a wrong root or no root.
    for (const auto& c : cases) {
        VxSkinPool pool;
        ASSERT_TRUE(pool.LoadTableText("<skins><button name=\"a\"/></skins>"));
        EXPECT_EQ(pool.LoadTableText(c.document), c.result) << c.document;
        EXPECT_EQ(pool.Get("a"), nullptr) << c.document;
    }
}

TEST(SkinPool, AMissingTableLeavesThePoolAsItWas)
{
    VxSkinPool pool;
    ASSERT_TRUE(pool.LoadTableText("<skins><button name=\"a\"/></skins>"));
    // Unlike a bad document, an absent resource (the same unused id 4321) or an empty one returns
    // false and keeps "a".
    EXPECT_FALSE(pool.LoadTable(4321));
    EXPECT_FALSE(pool.LoadTable(IDR_TEST_EMPTY));
    EXPECT_NE(pool.Get("a"), nullptr);
}

TEST(SkinPool, EachKindKnowsItsOwnAttributesAndTheInheritedOnes)
{
    const struct
    {
        const char* kind;
        const char* name;
        const char* value;
        HRESULT result;
    } cases[] = {
        {"imglst", "src", "4321", S_OK},
        {"imglst", "mode", "none", S_OK},
        {"imglst", "mode", "mask", S_OK},
        {"imglst", "mode", "alpha", S_OK},
        {"imglst", "mode", "Mask", E_FAIL},
        {"imglst", "maskcolor", "00FF00", S_OK},
        {"imglst", "subwidth", "25", S_OK},
        {"imglst", "stretch-x", "5", S_FALSE},
        {"imglst", "stretch-y", "5", S_FALSE},
        {"imglst", "left", "3", E_FAIL},
        {"imglst", "name", "x", E_FAIL},
        {"imgframe", "crbg", "F0F4FA", S_OK},
        {"imgframe", "left", "2", S_OK},
        {"imgframe", "top", "2", S_OK},
        {"imgframe", "part", "center", S_OK},
        {"imgframe", "part", "centre", E_FAIL},
        {"imgframe", "stretch-x", "1", S_FALSE},
        {"imgframe", "subwidth", "1", S_OK},
        {"button", "bg", "FBFCFD", S_OK},
        {"button", "border", "7D9EBC", S_OK},
        {"button", "bgup", "1", S_OK},
        {"button", "bguphover", "1", S_OK},
        {"button", "bguppush", "1", S_OK},
        {"button", "bgdown", "1", S_OK},
        {"button", "bgdownhover", "1", S_OK},
        {"button", "bgdownpush", "1", S_OK},
        {"button", "src", "1", E_FAIL},
        {"imghorzex", "left", "3", S_OK},
        {"imghorzex", "mode", "mask", S_OK},
        {"imghorzex", "top", "3", E_FAIL},
        {"gradation", "from", "FF0000", S_OK},
        {"gradation", "to", "0000FF", S_OK},
        {"gradation", "size", "10", S_OK},
        {"gradation", "direction", "vert", S_OK},
        {"gradation", "direction", "horz", S_OK},
        {"gradation", "direction", "vertical", E_FAIL},
        {"png", "src", "502", S_OK},
        {"png", "subwidth", "31", S_OK},
        {"png", "mode", "alpha", E_FAIL},
    };
    // S_OK means the kind accepts the attribute. S_FALSE is the stretch attributes' own code.
    // E_FAIL covers names the kind does not know, including "name", and values it refuses, such as
    // "Mask" in the wrong case or "centre". imgframe and imghorzex take some attributes that
    // imglst also has, while imghorzex refuses "top", which imgframe accepts.
    for (const auto& c : cases) {
        const auto skin = VxSkinPool::CreateSkin(c.kind);
        ASSERT_NE(skin, nullptr) << c.kind;
        EXPECT_EQ(skin->SetAttribute(c.name, c.value, true), c.result)
            << c.kind << ' ' << c.name << '=' << c.value;
    }
}

TEST(SkinPool, ARefusedModeKeepsTheModeBefore)
{
    const auto skin =
        SkinFromXml("<imglst src=\"" + kStrip + "\" subwidth=\"4\" mode=\"mask\" mode=\"Alpha\"/>");
    // The repeated attribute makes the document fail to parse, so no skin comes out.
    ASSERT_EQ(skin, nullptr) << "TinyXML refuses a repeated attribute";
    const auto masked =
        SkinFromXml("<imglst src=\"" + kStrip + "\" subwidth=\"4\" mode=\"mask\"/>");
    // The refused "Alpha" must not change the mode: the canvas checks below show that masking
    // still applies.
    masked->SetAttribute("mode", "Alpha", false);
    TestCanvas canvas(10, 10, RGB(1, 2, 3));
    masked->Draw(canvas.DC(), RECT{0, 0, 4, 3}, 0);
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(1, 2, 3)) << "still masked";
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(200, 30, 30));
}

// Every value, and one tag name, is 1 MiB long. Loading must succeed, the skin with the huge name
// must be found, and drawing each skin must complete.
TEST(SkinPool, ValuesOfAnyLengthAreHarmless)
{
    const std::string huge(1 << 20, '9');
    const std::string table = "<skins><imglst name=\"" + huge + "\" src=\"" + huge +
                              "\" subwidth=\"" + huge + "\" mode=\"" + huge + "\" maskcolor=\"" +
                              huge + "\"/><imgframe name=\"f\" part=\"" + huge + "\" left=\"" +
                              huge + "\"/><png name=\"p\" src=\"" + huge + "\"/><" + huge +
                              " name=\"x\"/></skins>";
    VxSkinPool pool;
    ASSERT_TRUE(pool.LoadTableText(table.c_str()));
    ASSERT_NE(pool.Get(huge), nullptr);
    ASSERT_NE(pool.Get("f"), nullptr);
    TestCanvas canvas(20, 20, RGB(1, 2, 3));
    pool.Get(huge)->Draw(canvas.DC(), RECT{0, 0, 20, 20}, 1);
    pool.Get("f")->Draw(canvas.DC(), RECT{0, 0, 20, 20}, 1);
    pool.Get("p")->Draw(canvas.DC(), RECT{0, 0, 20, 20}, 1);
}

// The pool is process-wide, so the handle from the first Get may come from an earlier test; only
// its identity across calls is checked.
TEST(BmpPool, LoadsEachBitmapOnceAndCachesOnlySuccesses)
{
    VxBmpPool& pool = VxBmpPool::Instance();
    const HBITMAP strip = pool.Get(IDB_TEST_STRIP);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(pool.Get(IDB_TEST_STRIP), strip);
    BITMAP info{};
    ASSERT_NE(::GetObjectW(strip, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 12);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(pool.Get(4321), nullptr);
    // A second request for the absent id gives null again, not a stored failure value.
    EXPECT_EQ(pool.Get(4321), nullptr);
}

} // namespace
