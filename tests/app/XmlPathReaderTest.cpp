/*
 * Tests CXmlPathReader. Parse takes a zero-terminated document, SelectPath walks element names
 * from the top level separated by either slash, and GetIntAttribute reads a leading decimal number
 * from the selected element. A failed parse or selection leaves nothing selected, so
 * GetIntAttribute then fails and leaves its output unchanged.
 */
#include "app/XmlPathReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds two top-level elements and BootSet at two depths, so the tests can show which one a path
// reaches.
const char kDocument[] = "<?xml version=\"1.0\"?>\n"
                         "<Root id=\"1\">\n"
                         "  <Other id=\"2\"><BootSet id=\"3\"/></Other>\n"
                         "  <BootSet id=\"4\"><Deeper id=\"5\"/></BootSet>\n"
                         "</Root>\n"
                         "<Second id=\"6\"/>\n";

TEST(XmlPathReader, SelectsByNamesSeparatedByEitherSlash)
{
    // "Root\BootSet" picks the direct child with id 4, not the grandchild with id 3. An empty path
    // selects the first top-level element, and one trailing separator is ignored while two are
    // not. A leading separator fails, names are case-sensitive, and the first name is matched only
    // at the top level.
    const struct
    {
        const char* path;
        bool found;
        int id;
    } cases[] = {
        {"Root\\BootSet", true, 4},
        {"Root/BootSet", true, 4},
        {"Root/BootSet\\Deeper", true, 5},
        {"Root\\BootSet\\", true, 4},
        {"Root\\Other\\BootSet", true, 3},
        {"Root", true, 1},
        {"", true, 1},
        {"Second", true, 6},
        {"\\Root\\BootSet", false, 0},
        {"/Root", false, 0},
        {"/", false, 0},
        {"Root\\\\BootSet", false, 0},
        {"Root//BootSet", false, 0},
        {"Root\\BootSet\\\\", false, 0},
        {"root\\bootset", false, 0},
        {"BootSet", false, 0},
        {"Root\\Missing", false, 0},
        {"Root\\BootSet\\Deeper\\Deepest", false, 0},
        {"Root\\Other\\BootSet\\Deeper", false, 0},
    };
    CXmlPathReader reader;
    ASSERT_TRUE(reader.Parse(kDocument));
    for (const auto& c : cases) {
        int id = 0;
        EXPECT_EQ(reader.SelectPath(c.path), c.found) << c.path;
        // On failure id keeps its 0, which the next check relies on.
        EXPECT_EQ(reader.GetIntAttribute("id", id), c.found) << c.path;
        EXPECT_EQ(id, c.id) << c.path;
    }
}

TEST(XmlPathReader, AFailedSelectionLeavesNoElementSelected)
{
    CXmlPathReader reader;
    int value = 42;
    // Before any Parse nothing is selected.
    EXPECT_FALSE(reader.GetIntAttribute("id", value)) << "nothing selected at first";
    ASSERT_TRUE(reader.Parse(kDocument));
    // A successful parse alone selects nothing.
    EXPECT_FALSE(reader.GetIntAttribute("id", value));
    ASSERT_TRUE(reader.SelectPath("Root"));
    // The failed selection drops the earlier selection of Root.
    EXPECT_FALSE(reader.SelectPath("Root\\Missing"));
    EXPECT_FALSE(reader.GetIntAttribute("id", value));
    EXPECT_EQ(value, 42);

    CXmlPathReader empty;
    EXPECT_FALSE(empty.Parse(""));
    // After a failed parse even the empty path, which otherwise selects the first element, fails.
    EXPECT_FALSE(empty.SelectPath(""));
}

TEST(XmlPathReader, ReadsAttributesThatBeginWithADecimalNumber)
{
    const struct
    {
        const char* attribute;
        bool read;
        int value;
    } cases[] = {
        {"v=\"1\"", true, 1},  {"v=\"01\"", true, 1},  {"v=\"-3\"", true, -3},
        {"v=\"7x\"", true, 7}, {"v=\" 2\"", true, 2},  {"v=\"x7\"", false, 99},
        {"v=\"\"", false, 99}, {"w=\"1\"", false, 99}, {"v=\"yes\"", false, 99},
    };
    for (const auto& c : cases) {
        CXmlPathReader reader;
        ASSERT_TRUE(reader.Parse(("<E " + std::string(c.attribute) + "/>").c_str()));
        ASSERT_TRUE(reader.SelectPath("E"));
        int value = 99;
        EXPECT_EQ(reader.GetIntAttribute("v", value), c.read) << c.attribute;
        EXPECT_EQ(value, c.value) << c.attribute;
    }
}

TEST(XmlPathReader, RefusesDocumentsThatAreNotWellFormed)
{
    for (const char* text :
         {"", "   ", "<A>", "<A></B>", "<A b=\"1/>", "<A><B></A></B>", "<A>&undefined;</A"}) {
        CXmlPathReader reader;
        EXPECT_FALSE(reader.Parse(text)) << text;
        EXPECT_FALSE(reader.SelectPath("A")) << text;
    }
}

TEST(XmlPathReader, DeepNestingIsRefusedBeforeParsingAndOrdinaryDocumentsAreNot)
{
    const auto nested = [](size_t depth) {
        std::string text = "<Root><BootSet v=\"1\"/>";
        for (size_t i = 0; i < depth; ++i)
            text += "<a>";
        for (size_t i = 0; i < depth; ++i)
            text += "</a>";
        return text + "</Root>";
    };
    CXmlPathReader reader;
    // 400 levels are accepted.
    EXPECT_TRUE(reader.Parse(nested(400).c_str()));
    EXPECT_TRUE(reader.SelectPath("Root\\BootSet"));
    // 200000 levels are refused, and the refusal also discards the document parsed before.
    EXPECT_FALSE(reader.Parse(nested(200000).c_str()));
    EXPECT_FALSE(reader.SelectPath("Root\\BootSet")) << "the earlier document is gone";
}

TEST(XmlPathReader, ADocumentEndingInsideAUtf8SequenceIsNotReadPastItsEnd)
{
    // An attribute value left open that ends inside a UTF-8 sequence, in a
    // buffer of its exact size: a sanitizer build sees any read beyond it.
    const char text[] = "<?xml version='1.0'?><ZPopRet><BootSet retvalue=\"1\" x=\"\xEF";
    // sizeof includes the literal's zero, so the vector ends right after the terminator.
    const std::vector<char> exact(text, text + sizeof(text));
    CXmlPathReader reader;
    EXPECT_FALSE(reader.Parse(exact.data()));
}

} // namespace
