/*
 * Tests the XML documents stored as resources in the program file beside the test: their framing
 * bytes, their root elements, the ordered contents of the skin and style tables, and that layouts
 * and styles refer only to names, pictures and icons the program carries. The DocumentResources
 * fixture opens the program's resources and parses documents on demand. It keeps every parsed
 * document alive, so element pointers from earlier loads stay usable while later ones are added.
 * Cross-reference tests first load the skin table (100) and the style table (101), then check
 * other documents against the names gathered from them.
 */
#include "ProgramResources.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// One stored document: its resource id, the name its root element must have, whether its bytes
// must begin with kBom, and whether zero bytes must follow the text.
struct DocumentCase
{
    WORD id;
    const char* root;
    bool bom;
    bool padded;
};

const DocumentCase kDocuments[] = {
    {100, "skins", true, false},
    {101, "style", true, false},
    {103, "layer", true, true},
    {104, "layer", false, true},
};

// Reads a document the way the engine does: the resource's bytes taken as one
// zero-terminated text, parsed as UTF-8.
bool Parse(const std::string& bytes, TiXmlDocument& document)
{
    // c_str() ends the text at the first zero byte, so the zero padding some resources carry after
    // their root element never reaches the parser.
    document.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // A document counts as read only if parsing raised no error and produced a root element, so an
    // empty text fails here.
    return !document.Error() && document.RootElement() != nullptr;
}

std::string Attribute(const TiXmlElement* element, const char* name)
{
    // A missing attribute comes back as an empty string, so callers can compare and collect values
    // without a null check.
    const char* value = element->Attribute(name);
    return value != nullptr ? value : "";
}

class DocumentResources : public ::testing::Test
{
protected:
    TiXmlElement* Load(WORD id)
    {
        // Each call adds a new document rather than reusing one, so a test may hold roots from
        // several loads at once, as the cross-reference tests do with ids 100 and 101.
        m_documents.emplace_back();
        TiXmlDocument& document = m_documents.back();
        // A missing resource gives an empty string, which parses to no root, so null is returned.
        if (!Parse(m_program.Bytes(id, kXmlType), document))
            return nullptr;
        return document.RootElement();
    }

    ProgramResources m_program;
    std::deque<TiXmlDocument> m_documents; // roots stay valid as documents are added
};

TEST_F(DocumentResources, FramingAndRootOfEveryDocument)
{
    // Without the loaded program every lookup below would fail, so the test stops here with a hint
    // about where the file must be.
    ASSERT_NE(m_program.Module(), nullptr) << "timesync.exe beside the test";
    for (const DocumentCase& c : kDocuments) {
        SCOPED_TRACE(c.id);
        const std::string bytes = m_program.Bytes(c.id, kXmlType);
        ASSERT_FALSE(bytes.empty());
        // compare returns 0 only when the first kBom.size() bytes equal kBom; a shorter resource
        // compares unequal and so counts as having none.
        EXPECT_EQ(bytes.compare(0, kBom.size(), kBom) == 0, c.bom);

        // Position of the first zero byte, which is where the text ends as the parser sees it.
        const size_t end = bytes.find('\0');
        if (c.padded) {
            ASSERT_NE(end, std::string::npos);
            // Only zeros may appear from the first zero to the end, so no content follows that the
            // parser would never see.
            EXPECT_EQ(bytes.find_first_not_of('\0', end), std::string::npos)
                << "only zero bytes after the text";
            const std::string closing = std::string("</") + c.root + ">";
            // Both sides are positions just past a point: the left is just past the last character
            // before the zeros that is not a line break, the right is just past the last closing
            // root tag before them. Equal values mean only line breaks lie between the closing tag
            // and the padding.
            EXPECT_EQ(bytes.find_last_not_of("\r\n", end - 1) + 1,
                      bytes.rfind(closing, end) + closing.size())
                << "the zero bytes follow the root element";
        } else {
            // An unpadded document may contain no zero byte at all, so the whole resource is the
            // text.
            EXPECT_EQ(end, std::string::npos);
        }

        TiXmlDocument document;
        ASSERT_TRUE(Parse(bytes, document)) << document.ErrorDesc();
        EXPECT_EQ(document.RootElement()->ValueStr(), c.root);
    }
}

TEST_F(DocumentResources, TypeNameMatchesWithoutRegardToCase)
{
    for (const wchar_t* type : {L"vxres", L"VXRES", L"VxRes"})
        EXPECT_TRUE(m_program.Has(100, type)) << type;
}

