#pragma once

#include "skin/core/VxDialog.h"
#include "skin/core/VxElementFactory.h"
#include "skin/core/VxElementRegistry.h"
#include "skin/core/VxSkinPool.h"
#include "skin/core/VxStylePool.h"
#include "skin/core/VxWindow.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

// A leaf element as the controls make them: the element base with a tag.
class CTestElement : public CVxWindow
{
public:
    bool IsClass(const char* name) const override { return std::string(name) == "testitem"; }
    const char* GetObjectClass() const override { return "testitem"; }
};

// A leaf element of a given tag, for tests that put stand-ins of controls into
// layouts.
template <const char* Tag> class CTaggedElement : public CVxWindow
{
public:
    bool IsClass(const char* name) const override { return std::string(name) == Tag; }
    const char* GetObjectClass() const override { return Tag; }
};

// Gives the element factory a maker for one tag while it lives, and puts the
// earlier maker back when it goes.
class ScopedElementMaker
{
public:
    ScopedElementMaker(const char* tag, VxElementMaker maker) : m_tag(tag)
    {
        EXPECT_TRUE(SetElementMaker(tag, maker, &m_previous)) << tag;
    }
    ~ScopedElementMaker() { SetElementMaker(m_tag, m_previous); }
    ScopedElementMaker(const ScopedElementMaker&) = delete;
    ScopedElementMaker& operator=(const ScopedElementMaker&) = delete;

private:
    const char* m_tag;
    VxElementMaker m_previous = nullptr;
};

// The style classes the layout tests refer to.
inline const char kTestStyles[] = R"(<style>
  <class name="linktext" font="0002" hoverfont="0002" crtext="3064A5" crhover="FF0000"
         cursor="hand"/>
  <class name="framed" x-margin="3" y-margin="2" crbg="00FF00"/>
  <class name="margin10" margin="10"/>
  <class name="wrapping" textmode="10"/>
  <class name="greytext" crtext="000000" crdisabled="A2A2A2"/>
  <class name="hoverbg" crbg="0000FF" crbghover="FFFF00"/>
  <class name="skinned" skin="btn" crbg="FFFFFF"/>
  <class name="stripped" skin="strip"/>
  <class name="missingskin" skin="nosuch" crbg="FF0000"/>
</style>)";

// The skins those classes name.
inline const char kTestSkins[] = R"(<skins>
  <button name="btn" bg="FF0000" border="0000FF" bgup="00FF00" bgdown="00FF00"
          bguphover="FFFF00" bgdownhover="FFFF00" bguppush="FF00FF" bgdownpush="FF00FF"/>
  <imglst name="strip" subwidth="5"/>
</skins>)";

// Parses a layout fragment and loads it into a new element of type Element.
template <typename Element = CVxDialog> std::unique_ptr<Element> LoadElement(const char* xml)
{
    TiXmlDocument document;
    document.Parse(xml, nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    auto element = std::make_unique<Element>();
    if (document.RootElement() != nullptr)
        element->Load(*document.RootElement());
    return element;
}

// Places an element as a host view places its panels.
inline void Place(CVxWindow& element, int x, int y, int cx, int cy)
{
    WINDOWPOS pos = {};
    pos.x = x;
    pos.y = y;
    pos.cx = cx;
    pos.cy = cy;
    SendElementMessage(&element, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

inline CVxWindow* ElementOf(VxElementHandle handle)
{
    return VxElementRegistry::Instance().GetElement(handle);
}

// Tests that load layouts start from the test style table.
class LayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(VxStylePool::Instance().LoadTableText(kTestStyles));
        ASSERT_TRUE(VxSkinPool::Instance().LoadTableText(kTestSkins));
    }
};
