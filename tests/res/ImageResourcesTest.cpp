/*
 * Tests the pictures stored in the program file: PNG resources by their header fields and a GDI+
 * decode, bitmaps by reading their DIB header and pixels directly and through LoadBitmapW, and
 * icon groups by their directory entries and by loading each size. DibView wraps raw bitmap
 * resource bytes and resolves pixel colours for 8-bit palette and 24-bit layouts, while Decode
 * turns PNG bytes into a GDI+ bitmap that Alpha and Pixels sample. The ImageResources fixture
 * keeps GDI+ started for each test. One test parses skin table 100 to learn the colour that a
 * frame bitmap's sides must match.
 */
#include "ProgramResources.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// ------------------------------------------------------------------ helpers

uint32_t BigEndian32(const std::string& bytes, size_t offset)
{
    // Combines four bytes most significant first, the order PNG stores numbers in: bytes 00 00 00
    // 30 give 48. The caller must ensure offset + 4 lies within bytes.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// A bitmap resource: the header and pixels of a device-independent bitmap.
class DibView
{
public:
    explicit DibView(std::string bytes) : m_bytes(std::move(bytes)) {}

    bool Valid() const
    {
        // Accepts only a header of exactly BITMAPINFOHEADER's size with uncompressed pixels, the
        // layout Pixel assumes; the size check comes first so Header() never reads past a short
        // buffer.
        return m_bytes.size() >= sizeof(BITMAPINFOHEADER) &&
               Header().biSize == sizeof(BITMAPINFOHEADER) && Header().biCompression == BI_RGB;
    }
    const BITMAPINFOHEADER& Header() const
    {
        return *reinterpret_cast<const BITMAPINFOHEADER*>(m_bytes.data());
    }
    int Width() const { return Header().biWidth; }
    int Height() const { return Header().biHeight; } // positive: bottom-up rows

    // RGB of the pixel, as 0xRRGGBB.
    uint32_t Pixel(int x, int y) const
    {
        const BITMAPINFOHEADER& h = Header();
        // A palette precedes the pixels only at 8 bits or fewer, with biClrUsed entries when set
        // and 2^bits otherwise, so an 8-bit bitmap with biClrUsed 0 has 256 entries, 1024 bytes.
        const size_t colours =
            h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount) : 0;
        // Rows are padded to a multiple of four bytes: a 7-pixel 8-bit row takes (56 + 31) / 32 *
        // 4 = 8 bytes, and a 9-pixel 24-bit row takes (216 + 31) / 32 * 4 = 28.
        const size_t stride = ((h.biWidth * h.biBitCount + 31) / 32) * 4;
        // Rows are stored bottom-up, so y counts from the last stored row: in a bitmap 18 rows
        // high, y 0 is stored row 17.
        const size_t row = sizeof(BITMAPINFOHEADER) + colours * 4 + stride * (h.biHeight - 1 - y);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m_bytes.data());
        const unsigned char* colour = nullptr;
        // At 8 bits the pixel byte indexes the palette, whose four-byte entries start right after
        // the header; at 24 bits the pixel's own three bytes are read.
        if (h.biBitCount == 8)
            colour = bytes + sizeof(BITMAPINFOHEADER) + 4 * bytes[row + x];
        else
            colour = bytes + row + 3 * x;
        // Both palette entries and 24-bit pixels store blue, green, red in that order, so the
        // bytes are reversed into 0xRRGGBB.
        return colour[2] << 16 | colour[1] << 8 | colour[0];
    }

private:
    std::string m_bytes;
};

// Keeps GDI+ started for the object's lifetime; ImageResources declares it before its other
// member.
class GdiplusSession
{
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

// Decodes PNG bytes through GDI+, as the engine does.
std::unique_ptr<Gdiplus::Bitmap> Decode(const std::string& bytes)
{
    IStream* stream = nullptr;
    // The stream is built on a movable global memory block, so the data is copied into one.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr)
        return nullptr;
    ::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    // With TRUE the stream frees the block when it is released, so the block is freed here only
    // when creating the stream fails.
    if (FAILED(::CreateStreamOnHGlobal(block, TRUE, &stream))) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
    stream->Release();
    // A bitmap whose decode failed is dropped, so callers get null both for a failed allocation
    // and for a failed decode.
    if (bitmap != nullptr && bitmap->GetLastStatus() != Gdiplus::Ok)
        bitmap.reset();
    return bitmap;
}

BYTE Alpha(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap.GetPixel(x, y, &colour);
    return colour.GetA();
}

std::vector<Gdiplus::ARGB> Pixels(Gdiplus::Bitmap& bitmap, int x0, int width)
{
    // Samples columns x0 to x0 + width - 1 over every row, row by row, so two strips of the same
    // width compare position by position; with a width of 31, state 1 starts at column 31.
    std::vector<Gdiplus::ARGB> pixels;
    for (int y = 0; y < static_cast<int>(bitmap.GetHeight()); ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            Gdiplus::Color colour;
            bitmap.GetPixel(x, y, &colour);
            pixels.push_back(colour.GetValue());
        }
    }
    return pixels;
}

