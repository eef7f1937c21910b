// Images: every format told by content under the game's ".img" names, broken
// files refused, the DDS decoder, strips, handles, and where data files are
// found.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/sdl/data_path.h"
#include "platform/sdl/decoders/dds.h"
#include "platform/sdl/decoders/png_decoder.h"
#include "platform_support.h"

namespace {

using namespace platform_test;

// Colours are 0xAARRGGBB. MAGENTA and CLEAR_MAGENTA differ in alpha alone, so a picture has the
// same colours with and without the clear pixel. ODD has three different channel bytes, so swapped
// channels would show in a comparison.
constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, BLACK = 0xFF000000,
                        WHITE = 0xFFFFFFFF, GREY = 0xFF808080, ODD = 0xFF123456,
                        MAGENTA = 0xFFFF00FF, CLEAR_MAGENTA = 0x00FF00FF;

// Four by two, with black (the transparent colour) and, for formats with
// alpha, one fully transparent pixel.
Picture TestPicture(bool alpha) {
  // Pixels run row by row: black is index 3, the end of the top row, and the magenta one is index
  // 7, the end of the bottom row. The tests that draw over white change exactly these two entries
  // in what they expect, so the order must not move.
  Picture picture{
      4, 2, {RED, GREEN, BLUE, BLACK, WHITE, GREY, ODD, alpha ? CLEAR_MAGENTA : MAGENTA}};
  return picture;
}

using Writer = std::function<void(const Picture&, const std::string&)>;

// `alpha` must agree with what `write` stores. It picks the test picture and also decides which
// pixel is expected to be left out in transparent drawing.
struct Format {
  const char* name;
  bool alpha;
  Writer write;
};

// Only formats that give back the exact pixels belong here, because the results are compared for
// equality. Each name also becomes part of a file name, so it must not hold a slash.
const Format kLosslessFormats[] = {
    {"BMP 24-bit", false, [](const Picture& p, const std::string& f) { SaveBmp(p, f); }},
    {"BMP 32-bit with alpha", true,
     [](const Picture& p, const std::string& f) { SaveBmp(p, f, true); }},
    {"PNG", false, [](const Picture& p, const std::string& f) { SavePng(p, f); }},
    {"PNG with alpha", true, [](const Picture& p, const std::string& f) { SavePng(p, f, true); }},
    {"TGA 24-bit", false,
     [](const Picture& p, const std::string& f) { WriteFile(f, TgaOf(p, false)); }},
    {"TGA 32-bit", true,
     [](const Picture& p, const std::string& f) { WriteFile(f, TgaOf(p, true)); }},
    {"DDS 24-bit", false,
     [](const Picture& p, const std::string& f) { WriteFile(f, DdsOf(p, false)); }},
    {"DDS 32-bit", true,
     [](const Picture& p, const std::string& f) { WriteFile(f, DdsOf(p, true)); }},
};

using ImageTest = KitTest;

// Draws the image over white and returns its eight pixels as shown.
std::vector<unsigned> DrawnOverWhite(int image, int transparent) {
  // White goes down first, so a pixel the image leaves out reads back as 0xFFFFFF. The picture's
  // own white pixel therefore looks the same whether it was drawn or not.
  DrawRectangle(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0xFFFFFF, 1);
  // The offset is added again when reading back: pixel (3, 1) of the picture is read at (13, 21).
  // The vector has the row order of Picture, which lets it be compared with Rgb().
  DrawImage(10, 20, image, transparent);
  std::vector<unsigned> pixels;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) pixels.push_back(BackBufferPixel(10 + x, 20 + y));
  }
  return pixels;
}

// Drops the alpha byte so that stored pixels can be compared with what the back buffer shows. Both
// magentas become 0xFF00FF here.
std::vector<unsigned> Rgb(const Picture& picture) {
  std::vector<unsigned> pixels;
  for (std::uint32_t pixel : picture.argb) pixels.push_back(pixel & 0xFFFFFF);
  return pixels;
}

TEST_F(ImageTest, EveryFormatIsToldByItsContentUnderTheGamesExtension) {
  for (const Format& format : kLosslessFormats) {
    SCOPED_TRACE(format.name);
    const Picture picture = TestPicture(format.alpha);
    // Every file ends in ".img" whatever it holds, so the name gives the loader no hint and only
    // the bytes can tell the format.
    const std::string file = folder.File(std::string(format.name) + ".img");
    format.write(picture, file);
    int image = LoadImage(file.c_str());
    // A failed ASSERT leaves the whole test, so the formats after this one are not tried; the
    // trace above names the one that failed.
    ASSERT_NE(image, -1);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);

    // Opaque drawing shows every pixel's colour as stored.
    EXPECT_EQ(DrawnOverWhite(image, 0), Rgb(picture));

    // Transparent drawing follows the alpha channel where there is one, and
    // otherwise leaves out black.
    std::vector<unsigned> expected = Rgb(picture);
    // With alpha, the clear pixel at index 7 shows the white beneath while black at index 3, being
    // opaque, is still drawn. Without alpha it is the other way round: black is left out and index
    // 7 is drawn as magenta.
    if (format.alpha) {
      expected[7] = 0xFFFFFF;
    } else {
      expected[3] = 0xFFFFFF;
    }
    EXPECT_EQ(DrawnOverWhite(image, 1), expected);
  }
}

TEST_F(ImageTest, JpegIsToldByItsContent) {
  const std::string file = folder.File("photo.img");
  // JPEG is lossy, so it is kept out of the table of exact formats and its colour is compared
  // within a tolerance of 6. One flat colour, read at the middle of the picture, keeps the error
  // small.
  SaveJpeg(Picture::Solid(16, 16, 0xFFC83C1E), file);
  int image = LoadImage(file.c_str());
  ASSERT_NE(image, -1);
  DrawImage(0, 0, image, 0);
  EXPECT_TRUE(Near(BackBufferPixel(8, 8), 0xC83C1E, 6));
}

