/*
 * Checks VxStringTable::LoadTableText, which parses a string table from text. The root element
 * must be <string>. Each load adds entries to what earlier loads stored and overwrites ids that
 * appear again. Text that fails to parse adds nothing.
 */
#include "skin/core/VxStringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(StringTable, NumbersBeyondTheIntRangeSaturate)
{
    VxStringTable table;
    ASSERT_TRUE(table.LoadTableText("<string><s id=\"99999999999\">high</s>"
                                    "<s id=\"-99999999999\">low</s></string>"));
    // 99999999999 saturates to INT_MAX, 2147483647. Its negative saturates to INT_MIN, whose
    // unsigned 32-bit form is 2147483648.
    EXPECT_STREQ(table.Get(2147483647u), L"high");
    EXPECT_STREQ(table.Get(2147483648u), L"low");
    // The low 32 bits of the huge number find nothing, so the id was not reduced modulo 2^32.
    EXPECT_EQ(table.Get(static_cast<uint32_t>(99999999999ull)), nullptr) << "no wrapping";
}

TEST(StringTable, AWrongRootOrABrokenDocumentStoresNothing)
{
    VxStringTable table;
    EXPECT_FALSE(table.LoadTableText("<strings><s id=\"3\">three</s></strings>"));
    EXPECT_FALSE(table.LoadTableText(""));
    // An <s> element as the root, with no <string> around it, is refused like any other wrong
    // root.
    EXPECT_FALSE(table.LoadTableText("<s id=\"3\">three</s>"));
    EXPECT_EQ(table.Get(3), nullptr);
}

TEST(StringTable, LoadingAddsToTheTableAndNeverClearsIt)
{
    VxStringTable table;
    ASSERT_TRUE(table.LoadTableText(R"(<string><s id="1">one</s><s id="2">two</s></string>)"));
    // This second document uses a byte-order mark and single quotes. It adds to the table and
    // replaces id 2.
    ASSERT_TRUE(table.LoadTableText("\xEF\xBB\xBF<string><s id='2'>deux</s></string>"));
    // The <s> element is never closed, so the parse fails and ids 1 and 2 survive.
    EXPECT_FALSE(table.LoadTableText("<string><s id=\"3\">three</string>"));
    EXPECT_STREQ(table.Get(1), L"one");
    EXPECT_STREQ(table.Get(2), L"deux");
    EXPECT_EQ(table.Get(3), nullptr) << "a document that does not parse stores nothing";
}

TEST(StringTable, TextsAndNumbersOfAnyLengthAreHarmless)
{
    const std::string text(1 << 20, 'x');
    const std::string digits(1 << 16, '9');
    const std::string document = "<string><s id=\"" + digits + "\">" + text +
                                 "</s><s id=\"4\">\xFF\xFE broken UTF-8</s></string>";
    VxStringTable table;
    ASSERT_TRUE(table.LoadTableText(document.c_str()));
    ASSERT_NE(table.Get(4), nullptr);
    // Invalid UTF-8 bytes do not stop the conversion; the valid text after them still appears.
    EXPECT_NE(std::wstring(table.Get(4)).find(L" broken UTF-8"), std::wstring::npos);
}

TEST(StringTable, ADocumentEndingInsideAUtf8SequenceIsNotReadPastItsEnd)
{
    // An attribute value left open that ends inside a UTF-8 sequence, in a
    // buffer of its exact size: a sanitizer build sees any read beyond it.
    const char text[] = "<string><s id=\"1\" x=\"\xEF";
    // sizeof includes the terminating zero, so the zero is the buffer's last byte and anything
    // read past it leaves the vector.
    const std::vector<char> exact(text, text + sizeof(text));
    VxStringTable table;
    EXPECT_FALSE(table.LoadTableText(exact.data()));
}

} // namespace