class ImageResources : public ::testing::Test
{
protected:
    GdiplusSession m_gdiplus;
    ProgramResources m_program;
};

// ------------------------------------------------------------------ PNG pictures

struct PngCase
{
    // A PNG resource id and the width and height its header must declare.
    WORD id;
    int width;
    int height;
};

const PngCase kPngs[] = {{501, 48, 48}, {502, 93, 17}, {503, 72, 17}, {510, 7, 13}, {133, 48, 48}};

TEST_F(ImageResources, PngPicturesHaveTheirSizeAndAnAlphaChannel)
{
    for (const PngCase& c : kPngs) {
        SCOPED_TRACE(c.id);
        const std::string bytes = m_program.Bytes(c.id, kPngType);
        // A PNG needs 33 bytes to hold the fields checked below: the 8-byte signature, then the
        // first chunk's 4-byte length, 4-byte type, 13 bytes of IHDR data and 4-byte CRC.
        ASSERT_GT(bytes.size(), 33u);
        EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1A\n"), 0);
        EXPECT_EQ(bytes.compare(12, 4, "IHDR"), 0);
        // IHDR data starts at offset 16: width at 16, height at 20, bit depth at 24, colour type
        // at 25.
        EXPECT_EQ(BigEndian32(bytes, 16), static_cast<uint32_t>(c.width));
        EXPECT_EQ(BigEndian32(bytes, 20), static_cast<uint32_t>(c.height));
        EXPECT_EQ(bytes[24], 8) << "bits per sample";
        // Colour type 6 is truecolour with alpha.
        EXPECT_EQ(bytes[25], 6) << "colour with alpha";

        // Decoding confirms GDI+ reads the same size and reports a pixel format with alpha.
        std::unique_ptr<Gdiplus::Bitmap> picture = Decode(bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), static_cast<UINT>(c.width));
        EXPECT_EQ(picture->GetHeight(), static_cast<UINT>(c.height));
        EXPECT_TRUE(Gdiplus::IsAlphaPixelFormat(picture->GetPixelFormat()));
    }
}

// Enumeration callback: the set to fill arrives through the LONG_PTR parameter, and returning TRUE
// keeps enumeration going.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages)
{
    reinterpret_cast<std::set<WORD>*>(languages)->insert(language);
    return TRUE;
}

TEST_F(ImageResources, NeutralClockIsTheSameFileAsTheClock)
{
    const std::string clock = m_program.Bytes(501, kPngType);
    ASSERT_FALSE(clock.empty());
    // Resource 133 must hold exactly the same bytes as 501.
    EXPECT_EQ(m_program.Bytes(133, kPngType), clock);

    std::set<WORD> languages;
    ::EnumResourceLanguagesW(m_program.Module(), kPngType, MAKEINTRESOURCEW(133), CollectLanguage,
                             reinterpret_cast<LONG_PTR>(&languages));
    // 133 must exist under exactly one language, the neutral one.
    EXPECT_EQ(languages, (std::set<WORD>{MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)}));
}

// The layout shows the left 47 columns of the clock: the face must lie inside
// them and fill them.
TEST_F(ImageResources, ClockFaceLiesInsideTheShownColumns)
{
    std::unique_ptr<Gdiplus::Bitmap> clock = Decode(m_program.Bytes(501, kPngType));
    ASSERT_NE(clock, nullptr);
    BYTE lastColumn = 0, firstShown = 0, lastShown = 0;
    // Each sampled column keeps its largest alpha over all 48 rows, so one visible pixel is enough
    // to raise it.
    for (int y = 0; y < 48; ++y) {
        lastColumn = std::max(lastColumn, Alpha(*clock, 47, y));
        firstShown = std::max(firstShown, Alpha(*clock, 1, y));
        lastShown = std::max(lastShown, Alpha(*clock, 45, y));
    }
    // Column 47 lies outside the shown columns 0 to 46 and must be fully transparent in every row.
    EXPECT_EQ(lastColumn, 0);
    // Columns 1 and 45 must each hold a fully opaque pixel, so the face reaches close to both
    // edges of the shown area.
    EXPECT_EQ(firstShown, 255);
    EXPECT_EQ(lastShown, 255);
    EXPECT_EQ(Alpha(*clock, 23, 24), 255);
    // The top-left corner pixel must be transparent.
    EXPECT_EQ(Alpha(*clock, 0, 0), 0);
}

