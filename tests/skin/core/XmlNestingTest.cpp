/*
 * Checks XmlNestingDepth and ParseVxXml. Only element tags raise the count. Comments, CDATA,
 * declarations, processing instructions and '<' before other characters do not, and quoted
 * attribute values may hold '>' or "/>". Self-closing tags add nothing, and stray closing tags do
 * not take the count below zero. The string table must then refuse, and leave empty, any text that
 * nests too deeply.
 */
#include "skin/core/VxStringTable.h"
#include "skin/core/VxXmlDocument.h"

#include "NestedXml.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>

namespace {

TEST(XmlNesting, CountsOnlyWhatNestsInTheParser)
{
    const struct
    {
        const char* text;
        size_t depth;
    } cases[] = {
        {"", 0},
        {"<a/>", 0},
        {"<a></a>", 1},
        {"<a><b x='1'/><b>t</b></a>", 2},
        {"<a><b y=\"/>\" z='>'><c/></b></a>", 2}, // quoted values hold anything
        {"<a x=1/><a y=2 >", 1},                  // unquoted values end at '/'
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><a><b></b></a>", 2},
        {"<a><!-- <b><c><d> --></a>", 1},                    // comments do not nest
        {"<a><![CDATA[<b><c>]]></a>", 1},                    // nor CDATA sections
        {"<!DOCTYPE x><a><?pi <b> ?></a>", 1},               // nor other "<!" or "<?" nodes
        {"<a>1 < 2 <3</a>", 1},                              // nor "<" before other characters
        {"<\xE6\x97\xB6><\xE9\x97\xB4/></\xE6\x97\xB6>", 1}, // UTF-8 names are elements
        {"<a><b><c>", 3},                                    // unclosed
        {"</a></a><a>", 1},
    };
    // The limit of 100 lies above every case, so each expected depth is the full count.
    for (const auto& c : cases)
        EXPECT_EQ(XmlNestingDepth(c.text, 100), c.depth) << c.text;
}

TEST(XmlNesting, StopsCountingOncePastTheLimit)
{
    const std::string deep = Nested("r", 5000, "");
    // With limit 10, counting stops at 11, one past the limit, instead of walking all 5000 levels.
    EXPECT_EQ(XmlNestingDepth(deep.c_str(), 10), 11u);
}

TEST(XmlNesting, DocumentsNestedTooDeeplyAreRefusedNotParsed)
{
    // kMaxXmlNesting - 1 levels is the deepest text accepted, and kMaxXmlNesting is the first
    // depth refused.
    const std::string limit = Nested("string", kMaxXmlNesting - 1, "");
    TiXmlDocument accepted;
    EXPECT_TRUE(ParseVxXml(accepted, limit.c_str()));

    for (size_t depth : {kMaxXmlNesting, size_t{200000}}) {
        const std::string deep = Nested("string", depth, "<s id=\"1\">x</s>");
        TiXmlDocument refused;
        EXPECT_FALSE(ParseVxXml(refused, deep.c_str())) << depth;

        VxStringTable strings;
        EXPECT_FALSE(strings.LoadTableText(deep.c_str()));
        // A refused table loads nothing, so the string with id 1 nested inside stays absent.
        EXPECT_EQ(strings.Get(1), nullptr);
    }
}

} // namespace