TEST_F(ImageTest, DxtCompressedDdsIsToldByItsContent) {
  DdsHeader header;
  header.formatFlags = 0x4;
  header.fourCc = FourCc("DXT1");
  Bytes file = header.Encode();
  // One block: colour 0 is 0xF800 and colour 1 is 0x001F, low byte first, then one index byte for
  // each row. The first three rows are all index 0; the last byte, 0x55, is 01 four times, so the
  // bottom row is index 1.
  for (unsigned char byte : {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x55}) file.push_back(byte);
  WriteFile(folder.File("block.img"), file);
  int image = LoadImage(folder.File("block.img").c_str());
  ASSERT_NE(image, -1);
  DrawImage(0, 0, image, 0);
  EXPECT_EQ(BackBufferPixel(0, 0), 0xFF0000u);  // index 0: red
  EXPECT_EQ(BackBufferPixel(0, 3), 0x0000FFu);  // index 1: blue
}

// --- broken files ------------------------------------------------------------------

Bytes FileOf(const Format& format, const TempFolder& folder) {
  // The same name is written over for each format. That works because the bytes are read back
  // before the next call, so the caller holds its own copy and not a path.
  const std::string file = folder.File("whole");
  format.write(TestPicture(format.alpha), file);
  return ReadFile(file);
}

// `count` lines, each "hexflip: FILE: why", and nothing else (no decoder's own
// complaints).
::testing::AssertionResult OneLineEachNaming(const std::string& said, const std::string& file,
                                             size_t count) {
  // `start` is where the current line begins and moves past each newline found. Text after the
  // last newline leaves it short of the end of `said`, which the check after the loop turns into a
  // failure.
  size_t lines = 0, start = 0;
  const std::string opening = "hexflip: " + file + ": ";
  for (size_t end; (end = said.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
    // The second condition asks for a reason after the opening. For file "a" the opening "hexflip:
    // a: " has 12 characters, so a line of 12 is refused and one of 13 accepted.
    if (said.compare(start, opening.size(), opening) != 0 || end - start <= opening.size())
      return ::testing::AssertionFailure()
             << "not a line naming " << file << ": " << said.substr(start, end - start);
  }
  if (start != said.size() || lines != count)
    return ::testing::AssertionFailure() << lines << " lines, not " << count << ":\n" << said;
  return ::testing::AssertionSuccess();
}

TEST_F(ImageTest, TruncatedFilesOfEveryFormatGiveMinusOne) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const Format& format : kLosslessFormats)
    files.push_back({format.name, FileOf(format, folder)});
  // JPEG is not in the table of lossless formats and is added by hand, so that it goes through the
  // same cuts.
  SaveJpeg(Picture::Solid(16, 16, RED), folder.File("whole"));
  files.push_back({"JPEG", ReadFile(folder.File("whole"))});

  // Counts the loads really made, so the number of lines expected follows by itself when a format
  // or a cut is added.
  size_t loads = 0;
  const std::string said = StandardErrorOf([&] {
    for (const auto& [name, whole] : files) {
      // A size above 40 makes each fixed cut a true truncation, none of them past the middle of
      // the file. In a lambda a failed ASSERT returns from the lambda only: the test goes on, with
      // `loads` holding the count so far.
      ASSERT_GT(whole.size(), 40u) << name;
      // The cuts run from an empty file to one that lacks only its last byte. At 8 bytes a PNG has
      // its signature and nothing more, so its format is recognised and the decoder has to refuse
      // the rest.
      const size_t cuts[] = {0, 1, 8, 20, whole.size() / 2, whole.size() - 1};
      for (size_t cut : cuts) {
        // Every cut goes to the same path, which lets a single file name be checked against all
        // the lines at the end.
        WriteFile(folder.File("cut.img"), Bytes(whole.begin(), whole.begin() + cut));
        EXPECT_EQ(LoadImage(folder.File("cut.img").c_str()), -1)
            << name << " cut to " << cut << " bytes";
        ++loads;
      }
    }
  });
  EXPECT_TRUE(OneLineEachNaming(said, folder.File("cut.img"), loads));
}

TEST_F(ImageTest, ACorruptPngIsRefusedInOneLine) {
  SavePng(TestPicture(false), folder.File("whole"));
  Bytes png = ReadFile(folder.File("whole"));
  // One bit changes and the length stays the same, so the size of the file gives nothing away.
  png[png.size() / 2] ^= 0x40;
  const std::string file = folder.File("corrupt.img");
  WriteFile(file, png);
  // Starts at 0 so that the -1 checked at the end must have come from the load. The text is
  // compared whole, which also rules out a second line from the PNG library.
  int image = 0;
  EXPECT_EQ(StandardErrorOf([&] { image = LoadImage(file.c_str()); }),
            "hexflip: " + file + ": cut short or damaged\n");
  EXPECT_EQ(image, -1);
}

