/*
 * Checks that VxString loads a string table resource of <s> entries keyed by a numeric id and
 * returns each entry as wide text. The resource's content decides the expected values: duplicates,
 * ids without digits, empty entries, negative ids and elements other than <s>. A failed load
 * leaves every lookup null.
 */
#include "skin/core/VxString.h"

#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, LoadsEntriesByNumberAsTheTableDocumentGivesThem)
{
    VxString table;
    ASSERT_TRUE(table.LoadTable(IDR_TEST_STRINGS));

    EXPECT_STREQ(table.Get(1), L"first");
    EXPECT_STREQ(table.Get(5), L"newer five") << "the later of two entries wins";
    EXPECT_STREQ(table.Get(0), L"not a number")
        << "an id without digits counts 0; no id is skipped";
    EXPECT_STREQ(table.Get(7), L"") << "an entry without text is the empty string";
    // A negative id is stored as its unsigned 32-bit value, so -2 is found at UINT32 -2.
    EXPECT_STREQ(table.Get(static_cast<UINT32>(-2)), L"minus two");
    EXPECT_STREQ(table.Get(9), L"\x65F6\x95F4\x540C\x6B65") << "UTF-8 becomes wide text";
    EXPECT_EQ(table.Get(8), nullptr) << "only <s> entries count";
    EXPECT_EQ(table.Get(2), nullptr);
}

TEST(StringTable, AnAbsentTableLeavesEveryLookupNull)
{
    VxString table;
    EXPECT_FALSE(table.LoadTable(102));
    EXPECT_FALSE(table.LoadTable(IDR_TEST_EMPTY));
    // Neither the absent resource 102 nor the empty resource stores anything, so ids that other
    // tests find stay null here.
    for (UINT32 number : {0u, 1u, 5u, 102u})
        EXPECT_EQ(table.Get(number), nullptr) << number;
}

TEST(StringTable, AWrongRootStoresNothing)
{
    VxString table;
    EXPECT_FALSE(table.LoadTable(IDR_TEST_STRINGS_WRONG_ROOT));
    EXPECT_EQ(table.Get(3), nullptr);
}

TEST(StringTable, TheProcessWideTableIsOneObject)
{
    EXPECT_EQ(&VxString::Instance(), &VxString::Instance());
}

} // namespace