// A button strip's resource id and the width of one state image; the strip holds three of them
// side by side.
struct StripCase
{
    WORD id;
    int step;
};

// Caption buttons: normal, hover and pressed images, each drawn and each
// different from the others.
TEST_F(ImageResources, ButtonStripsHoldThreeDistinctStates)
{
    for (const StripCase& c : {StripCase{502, 31}, StripCase{503, 24}}) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<Gdiplus::Bitmap> strip = Decode(m_program.Bytes(c.id, kPngType));
        ASSERT_NE(strip, nullptr);
        // 93 = 3 × 31 and 72 = 3 × 24, matching the widths listed in kPngs.
        ASSERT_EQ(strip->GetWidth(), static_cast<UINT>(3 * c.step));
        std::vector<std::vector<Gdiplus::ARGB>> states;
        for (int state = 0; state < 3; ++state) {
            states.push_back(Pixels(*strip, state * c.step, c.step));
            int opaque = 0; // pixels at least half covered
            for (Gdiplus::ARGB pixel : states.back())
                opaque += (pixel >> 24) >= 128;
            EXPECT_GT(opaque, 10) << "state " << state;
        }
        // All three pairs are compared, since equal first and third states would still pass the
        // two neighbouring checks.
        EXPECT_NE(states[0], states[1]);
        EXPECT_NE(states[1], states[2]);
        EXPECT_NE(states[0], states[2]);
    }
}

// ------------------------------------------------------------------ bitmaps

struct BitmapCase
{
    // Expected width, height and bits per pixel of a bitmap resource.
    WORD id;
    int width;
    int height;
    int bits;
};

const BitmapCase kBitmaps[] = {
    {106, 7, 29, 8},    {107, 5, 5, 8},    {108, 9, 18, 24},
    {109, 27, 102, 24}, {101, 129, 18, 8}, {104, 100, 18, 8},
};

TEST_F(ImageResources, BitmapsHaveTheirSizeAndDepthAndLoad)
{
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(c.id);
        // The stored header is checked first, then the bitmap Windows builds from the same
        // resource, so both readings must agree.
        const DibView dib(m_program.Bytes(c.id, RT_BITMAP));
        ASSERT_TRUE(dib.Valid());
        EXPECT_EQ(dib.Width(), c.width);
        EXPECT_EQ(dib.Height(), c.height);
        EXPECT_EQ(dib.Header().biBitCount, c.bits);

        HBITMAP loaded = ::LoadBitmapW(m_program.Module(), MAKEINTRESOURCEW(c.id));
        ASSERT_NE(loaded, nullptr);
        BITMAP info{};
        ::GetObjectW(loaded, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        ::DeleteObject(loaded);
    }
}