// A PNG file of one IHDR, the extra chunks given (PLTE, tRNS...) and one IDAT
// holding `rows`, each row already with its filter byte.
Bytes PngFile(int w, int h, int depth, int colourType, const Bytes& rows,
              const std::vector<std::pair<std::string, Bytes>>& extra = {}) {
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // PNG stores its numbers with the highest byte first: 258, or 0x00000102, is written as 0, 0, 1,
  // 2.
  auto big32 = [](Bytes* out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back((v >> shift) & 0xFF);
  };
  // A chunk is length, type, data and checksum. The length counts the data alone, while the
  // checksum covers type and data together, which is why the two are joined in `typed` first.
  auto chunk = [&](const std::string& type, const Bytes& data) {
    big32(&file, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    file.insert(file.end(), typed.begin(), typed.end());
    big32(&file, static_cast<std::uint32_t>(crc32(0, typed.data(), typed.size())));
  };
  Bytes header;
  big32(&header, w);
  big32(&header, h);
  // After depth and colour type come the compression method, the filter method and the interlace
  // flag. Zero for the last means the rows follow one another from top to bottom, as `rows` holds
  // them.
  header.insert(header.end(), {static_cast<unsigned char>(depth),
                               static_cast<unsigned char>(colourType), 0, 0, 0});
  chunk("IHDR", header);
  // The extra chunks come before IDAT and in the order given, so a caller with both must list PLTE
  // before tRNS, as PNG demands.
  for (const auto& [type, data] : extra) chunk(type, data);
  // compressBound gives the largest size the packed rows can need. compress then sets packedSize
  // to the size really used, and without the resize the chunk would carry the unused rest of the
  // buffer.
  uLongf packedSize = compressBound(rows.size());
  Bytes packed(packedSize);
  compress(packed.data(), &packedSize, rows.data(), rows.size());
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return file;
}

TEST(PngDecoderTest, EveryColourTypeAndDepthGivesTheColoursItHolds) {
  // Each row starts with filter byte 0, so its samples are stored unchanged. Samples are scaled to
  // 8 bits: the 2-bit grey 2 becomes 2 * 85 = 0xAA, and the 16-bit 0x12C0 becomes 4800 / 257 =
  // 18.7, rounded to 0x13, where taking the high byte would give 0x12. A palette entry without a
  // tRNS value is opaque, and a pixel made transparent by tRNS keeps its colour.
  const struct {
    const char* name;
    Bytes file;
    std::vector<std::uint32_t> argb;  // the one row of pixels decoded
  } cases[] = {
      {"grey, 8 bits", PngFile(2, 1, 8, 0, {0, 0x00, 0x80}), {0xFF000000, 0xFF808080}},
      {"grey, 2 bits",
       PngFile(4, 1, 2, 0, {0, 0b00011011}),
       {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
      {"grey with a transparent grey",
       PngFile(2, 1, 8, 0, {0, 0x10, 0x20}, {{"tRNS", {0, 0x20}}}),
       {0xFF101010, 0x00202020}},
      {"grey and alpha", PngFile(1, 1, 8, 4, {0, 0x40, 0x7F}), {0x7F404040}},
      {"palette with alpha for its first entry",
       PngFile(2, 1, 8, 3, {0, 1, 0}, {{"PLTE", {10, 20, 30, 40, 50, 60}}, {"tRNS", {0x33}}}),
       {0xFF28323C, 0x330A141E}},
      {"colour, 16 bits: rounded to 8",
       PngFile(1, 1, 16, 2, {0, 0x12, 0xC0, 0xFF, 0xFF, 0, 0x7F}),
       {0xFF13FF00}},
      {"colour and alpha, 8 bits", PngFile(1, 1, 8, 6, {0, 1, 2, 3, 4}), {0x04010203}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* decoded = sdlkit::DecodePng(c.file.data(), c.file.size());
    ASSERT_NE(decoded, nullptr);
    // The pixels are read as 32-bit words below, which is right for this format only.
    ASSERT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(decoded->w, static_cast<int>(c.argb.size()));
    // Each case is one row high, so reading from the start of the pixels needs no regard for the
    // surface's pitch.
    const auto* row = static_cast<const std::uint32_t*>(decoded->pixels);
    EXPECT_EQ(std::vector<std::uint32_t>(row, row + decoded->w), c.argb);
    SDL_FreeSurface(decoded);
  }
}

TEST_F(ImageTest, LoadImagesGivesEachPathWhatLoadImageWould) {
  const Picture picture = TestPicture(true);
  SavePng(picture, folder.File("first.img"), true);
  SaveBmp(Picture::Solid(3, 5, ODD), folder.File("third.img"));
  const std::string first = folder.File("first.img"), missing = folder.File("missing.img"),
                    third = folder.File("third.img");
  // Each entry is a path with the size its picture is expected to have. A missing file and a null
  // path stand between two good ones, to show that a failure does not stop the entries after it.
  const ImageFile files[] = {
      {first.c_str(), 4, 2}, {missing.c_str(), 4, 2}, {nullptr, 4, 2}, {third.c_str(), 3, 5}};
  // Filled with 7 so that a -1 found afterwards was written by the call.
  int handles[4] = {7, 7, 7, 7};
  EXPECT_EQ(LoadImages(4, files, handles), -1) << "not every image loaded";
  EXPECT_EQ(handles[1], -1);
  EXPECT_EQ(handles[2], -1);
  ASSERT_GE(handles[0], 0);
  ASSERT_GE(handles[3], 0);
  EXPECT_LT(handles[0], handles[3]) << "handles are given in the paths' order";
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(handles[3], &w, &h), 0);
  // Width and height are packed into one number for a single check: 3 * 100 + 5 = 305.
  EXPECT_EQ(w * 100 + h, 305);
  const int single = LoadImage(first.c_str());
  EXPECT_EQ(DrawnOverWhite(handles[0], 1), DrawnOverWhite(single, 1));
  EXPECT_EQ(DrawnOverWhite(handles[0], 0), Rgb(picture));

  // The same two good files without the bad entries: only now is the result 0, so the -1 above
  // came from the entries that failed.
  const ImageFile whole[] = {files[0], files[3]};
  EXPECT_EQ(LoadImages(2, whole, handles), 0);
}

// The kit may decode a group after LoadImages returns: whatever a handle is
// used for first (drawn, measured, released, or the kit ended) finds the
// picture decoded, or draws nothing when it proved unreadable.
TEST_F(ImageTest, ImagesLoadedTogetherAreWholeWhateverUsesThemFirst) {
  const Picture picture = TestPicture(true);
  SavePng(picture, folder.File("good.img"), true);
  Bytes broken = ReadFile(folder.File("good.img"));
  broken[broken.size() / 2] ^= 0x40;
  WriteFile(folder.File("broken.img"), broken);
  const std::string good = folder.File("good.img"), bad = folder.File("broken.img");
  // Every entry points into `good` or `bad`, so those strings have to outlive the calls. Many
  // entries make it likelier that some pictures are still to be decoded when the checks below
  // begin.
  std::vector<ImageFile> files(24, {good.c_str(), 4, 2});
  files[1].path = bad.c_str();
  std::vector<int> handles(files.size());
  // Fills the same `handles` again at each call. The checks after a call therefore see that
  // group's handles, and the earlier ones are no longer held.
  auto loadAll = [&] { LoadImages(static_cast<int>(files.size()), files.data(), handles.data()); };

  loadAll();
  // The last handle is used first, when the pictures before it may not be decoded yet. Each check
  // after this takes a handle that nothing has touched so far in this group.
  EXPECT_EQ(DrawnOverWhite(handles.back(), 0), Rgb(picture)) << "drawn first";
  int w = 0, h = 0;
  EXPECT_EQ(GetImageSize(handles[2], &w, &h), 0) << "measured first";
  EXPECT_EQ(w * 100 + h, 402);
  EXPECT_EQ(ReleaseImage(handles[3]), 0) << "released first";
  // A released image leaves the white ground as it was, so all eight pixels are compared with a
  // plain white picture of the same size.
  EXPECT_EQ(DrawnOverWhite(handles[3], 0), Rgb(Picture::Solid(4, 2, WHITE)));
  EXPECT_EQ(DrawnOverWhite(handles[1], 0), Rgb(Picture::Solid(4, 2, WHITE)))
      << "an unreadable file draws nothing";
  EXPECT_EQ(GetImageSize(handles[1], &w, &h), -1);

  // None of the new handles is used before the kit ends, so this covers the end of the kit with a
  // group loaded and never asked for.
  loadAll();
  EndPlatform();  // with pictures still to decode: nothing leaks, nothing waits
  ASSERT_EQ(InitPlatform(), 0);
  for (int handle : handles) EXPECT_EQ(GetImageSize(handle, &w, &h), -1) << "gone with the kit";
  // The kit that was started again must load a whole group as the first one did; the result is
  // compared with the same file loaded singly.
  loadAll();
  EXPECT_EQ(DrawnOverWhite(handles[0], 1), DrawnOverWhite(LoadImage(good.c_str()), 1));
}

TEST_F(ImageTest, RunLengthTgaIsReadAndRefusedWhenCutShort) {
  // Four by two: a run of five red pixels, then three literal pixels.
  Bytes tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 24, 0x20};
  // The high bit of 0x84 marks a run, and the low bits hold the count less one: 4 + 1 = 5 pixels.
  // The one pixel that follows is blue, green, red, so 0, 0, 255 is red. At four pixels to a row
  // the run passes the row's end and covers (0, 1) too.
  for (unsigned char byte : {0x84, 0, 0, 255}) tga.push_back(byte);
  // Without the high bit the packet is literal: 2 + 1 = 3 pixels, each stored in full. They are
  // blue, green and white, and fill (1, 1) to (3, 1).
  for (unsigned char byte : {0x02, 255, 0, 0, 0, 255, 0, 255, 255, 255}) tga.push_back(byte);
  WriteFile(folder.File("rle.img"), tga);
  int image = LoadImage(folder.File("rle.img").c_str());
  ASSERT_NE(image, -1);
  // The screen is cleared so that the pixels checked cannot be left from an earlier drawing.
  ClearScreen();
  DrawImage(0, 0, image, 0);
  EXPECT_EQ(BackBufferPixel(0, 1), 0xFF0000u);
  EXPECT_EQ(BackBufferPixel(1, 1), 0x0000FFu);
  EXPECT_EQ(BackBufferPixel(3, 1), 0xFFFFFFu);
  // Dropping one byte leaves the last literal pixel with two of its three bytes. The same path is
  // written again, so the second load must go by the file's present content.
  WriteFile(folder.File("rle.img"), Bytes(tga.begin(), tga.end() - 1));
  EXPECT_EQ(LoadImage(folder.File("rle.img").c_str()), -1);
}

TEST_F(ImageTest, MissingAndForeignFilesGiveMinusOne) {
  WriteFile(folder.File("text.img"),
            Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'});
  WriteFile(folder.File("empty.img"), Bytes{});
  // The signature is right, so the file is taken for a DDS, but three bytes follow where the
  // header needs 124.
  WriteFile(folder.File("dds.img"), Bytes{'D', 'D', 'S', ' ', 1, 2, 3});
  const std::string paths[] = {folder.File("text.img"), folder.File("empty.img"),
                               folder.File("dds.img"),  folder.File("none.img"),
                               folder.Path(),           ""};
  // Besides the foreign files, the list holds a file that does not exist, the folder itself and an
  // empty path.
  for (const std::string& path : paths) EXPECT_EQ(LoadImage(path.c_str()), -1) << path;
  EXPECT_EQ(LoadImage(nullptr), -1);
}

// --- the DDS decoder -------------------------------------------------------------------

Bytes Dxt1Block(std::uint16_t c0, std::uint16_t c1, std::uint32_t indices) {
  // The indices take two bits for each pixel, the lowest bits first, row after row. 0xE4 is 11 10
  // 01 00 in binary, so the first row reads 0, 1, 2, 3 and the other twelve pixels are index 0.
  Bytes block;
  Put16(&block, c0);
  Put16(&block, c1);
  Put32(&block, indices);
  return block;
}

// Nothing checks that the blocks fit the size: the caller supplies (w + 3) / 4 by (h + 3) / 4 of
// them, row by row, at 8 bytes each for DXT1 and 16 for DXT3 and DXT5.
Bytes DxtFile(const char* fourCc, int w, int h, const Bytes& blocks) {
  DdsHeader header;
  header.width = w;
  header.height = h;
  header.formatFlags = 0x4;
  header.fourCc = FourCc(fourCc);
  Bytes file = header.Encode();
  file.insert(file.end(), blocks.begin(), blocks.end());
  return file;
}

// Decodes from a heap copy of exactly the file's size, so that AddressSanitizer
// catches any read past its end.
bool Decode(const Bytes& file, sdlkit::DecodedImage* image) {
  // An empty file gets a buffer of one byte, while the size handed to the decoder stays 0.
  std::unique_ptr<unsigned char[]> copy(new unsigned char[file.size() ? file.size() : 1]);
  std::copy(file.begin(), file.end(), copy.get());
  return sdlkit::DecodeDds(copy.get(), file.size(), image);
}

std::vector<std::uint32_t> FirstRow(const sdlkit::DecodedImage& image) {
  // Needs at least four decoded pixels, so callers assert that the decoding succeeded before they
  // call this.
  return std::vector<std::uint32_t>(image.pixels.begin(), image.pixels.begin() + 4);
}

TEST(DdsDecoderTest, Dxt1FourColoursAndThreeColoursWithTransparentBlack) {
  sdlkit::DecodedImage image;
  // Red over blue, first row indices 0, 1, 2, 3: the two ends and two thirds between.
  ASSERT_TRUE(Decode(DxtFile("DXT1", 4, 4, Dxt1Block(0xF800, 0x001F, 0xE4)), &image));
  // The two between are weighted 2 to 1. Index 2 has (2 * 255 + 0) / 3 = 170 = 0xAA of red and 85
  // = 0x55 of blue, and index 3 has them exchanged.
  EXPECT_EQ(FirstRow(image),
            (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}));
  EXPECT_EQ(image.pixels[15], 0xFFFF0000u);
  // Colour 0 not above colour 1: index 2 is the middle, index 3 transparent black.
  ASSERT_TRUE(Decode(DxtFile("DXT1", 4, 4, Dxt1Block(0x001F, 0xF800, 0xE4)), &image));
  // The middle is (0 + 255) / 2 = 127 = 0x7F in red and in blue, rounded down.
  EXPECT_EQ(FirstRow(image),
            (std::vector<std::uint32_t>{0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0x00000000}));
}

TEST(DdsDecoderTest, Dxt3ExplicitAlphaAndDxt5InterpolatedAlpha) {
  sdlkit::DecodedImage image;
  Bytes dxt3 = {0xF0, 0x08, 0, 0, 0, 0, 0, 0};  // alphas 0, 15, 8, 0, ...
  // Both ends are the same red and every pixel is index 0, so the colour is constant and only the
  // alpha varies in the results.
  Bytes red = Dxt1Block(0xF800, 0xF800, 0);
  dxt3.insert(dxt3.end(), red.begin(), red.end());
  ASSERT_TRUE(Decode(DxtFile("DXT3", 4, 4, dxt3), &image));
  // Each alpha has four bits, the low half of a byte first, and is widened by 17: 15 becomes 255
  // and 8 becomes 136 = 0x88.
  EXPECT_EQ(FirstRow(image),
            (std::vector<std::uint32_t>{0x00FF0000, 0xFFFF0000, 0x88FF0000, 0x00FF0000}));

  // Ends 255 and 0, first row indices 0, 1, 2, 7 (3 bits each).
  Bytes dxt5 = {255, 0, 0x88, 0x0E, 0, 0, 0, 0};
  dxt5.insert(dxt5.end(), red.begin(), red.end());
  ASSERT_TRUE(Decode(DxtFile("DXT5", 4, 4, dxt5), &image));
  // With the first end above the second there are six steps between them. Index 2 is 6 * 255 / 7 =
  // 218 = 0xDA, and index 7 is 255 / 7 = 36 = 0x24, both rounded down.
  EXPECT_EQ(FirstRow(image),
            (std::vector<std::uint32_t>{0xFFFF0000, 0x00FF0000, 0xDAFF0000, 0x24FF0000}));
  // Ends 0 and 255: six steps become four, with 0 and 255 at indices 6 and 7.
  dxt5 = {0, 255, 0x90, 0x0F, 0, 0, 0, 0};  // indices 0, 2, 6, 7
  dxt5.insert(dxt5.end(), red.begin(), red.end());
  ASSERT_TRUE(Decode(DxtFile("DXT5", 4, 4, dxt5), &image));
  // Here index 2 is the first of four steps from 0 to 255: 255 / 5 = 51 = 0x33. Index 6 is a fixed
  // 0 and index 7 a fixed 255, whatever the ends are.
  EXPECT_EQ(FirstRow(image),
            (std::vector<std::uint32_t>{0x00FF0000, 0x33FF0000, 0x00FF0000, 0xFFFF0000}));
}

TEST(DdsDecoderTest, SizesThatAreNotMultiplesOfFourUseTheirBlocksTopLeft) {
  Bytes blocks = Dxt1Block(0xF800, 0xF800, 0);  // red
  Bytes blue = Dxt1Block(0x001F, 0x001F, 0);
  blocks.insert(blocks.end(), blue.begin(), blue.end());
  sdlkit::DecodedImage image;
  // Five pixels across need (5 + 3) / 4 = 2 blocks, and three rows need one. The second block
  // gives only its left column, so x = 4 is blue: pixels 4, 9 and 14 of the fifteen.
  ASSERT_TRUE(Decode(DxtFile("DXT1", 5, 3, blocks), &image));
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 3);
  ASSERT_EQ(image.pixels.size(), 15u);
  EXPECT_EQ(image.pixels[3], 0xFFFF0000u);
  EXPECT_EQ(image.pixels[4], 0xFF0000FFu);
  EXPECT_EQ(image.pixels[14], 0xFF0000FFu);
}

// The decoder's own bound on a side, whoever calls it: 4096 is decoded, one
// more is refused before a pixel is made.
TEST(DdsDecoderTest, ASideOfUpTo4096IsDecodedAndALongerOneRefused) {
  for (int side : {4096, 4097}) {
    SCOPED_TRACE(side);
    Bytes blocks;
    // For 4097 this makes 1025 blocks, enough for the whole side, so the refusal cannot come from
    // missing data. The same blocks serve as one row for the wide picture and as one column for
    // the tall one.
    for (int block = 0; block < (side + 3) / 4; ++block) {
      Bytes red = Dxt1Block(0xF800, 0xF800, 0);
      blocks.insert(blocks.end(), red.begin(), red.end());
    }
    // Both are new for each side, so an empty pixel list after a refusal shows that nothing was
    // made.
    sdlkit::DecodedImage wide, tall;
    EXPECT_EQ(Decode(DxtFile("DXT1", side, 4, blocks), &wide), side == 4096);
    EXPECT_EQ(Decode(DxtFile("DXT1", 4, side, blocks), &tall), side == 4096);
    EXPECT_EQ(wide.pixels.size(), side == 4096 ? 4096u * 4 : 0u);
  }
}

TEST(DdsDecoderTest, UncompressedMasksAndPitch) {
  // 16-bit R5G6B5, rows padded to 8 bytes by the pitch field.
  DdsHeader header;
  header.width = 2;
  header.height = 2;
  // Flag 0x8 says that the pitch field counts. Two 16-bit pixels take 4 bytes of the 8 in a row,
  // and the 0xAAAA values fill the rest. A decoder that ignored the pitch would read them as the
  // second row.
  header.flags |= 0x8;
  header.pitch = 8;
  header.formatFlags = 0x40;
  header.bitCount = 16;
  header.masks[0] = 0xF800;
  header.masks[1] = 0x07E0;
  header.masks[2] = 0x001F;
  Bytes file = header.Encode();
  for (std::uint16_t pixel : {0xF800, 0x07E0, 0xAAAA, 0xAAAA, 0x001F, 0xFFFF, 0xAAAA, 0xAAAA})
    Put16(&file, pixel);
  sdlkit::DecodedImage image;
  ASSERT_TRUE(Decode(file, &image));
  EXPECT_EQ(image.pixels,
            (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
}

Bytes ValidUncompressed() {
  // The pixels take 4 * 4 * 4 = 64 bytes, after a header of 128 with its signature.
  return DdsOf(Picture::Solid(4, 4, RED), true);
}

TEST(DdsDecoderTest, MalformedHeadersAreRefused) {
  using Mutation = std::function<void(DdsHeader*)>;
  // Each change breaks one rule of a header that is otherwise accepted. For example, 0x40000000
  // pixels of 4 bytes make 2^32 bytes, which is 0 in 32-bit arithmetic, and a bit count of 24
  // leaves the alpha mask 0xFF000000 outside the pixel.
  const struct {
    const char* name;
    Mutation change;
  } cases[] = {
      {"header size", [](DdsHeader* h) { h->size = 123; }},
      {"pixel format size", [](DdsHeader* h) { h->formatSize = 0; }},
      {"no width", [](DdsHeader* h) { h->width = 0; }},
      {"no height", [](DdsHeader* h) { h->height = 0; }},
      {"huge width", [](DdsHeader* h) { h->width = 0x40000000; }},
      {"wider than the data", [](DdsHeader* h) { h->width = 5; }},
      {"taller than the data", [](DdsHeader* h) { h->height = 5; }},
      {"8-bit pixels", [](DdsHeader* h) { h->bitCount = 8; }},
      {"bit count of 33", [](DdsHeader* h) { h->bitCount = 33; }},
      {"mask past the bit count", [](DdsHeader* h) { h->bitCount = 24; }},
      {"mask with a gap", [](DdsHeader* h) { h->masks[0] = 0x00FF00FF; }},
      {"pitch past the data", [](DdsHeader* h) { h->flags |= 0x8, h->pitch = 0x7FFFFFFF; }},
      {"neither RGB nor compressed", [](DdsHeader* h) { h->formatFlags = 0x1; }},
      {"unknown compression",
       [](DdsHeader* h) { h->formatFlags = 0x4, h->fourCc = FourCc("ATI2"); }},
      {"DX10 extension", [](DdsHeader* h) { h->formatFlags = 0x4, h->fourCc = FourCc("DX10"); }},
  };
  const Bytes valid = ValidUncompressed();
  sdlkit::DecodedImage image;
  ASSERT_TRUE(Decode(valid, &image)) << "the unchanged file decodes";
  for (const auto& c : cases) {
    // A new header for every case, so that no change carries over to the next. The fields set here
    // describe 32-bit pixels with alpha, like those in `valid`.
    DdsHeader header;
    header.formatFlags = 0x41;
    header.bitCount = 32;
    header.masks[0] = 0xFF0000;
    header.masks[1] = 0xFF00;
    header.masks[2] = 0xFF;
    header.masks[3] = 0xFF000000;
    c.change(&header);
    Bytes file = header.Encode();
    // The first 128 bytes of `valid` are its signature and header; only the pixels after them are
    // joined to the changed header.
    file.insert(file.end(), valid.begin() + 128, valid.end());
    EXPECT_FALSE(Decode(file, &image)) << c.name;
  }
}

TEST(DdsDecoderTest, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  Bytes dxt5(16, 0x5A);
  // The files cover uncompressed pixels with and without alpha, two DXT1 blocks of 8 bytes and one
  // DXT5 block of 16. What the blocks hold is of no interest, only that they have the right
  // length.
  const Bytes files[] = {ValidUncompressed(), DdsOf(Picture::Solid(3, 3, BLUE), false),
                         DxtFile("DXT1", 8, 4, Bytes(16, 0xA5)), DxtFile("DXT5", 4, 4, dxt5)};
  sdlkit::DecodedImage image;
  for (const Bytes& file : files) {
    // The whole file must decode first. Otherwise a decoder that refused everything would pass the
    // loop of cuts, which goes from 0 bytes to one less than the file.
    ASSERT_TRUE(Decode(file, &image));
    for (size_t cut = 0; cut < file.size(); ++cut) {
      EXPECT_FALSE(Decode(Bytes(file.begin(), file.begin() + cut), &image))
          << cut << " of " << file.size();
    }
  }
}

// --- strips -------------------------------------------------------------------------

// Six cells of 2 by 2, three to a row, each one colour.
const std::uint32_t kCellColours[] = {RED, GREEN, BLUE, WHITE, GREY, ODD};

Picture StripPicture() {
  Picture picture = Picture::Solid(6, 4, BLACK);
  for (int k = 0; k < 6; ++k) {
    for (int y = 0; y < 2; ++y) {
      // Cell k is in column k % 3 and row k / 3: cell 4 starts at (2, 2). The six cells cover the
      // picture, so none of the black it was filled with remains.
      for (int x = 0; x < 2; ++x) picture.At(k % 3 * 2 + x, k / 3 * 2 + y) = kCellColours[k];
    }
  }
  return picture;
}

TEST_F(ImageTest, StripsAreCutRowByRow) {
  SavePng(StripPicture(), folder.File("strip.img"));
  int handles[6] = {-7, -7, -7, -7, -7, -7};
  // The numbers are the cells wanted, the cells across and down, and a cell's width and height.
  // The grid has six cells and five are asked for, so the sixth handle must keep its -7.
  ASSERT_EQ(LoadImageStrip(folder.File("strip.img").c_str(), 5, 3, 2, 2, 2, handles), 0);
  EXPECT_EQ(handles[5], -7) << "only five cells asked for";
  for (int k = 0; k < 5; ++k) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(handles[k], &w, &h), 0) << k;
    EXPECT_EQ(w * 10 + h, 22) << k;
    ClearScreen();
    DrawImage(0, 0, handles[k], 0);
    EXPECT_EQ(BackBufferPixel(0, 0), kCellColours[k] & 0xFFFFFF) << k;
    EXPECT_EQ(BackBufferPixel(1, 1), kCellColours[k] & 0xFFFFFF) << k;
    // Just right of the cell the screen is still cleared, so the neighbouring cell was not drawn
    // along with it.
    EXPECT_EQ(BackBufferPixel(2, 0), 0u) << k;
  }
  // Cells are images of their own.
  EXPECT_EQ(ReleaseImage(handles[0]), 0);
  ClearScreen();
  DrawImage(0, 0, handles[1], 0);
  EXPECT_EQ(BackBufferPixel(0, 0), GREEN & 0xFFFFFF);
}

TEST_F(ImageTest, StripsThatCannotBeCutGiveMinusOneForEveryCell) {
  SavePng(StripPicture(), folder.File("strip.img"));
  const std::string strip = folder.File("strip.img");
  // The strip is 6 by 4 pixels. Three cells of width 3 need 9, four rows of height 2 need 8, and
  // seven cells are more than 3 * 2 = 6. Each of these refuses the strip as a whole, even the
  // cells that would fit.
  const struct {
    const char* name;
    std::string path;
    int total, across, down, w, h;
  } cases[] = {
      {"cells wider than the file", strip, 6, 3, 2, 3, 2},
      {"more rows than the file", strip, 4, 1, 4, 2, 2},
      {"more cells than the grid", strip, 7, 3, 2, 2, 2},
      {"no cells across", strip, 2, 0, 2, 2, 2},
      {"no rows", strip, 2, 2, 0, 2, 2},
      {"no cell width", strip, 2, 2, 1, 0, 2},
      {"negative cell height", strip, 2, 2, 1, 2, -2},
      {"missing file", folder.File("none.img"), 2, 2, 1, 2, 2},
  };
  for (const auto& c : cases) {
    // Eight entries, to hold the largest total in the table, which is 7. They start at 5, so a -1
    // has to be written for each cell.
    int handles[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(LoadImageStrip(c.path.c_str(), c.total, c.across, c.down, c.w, c.h, handles), -1)
        << c.name;
    for (int k = 0; k < c.total; ++k) EXPECT_EQ(handles[k], -1) << c.name << " cell " << k;
  }
  int untouched = 5;
  // With a total of 0 there is no cell to mark, so the call fails without writing to the array.
  EXPECT_EQ(LoadImageStrip(strip.c_str(), 0, 1, 1, 2, 2, &untouched), -1);
  EXPECT_EQ(untouched, 5);
  EXPECT_EQ(LoadImageStrip(strip.c_str(), 1, 1, 1, 2, 2, nullptr), -1);
}

// --- handles ----------------------------------------------------------------------------

TEST_F(ImageTest, AReleasedHandleDrawsNothingAndIsNeverGivenAgain) {
  SaveBmp(Picture::Solid(2, 2, RED), folder.File("red.img"));
  int image = LoadImage(folder.File("red.img").c_str());
  ASSERT_NE(image, -1);
  EXPECT_EQ(ReleaseImage(image), 0);
  // The second release fails, so a caller can tell a handle that was still live from one already
  // gone.
  EXPECT_EQ(ReleaseImage(image), -1);
  ClearScreen();
  EXPECT_EQ(DrawImage(0, 0, image, 0), -1);
  EXPECT_EQ(DrawImageStretched(0, 0, 9, 9, image, 0), -1);
  EXPECT_EQ(BackBufferPixel(0, 0), 0u);
  int w = 7;
  EXPECT_EQ(GetImageSize(image, &w, nullptr), -1);
  // A failed call leaves the caller's variable alone.
  EXPECT_EQ(w, 7);
  EXPECT_NE(LoadImage(folder.File("red.img").c_str()), image);

  // Nor by a later start of the kit.
  int before = LoadImage(folder.File("red.img").c_str());
  EndPlatform();
  ASSERT_EQ(InitPlatform(), 0);
  int after = LoadImage(folder.File("red.img").c_str());
  EXPECT_NE(after, before);
  EXPECT_EQ(DrawImage(0, 0, before, 0), -1);
}

TEST_F(ImageTest, InvalidHandlesAreRefused) {
  // -1 is what a failed load returns, so it is the bad handle a caller is likeliest to pass on.
  // The others are another negative number, one not handed out here and the largest int.
  for (int handle : {-1, -2, 123456, 0x7FFFFFFF}) {
    EXPECT_EQ(DrawImage(0, 0, handle, 1), -1) << handle;
    EXPECT_EQ(DrawImageStretched(0, 0, 10, 10, handle, 1), -1) << handle;
    EXPECT_EQ(GetImageSize(handle, nullptr, nullptr), -1) << handle;
    EXPECT_EQ(ReleaseImage(handle), -1) << handle;
  }
}

// --- where data files are found ----------------------------------------------------------

TEST(DataPathTest, OnlyPlainRelativePathsAreJoinedToFolders) {
  // The rule looks for a whole path component equal to "..". Names that merely begin with dots,
  // such as "..x" and "...", are accepted, while "a/../b" is refused although it would stay inside
  // the folder.
  const struct {
    const char* path;
    bool contained;
  } cases[] = {{"image/grid.img", true},
               {"grid", true},
               {"image/..x", true},
               {"...", true},
               {"./a", true},
               {"", false},
               {"/etc/passwd", false},
               {"../x", false},
               {"image/../../x", false},
               {"a/..", false},
               {"..", false},
               {"a/../b", false}};
  for (const auto& c : cases) EXPECT_EQ(sdlkit::IsContainedPath(c.path), c.contained) << c.path;
}

// The same file in the working directory and in both folders: the working
// directory wins, then the folders in their order.
TEST(DataPathTest, TheSameFileInSeveralPlacesIsTakenFromTheFirstInOrder) {
  const std::string name = "image/in-several-places.img";
  const struct {
    bool inWorkingDirectory, inFirst, inSecond;
    const char* found;  // "working", "first", "second" or "none"
  } cases[] = {
      {true, true, true, "working"},   {true, false, true, "working"},
      {true, false, false, "working"}, {false, true, true, "first"},
      {false, false, true, "second"},  {false, false, false, "none"},
  };
  for (const auto& c : cases) {
    TempFolder working, first, second;
    // The name has a folder in it, which must exist in each place before a file can be written
    // there.
    for (const TempFolder* folder : {&working, &first, &second})
      std::filesystem::create_directories(folder->File("image"));
    if (c.inWorkingDirectory) WriteFile(working.File(name), Bytes{1});
    if (c.inFirst) WriteFile(first.File(name), Bytes{2});
    if (c.inSecond) WriteFile(second.File(name), Bytes{3});
    // Declared after the three folders, so it is destroyed before them at the end of each turn.
    InWorkingDirectory inside(working.Path());

    std::string found = sdlkit::ResolveDataPath(name, {first.Path(), second.Path()});

    // A copy in the working directory is returned as the relative name it was asked by; a copy in
    // a folder is returned with that folder in front.
    std::string expected = std::string(c.found) == "working"  ? name
                           : std::string(c.found) == "first"  ? first.File(name)
                           : std::string(c.found) == "second" ? second.File(name)
                                                              : "";
    EXPECT_EQ(found, expected) << "expected the copy in: " << c.found;
  }
}

TEST(DataPathTest, TheWorkingDirectoryFirstThenEachFolderInTurn) {
  TempFolder first, second;
  const std::string name = "image/hexflip-only-in-a-test.img";
  std::filesystem::create_directories(first.File("image"));
  std::filesystem::create_directories(second.File("image"));
  // At first only the second folder has the file, so the search must go on past the first. Writing
  // it to the first folder afterwards changes the answer to the same question.
  WriteFile(second.File(name), Bytes{1});
  const std::vector<std::string> folders = {first.Path(), second.Path()};

  EXPECT_EQ(sdlkit::ResolveDataPath(name, folders), second.File(name));
  WriteFile(first.File(name), Bytes{1});
  EXPECT_EQ(sdlkit::ResolveDataPath(name, folders), first.File(name));
  // A path that exists as given is used as given.
  EXPECT_EQ(sdlkit::ResolveDataPath(second.File(name), folders), second.File(name));
  EXPECT_EQ(sdlkit::ResolveDataPath("image/none.img", folders), "");
  // A folder is not a file.
  EXPECT_EQ(sdlkit::ResolveDataPath("image", folders), "");
  // No escape from a folder, even to a file that exists beside it (under a
  // name that does not exist beside the working directory).
  const std::string data = first.File("data");
  // Built from the temporary folder's own name, so that a folder of this name is unlikely to lie
  // beside the working directory.
  const std::string outside = "outside-" + std::filesystem::path(first.Path()).filename().string();
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(first.File(outside + "/image"));
  WriteFile(first.File(outside + "/" + name), Bytes{1});
  const std::string escape = "../" + outside + "/" + name;
  // These two checks make the last one mean something. The file can be reached through the folder,
  // so an empty answer is a refusal and not a file missing; and it does not exist as seen from the
  // working directory, where a path is tried as given.
  ASSERT_TRUE(std::filesystem::exists(data + "/" + escape));
  ASSERT_FALSE(std::filesystem::exists(escape));
  EXPECT_EQ(sdlkit::ResolveDataPath(escape, {data}), "");
}

}  // namespace
