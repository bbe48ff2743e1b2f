/*
 * Checks VxResourceLoader against the resources that TestResources.h declares inside the test
 * executable. FindResource looks up an id and a type in the executable's own module. LoadDocument
 * copies a resource's bytes into a std::string and appends one zero byte. LoadBitmap returns null
 * when the id is absent. The text that LoadDocument produces is what TinyXML parses, so one test
 * also checks where parsing stops when the resource carries zero padding.
 */
#include "skin/core/VxResourceLoader.h"

#include "tests/skin/core/TestResources.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstring>

namespace {

// No test resource uses this id, and every "missing" case below depends on that.
constexpr WORD kAbsentId = 4321;

TEST(ResourceLoader, FindsTypedResourcesWithoutRegardToTheCaseOfTheTypeName)
{
    HMODULE module = nullptr;
    HRSRC resource = nullptr;
    EXPECT_TRUE(VxResourceLoader::FindResource(IDR_TEST_STRINGS, L"vxres", &module, &resource));
    EXPECT_EQ(module, ::GetModuleHandleW(nullptr));
    EXPECT_NE(resource, nullptr);
    EXPECT_TRUE(VxResourceLoader::FindResource(IDR_TEST_STRINGS, L"VXRES", &module, &resource));
    // A wrong id and a wrong type each make the lookup fail, so a match needs both to agree.
    EXPECT_FALSE(VxResourceLoader::FindResource(kAbsentId, L"vxres", &module, &resource));
    EXPECT_FALSE(VxResourceLoader::FindResource(IDR_TEST_STRINGS, L"png", &module, &resource));
}

TEST(ResourceLoader, WithoutATypeOnlyNamesTheModule)
{
    HMODULE module = nullptr;
    // The handle starts non-null so the test can tell that FindResource wrote null into it, rather
    // than leaving it alone.
    HRSRC resource = reinterpret_cast<HRSRC>(1);
    EXPECT_TRUE(VxResourceLoader::FindResource(kAbsentId, nullptr, &module, &resource));
    EXPECT_EQ(module, ::GetModuleHandleW(nullptr));
    EXPECT_EQ(resource, nullptr);
}

TEST(ResourceLoader, CopiesTheDocumentBytesAndOneZeroAfterThem)
{
    std::string document;
    ASSERT_TRUE(VxResourceLoader::LoadDocument(IDR_TEST_STRINGS, document));
    // The size must exceed the three mark bytes plus the appended zero, so some text follows the
    // mark.
    ASSERT_GT(document.size(), 4u);
    EXPECT_EQ(document.compare(0, 3, "\xEF\xBB\xBF"), 0) << "the byte-order mark is kept";
    EXPECT_EQ(document.back(), '\0');
    // strlen stops at the first zero, so a result of size() - 1 shows that the appended zero is
    // the only one in the copy.
    EXPECT_EQ(std::strlen(document.c_str()), document.size() - 1);
}

TEST(ResourceLoader, APaddedDocumentEndsAtItsFirstZeroByte)
{
    std::string document;
    ASSERT_TRUE(VxResourceLoader::LoadDocument(IDR_TEST_STYLES_PADDED, document));
    const size_t textLength = std::strlen(document.c_str());
    // The copy keeps the whole resource, padding included, so at least 30 zero bytes follow the
    // text.
    EXPECT_LT(textLength + 30, document.size()) << "the zero padding is part of the copy";

    TiXmlDocument xml;
    // The parse goes through c_str(), so it ends at the first zero byte and never sees the
    // padding.
    xml.Parse(document.c_str(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(xml.Error()) << xml.ErrorDesc();
    const TiXmlElement* first = xml.RootElement()->FirstChildElement("class");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Attribute("skin"), "panel") << "unquoted values end at white space";
    EXPECT_STREQ(first->Attribute("margin"), "2") << "unquoted values end at '/'";
}

TEST(ResourceLoader, MissingOrEmptyDocumentsLeaveTheTextAsItWas)
{
    // An empty resource acts like an absent one: both return false and neither writes to the
    // output string.
    for (const WORD id : {kAbsentId, static_cast<WORD>(IDR_TEST_EMPTY)}) {
        std::string document = "untouched";
        EXPECT_FALSE(VxResourceLoader::LoadDocument(id, document)) << id;
        EXPECT_EQ(document, "untouched") << id;
    }
}

TEST(ResourceLoader, AMissingBitmapIsNull)
{
    EXPECT_EQ(VxResourceLoader::LoadBitmap(kAbsentId), nullptr);
}

} // namespace