TEST_F(DocumentResources, StringTableIsNotCarried)
{
    // Id 102 must not be stored under the document type at all.
    EXPECT_FALSE(m_program.Has(102, kXmlType));
}

TEST_F(DocumentResources, SkinTableHoldsTheSkinsInOrder)
{
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"imgframe", "panel"},
        {"imgframe", "mainbgall"},
        {"imgframe", "mainbghead"},
        {"imgframe", "mainbgbody"},
        {"imgframe", "mainbgfoot"},
        {"button", "uglybtn"},
        {"button", "normalbtn"},
        {"imghorzex", "tab"},
        {"imghorzex", "progressbg"},
        {"imghorzex", "progresspos"},
        {"imghorzex", "progressposred"},
        {"imglst", "restorebtn"},
        {"imglst", "stat15"},
        {"imglst", "examani"},
        {"png", "closebtn"},
        {"png", "minbtn"},
        {"png", "headclock"},
        {"png", "greenarrow"},
    };
    const TiXmlElement* root = Load(100);
    ASSERT_NE(root, nullptr);
    std::vector<std::pair<std::string, std::string>> actual;
    // Pairs each direct child's element name with its name attribute in document order, so the
    // comparison also checks the ordering.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        actual.emplace_back(e->ValueStr(), Attribute(e, "name"));
    EXPECT_EQ(actual, expected);
}

TEST_F(DocumentResources, UnquotedValuesEndAtSpaceOrTagEnd)
{
    const TiXmlElement* root = Load(100);
    ASSERT_NE(root, nullptr);
    // A value that ran on into the following attribute or the tag end would no longer equal the
    // short expected strings below.
    const TiXmlElement* panel = root->FirstChildElement("imgframe");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Attribute(panel, "src"), "107");
    EXPECT_EQ(Attribute(panel, "crbg"), "F0F4FA");
    // LastChild returns a node, so it is turned into an element before its attributes are read.
    const TiXmlElement* arrow = root->LastChild("png")->ToElement();
    EXPECT_EQ(Attribute(arrow, "name"), "greenarrow");
    EXPECT_EQ(Attribute(arrow, "subwidth"), "0");
}

TEST_F(DocumentResources, StyleTableHoldsTheClassesInOrder)
{
    const std::vector<std::string> expected = {
        "mainall",         "mainhead",      "mainbody",        "mainfoot",      "normalbody",
        "normalfoot",      "linktext",      "panel",           "cpanel",        "client",
        "uglybtn",         "normalbtn",     "linkimage",       "boldtext",      "toptext",
        "vcentertext",     "centertext",    "tabpage",         "scanbtn",       "examtitle",
        "examscoresafe",   "examscorerisk", "examscoredanger", "examlevelsafe", "examlevelrisk",
        "examleveldanger", "examtext",      "safetext",        "risktext",      "dangertext",
        "infotext",        "filename",      "tipscantext",
    };
    const TiXmlElement* root = Load(101);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> actual;
    // Every child must be a class element; its name attribute is collected in document order.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        EXPECT_EQ(e->ValueStr(), "class");
        actual.push_back(Attribute(e, "name"));
    }
    EXPECT_EQ(actual, expected);
}

// Every picture a skin names is carried with the type its kind reads, except
// the few bitmaps the program deliberately leaves out (those skins draw nothing).
TEST_F(DocumentResources, SkinPicturesAreCarriedUnlessKnownAbsent)
{
    const std::set<int> absentBitmaps = {105, 110, 111, 112, 113};
    const TiXmlElement* root = Load(100);
    ASSERT_NE(root, nullptr);
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* src = e->Attribute("src");
        // Skins without a src attribute refer to no picture and are skipped.
        if (src == nullptr)
            continue;
        const int id = std::stoi(src);
        const bool png = e->ValueStr() == "png";
        SCOPED_TRACE(Attribute(e, "name"));
        // png skins are looked up under the PNG type, every other kind as a bitmap.
        const bool carried = m_program.Has(static_cast<WORD>(id), png ? kPngType : RT_BITMAP);
        // Expected presence: every png must be carried, and a bitmap must be carried unless its id
        // is in absentBitmaps; a non-png skin with src 105 must find nothing.
        EXPECT_EQ(carried, png || absentBitmaps.count(id) == 0) << id;
    }
    // Checked separately so each listed id is confirmed absent even if no skin names it.
    for (int id : absentBitmaps)
        EXPECT_FALSE(m_program.Has(static_cast<WORD>(id), RT_BITMAP)) << id;
}

