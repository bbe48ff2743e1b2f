/*
 * Checks that the style and skin pools both refuse table text built by Nested, at depths of
 * kMaxXmlNesting and 200000.
 */
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"
#include "skin/core/VxXmlDocument.h"

#include "NestedXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
