#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"
#include "skin/core/VxXmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(const std::string& root, size_t depth, const std::string& inner)
{
    std::string text = "<" + root + ">";
    for (size_t i = 0; i < depth; ++i)
        text += "<a>";
    text += inner;
    for (size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</" + root + ">";
}

TEST(XmlNesting, StyleAndSkinTablesNestedTooDeeplyAreRefused)
{
    for (size_t depth : {kMaxXmlNesting, size_t{200000}}) {
        VxStylePool styles;
        EXPECT_FALSE(styles.LoadTableText(Nested("style", depth, "").c_str()));

        VxSkinPool skins;
        EXPECT_FALSE(skins.LoadTableText(Nested("skins", depth, "").c_str()));
    }
}

} // namespace