// The frame skins stretch row 14 down the window's sides and fill the centre
// with the skin's colour: the side columns next to the centre must have that
// colour, or the body would show seams.
TEST_F(ImageResources, FrameSidesBlendIntoTheSkinsCentreColour)
{
    TiXmlDocument skins;
    skins.Parse(m_program.Bytes(100, kXmlType).c_str(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_NE(skins.RootElement(), nullptr);
    // Collects the crbg of every skin drawn from bitmap 106; a set, so several skins sharing one
    // colour count once.
    std::set<std::string> centres;
    for (const TiXmlElement* e = skins.RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        const char* src = e->Attribute("src");
        if (src != nullptr && std::string(src) == "106")
            centres.insert(e->Attribute("crbg"));
    }
    // Exactly one distinct colour is allowed, since the bitmap's side columns can match only one.
    ASSERT_EQ(centres.size(), 1u);
    // crbg is hexadecimal RRGGBB: "F0F4FA" would give 0xF0F4FA, the same form Pixel returns.
    const uint32_t centre = std::stoul(*centres.begin(), nullptr, 16);

    const DibView frame(m_program.Bytes(106, RT_BITMAP));
    ASSERT_TRUE(frame.Valid());
    EXPECT_EQ(frame.Pixel(2, 14), centre);
    EXPECT_EQ(frame.Pixel(4, 14), centre);
}

// The bar bitmaps are drawn in mask mode: their rounded ends are the mask
// colour. The position bar is laid out centred on the bitmap's height, so its
// drawn rows must sit in the middle of the bitmap.
TEST_F(ImageResources, ProgressBarsAreRoundedAndCentred)
{
    // Mask colour in the 0xRRGGBB form Pixel returns.
    const uint32_t mask = 0xFF00FF;
    for (WORD id : {108, 109}) {
        SCOPED_TRACE(id);
        const DibView bar(m_program.Bytes(id, RT_BITMAP));
        ASSERT_TRUE(bar.Valid());
        int first = -1, last = -1;
        // Scans the middle column from top to bottom for the first and last rows that are not the
        // mask colour.
        for (int y = 0; y < bar.Height(); ++y) {
            if (bar.Pixel(bar.Width() / 2, y) != mask) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        ASSERT_GE(first, 0);
        // Centred means as many mask rows above the drawn rows as below: in an 18-row bitmap drawn
        // on rows 4 to 13, first is 4 and 18 - 1 - 13 is also 4.
        EXPECT_EQ(first, bar.Height() - 1 - last);
        // The outer corners of the drawn rows must be mask colour, as rounded ends leave them,
        // while the bar's middle must be drawn.
        EXPECT_EQ(bar.Pixel(0, first), mask);
        EXPECT_EQ(bar.Pixel(bar.Width() - 1, last), mask);
        EXPECT_NE(bar.Pixel(bar.Width() / 2, (first + last) / 2), mask);
    }
}

// ------------------------------------------------------------------ icons

#pragma pack(push, 2)
struct GroupIconHeader
{
    // Packed to two bytes so the header takes 6 bytes and each entry 14, matching the layout of a
    // stored icon group.
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry
{
    // A width or height of 0 stands for 256 pixels.
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits;
    DWORD bytes;
    // Resource id of the RT_ICON image this entry describes.
    WORD id;
};
#pragma pack(pop)

// The sizes Windows asks for at 100 % to 200 %, up to 256 (a group entry's 0),
// which the icon file keeps as PNG.
TEST_F(ImageResources, IconGroupsHoldTheUsualSizesUpTo256Pixels)
{
    for (WORD id : {100, 101, 107, 108, 128}) {
        SCOPED_TRACE(id);
        const std::string group = m_program.Bytes(id, RT_GROUP_ICON);
        ASSERT_GE(group.size(), sizeof(GroupIconHeader));
        const auto* header = reinterpret_cast<const GroupIconHeader*>(group.data());
        // The size must equal the header plus count entries exactly: 8 entries make 6 + 8 × 14 =
        // 118 bytes.
        ASSERT_EQ(group.size(), sizeof(GroupIconHeader) + header->count * sizeof(GroupIconEntry));
        const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
        std::set<int> sizes;
        for (WORD i = 0; i < header->count; ++i) {
            EXPECT_EQ(entries[i].width, entries[i].height);
            EXPECT_EQ(entries[i].bits, 32);
            EXPECT_TRUE(m_program.Has(entries[i].id, RT_ICON));
            sizes.insert(entries[i].width);
        }
        // Width 0 is the 256-pixel entry; the set ignores repeats, so this checks which sizes
        // exist rather than how many entries there are.
        EXPECT_EQ(sizes, (std::set<int>{0, 16, 20, 24, 32, 40, 48, 64}));

        for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
            // Each size requested must load an icon whose colour bitmap has exactly that size.
            HICON icon = static_cast<HICON>(
                ::LoadImageW(m_program.Module(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr) << size;
            ICONINFO info{};
            // GetIconInfo returns colour and mask bitmaps that the caller deletes, done after the
            // size checks.
            ASSERT_TRUE(::GetIconInfo(icon, &info));
            BITMAP colour{};
            ::GetObjectW(info.hbmColor, sizeof(colour), &colour);
            EXPECT_EQ(colour.bmWidth, size);
            EXPECT_EQ(colour.bmHeight, size);
            ::DeleteObject(info.hbmColor);
            ::DeleteObject(info.hbmMask);
            ::DestroyIcon(icon);
        }
    }
}

TEST_F(ImageResources, AllIconGroupsShowTheSameIcon)
{
    const std::string icon = m_program.Bytes(107, RT_GROUP_ICON);
    ASSERT_FALSE(icon.empty());
    const auto* entries =
        reinterpret_cast<const GroupIconEntry*>(icon.data() + sizeof(GroupIconHeader));
    // Group 107 is the reference, and its entry count is used for every other group.
    const WORD count = reinterpret_cast<const GroupIconHeader*>(icon.data())->count;
    for (WORD id : {100, 101, 108, 128}) {
        const std::string other = m_program.Bytes(id, RT_GROUP_ICON);
        ASSERT_EQ(other.size(), icon.size()) << id;
        const auto* otherEntries =
            reinterpret_cast<const GroupIconEntry*>(other.data() + sizeof(GroupIconHeader));
        // Entries are matched by position, so every group must list its images in the same order,
        // each with bytes identical to the reference image.
        for (WORD i = 0; i < count; ++i)
            EXPECT_EQ(m_program.Bytes(otherEntries[i].id, RT_ICON),
                      m_program.Bytes(entries[i].id, RT_ICON))
                << id;
    }
}

} // namespace