TEST_F(DocumentResources, StyleClassesNameExistingSkins)
{
    std::set<std::string> skins;
    const TiXmlElement* skinTable = Load(100);
    ASSERT_NE(skinTable, nullptr);
    for (const TiXmlElement* e = skinTable->FirstChildElement(); e; e = e->NextSiblingElement())
        skins.insert(Attribute(e, "name"));

    const TiXmlElement* styleTable = Load(101);
    ASSERT_NE(styleTable, nullptr);
    for (const TiXmlElement* e = styleTable->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // Classes without a skin attribute are skipped; the rest must name a skin from table 100,
        // and failures report the class name.
        if (e->Attribute("skin") != nullptr) {
            EXPECT_EQ(skins.count(Attribute(e, "skin")), 1u) << Attribute(e, "name");
        }
    }
}

// A layout's expected width and height attributes and the complete set of element ids found
// anywhere beneath its root.
struct LayoutCase
{
    WORD id;
    int width;
    int height;
    std::set<int> ids;
};

// Walks every descendant of element depth-first, but not element itself, collecting class and skin
// names, the src of each icon element and each id attribute; the sets drop duplicates, so an id
// used twice is recorded once.
void CollectLayout(const TiXmlElement* element, std::set<std::string>& classes,
                   std::set<std::string>& skins, std::set<int>& icons, std::set<int>& ids)
{
    for (const TiXmlElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (e->Attribute("class") != nullptr)
            classes.insert(Attribute(e, "class"));
        if (e->Attribute("skin") != nullptr)
            skins.insert(Attribute(e, "skin"));
        if (e->ValueStr() == "icon")
            icons.insert(std::stoi(Attribute(e, "src")));
        if (e->Attribute("id") != nullptr)
            ids.insert(std::stoi(Attribute(e, "id")));
        CollectLayout(e, classes, skins, icons, ids);
    }
}

// The layouts name only classes, skins and icons that exist (the title's class
// "dlgtitle" is meant to fall back to the default class) and carry the element
// ids the dialogs act on.
TEST_F(DocumentResources, LayoutsReferToExistingClassesSkinsAndIcons)
{
    // knownClasses starts with the one class that layouts may name without the style table
    // defining it.
    std::set<std::string> knownSkins, knownClasses = {"dlgtitle"};
    const TiXmlElement* skinTable = Load(100);
    const TiXmlElement* styleTable = Load(101);
    ASSERT_TRUE(skinTable != nullptr && styleTable != nullptr);
    for (const TiXmlElement* e = skinTable->FirstChildElement(); e; e = e->NextSiblingElement())
        knownSkins.insert(Attribute(e, "name"));
    for (const TiXmlElement* e = styleTable->FirstChildElement(); e; e = e->NextSiblingElement())
        knownClasses.insert(Attribute(e, "name"));

    const LayoutCase layouts[] = {
        {103, 490, 310, {60001, 60003, 8001, 8002, 8003, 8004, 8005}},
        {104, 240, 145, {60001, 9001, 9002, 9003}},
    };
    for (const LayoutCase& c : layouts) {
        SCOPED_TRACE(c.id);
        const TiXmlElement* layer = Load(c.id);
        ASSERT_NE(layer, nullptr);
        // The title is compared with fixed UTF-8 bytes, the same encoding the document is parsed
        // with.
        EXPECT_EQ(Attribute(layer, "title"), "\xE6\x97\xB6\xE9\x97\xB4\xE5\x90\x8C\xE6\xAD\xA5");
        int width = 0, height = 0;
        // QueryIntAttribute leaves the value at 0 when the attribute is missing or not a number,
        // so the comparisons below then fail.
        layer->QueryIntAttribute("width", &width);
        layer->QueryIntAttribute("height", &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);

        std::set<std::string> classes, skins;
        std::set<int> icons, ids;
        CollectLayout(layer, classes, skins, icons, ids);
        // Exact set equality, so an id missing from the layout and an extra one both fail.
        EXPECT_EQ(ids, c.ids);
        for (const std::string& name : classes)
            EXPECT_EQ(knownClasses.count(name), 1u) << name;
        for (const std::string& name : skins)
            EXPECT_EQ(knownSkins.count(name), 1u) << name;
        // Each icon element must name an icon group the program carries.
        for (int icon : icons)
            EXPECT_TRUE(m_program.Has(static_cast<WORD>(icon), RT_GROUP_ICON)) << icon;
    }
}

} // namespace
