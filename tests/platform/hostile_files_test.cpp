// Hostile data files: every file kept under tests/data/hostile/ (crafted, or
// found by the fuzzers of fuzz/) is refused within a small, fixed amount of
// memory; pictures are refused by the size their header claims, before any
// pixel is allocated, and only whole files of the five formats are read.
#include <algorithm>
#include <filesystem>

#include "allocation_counter.h"
#include "platform/sdl/decoders/effect_decoder.h"
#include "platform/sdl/decoders/file_checks.h"
#include "platform_support.h"

namespace {

using namespace platform_test;
using sdlkit::CheckImageFile;
using sdlkit::ImageFormat;

// Installed before any test starts a kit and its audio thread.
const bool kCountingInstalled = (InstallAllocationCounting(), true);

// Far below a picture's pixels or a long sound, far above reading a header.
constexpr std::size_t kImageBudget = 1 << 20;
constexpr std::size_t kSoundBudget = 4 << 20;

const std::string kHostile = std::string(HEXFLIP_SOURCE_DIR) + "/tests/data/hostile/";

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

using HostileFileTest = KitTest;

TEST_F(HostileFileTest, EveryHostilePictureIsRefusedWithinASmallBudget) {
  ASSERT_TRUE(kCountingInstalled);
  const std::vector<std::string> files = FilesIn(kHostile + "image");
  ASSERT_FALSE(files.empty()) << kHostile;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    int image = 0, handles[10];
    std::size_t bytes = 0;
    {
      AllocationCounter counter;
      image = LoadImage(file.c_str());
      EXPECT_EQ(LoadImageStrip(file.c_str(), 10, 10, 1, 19, 26, handles), -1);
      bytes = counter.Bytes();
    }
    EXPECT_EQ(image, -1);
    EXPECT_EQ(handles[0], -1);
    EXPECT_LT(bytes, kImageBudget);
  }
}

TEST_F(HostileFileTest, EveryHostileEffectIsRefusedWithinASmallBudget) {
  const std::vector<std::string> files = FilesIn(kHostile + "sound");
  ASSERT_FALSE(files.empty()) << kHostile;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    int played = 0;
    std::size_t bytes = 0;
    {
      AllocationCounter counter;
      played = PlaySoundEffect(file.c_str(), PLAY_BACKGROUND);
      bytes = counter.Bytes();
    }
    EXPECT_EQ(played, -1);
    EXPECT_LT(bytes, kSoundBudget);
  }
}

// The crafted pictures are refused for the size they claim, or for a format
// the game does not read, not by luck of a decoder.
TEST(HostilePictureTest, RefusedForTheSizeClaimedOrTheFormat) {
  const struct {
    const char* name;
    ImageFormat format;
    long long width, height;
  } cases[] = {
      {"bmp-claims-7-by-268-million.img", ImageFormat::Bmp, 7, 268435456},
      {"jpeg-claims-12000-square.img", ImageFormat::Jpeg, 12000, 12000},
      {"rle-tga-claims-12000-square.img", ImageFormat::Tga, 12000, 12000},
      {"qoi-claims-16384-square.img", ImageFormat::Unknown, 0, 0},
      {"svg-claims-12000-square.img", ImageFormat::Unknown, 0, 0},
      {"gif-claims-12000-square.img", ImageFormat::Unknown, 0, 0},
  };
  for (const auto& c : cases) {
    const Bytes file = ReadFile(kHostile + "image/" + c.name);
    ASSERT_FALSE(file.empty()) << c.name;
    const sdlkit::ImageFileCheck check = CheckImageFile(file.data(), file.size());
    EXPECT_EQ(check.format, c.format) << c.name;
    EXPECT_EQ(check.width, c.width) << c.name;
    EXPECT_EQ(check.height, c.height) << c.name;
    EXPECT_FALSE(check.Acceptable()) << c.name;
  }
}

// --- the size limit ---------------------------------------------------------------

struct Writer {
  const char* name;
  std::function<Bytes(const Picture&, const TempFolder&)> write;
};

Bytes Written(const std::function<void(const std::string&)>& save, const TempFolder& folder) {
  save(folder.File("written"));
  return ReadFile(folder.File("written"));
}

const Writer kWriters[] = {
    {"BMP",
     [](const Picture& p, const TempFolder& f) {
       return Written([&](const std::string& path) { SaveBmp(p, path); }, f);
     }},
    {"PNG",
     [](const Picture& p, const TempFolder& f) {
       return Written([&](const std::string& path) { SavePng(p, path); }, f);
     }},
    {"JPEG",
     [](const Picture& p, const TempFolder& f) {
       return Written([&](const std::string& path) { SaveJpeg(p, path); }, f);
     }},
    {"TGA", [](const Picture& p, const TempFolder&) { return TgaOf(p, false); }},
    {"DDS", [](const Picture& p, const TempFolder&) { return DdsOf(p, false); }},
};

// A picture drawn over the whole screen may be at most 1280 by 960 at 1x,
// whatever the format, told from its header before any pixel is allocated.
TEST_F(HostileFileTest, PicturesUpToTwiceTheScreenLoadAndLargerOnesDoNot) {
  const struct {
    int w, h;
    bool loads;
  } sizes[] = {{1280, 1, true}, {1, 960, true},   {1281, 1, false},
               {1, 961, false}, {4096, 1, false}, {2048, 2048, false}};
  for (const Writer& writer : kWriters) {
    for (const auto& size : sizes) {
      const std::string shape = std::to_string(size.w) + " by " + std::to_string(size.h);
      SCOPED_TRACE(std::string(writer.name) + " " + shape);
      const Bytes bytes = writer.write(Picture::Solid(size.w, size.h, 0xFF336699), folder);
      const sdlkit::ImageFileCheck check = CheckImageFile(bytes.data(), bytes.size());
      EXPECT_EQ(check.width, size.w);
      EXPECT_EQ(check.height, size.h);
      const std::string file = folder.File("picture.img");
      WriteFile(file, bytes);
      std::size_t largest = 0;
      int image = -1;
      const std::string said = StandardErrorOf([&] {
        AllocationCounter counter;
        image = LoadImage(file.c_str());
        largest = counter.Largest();
      });
      EXPECT_EQ(image != -1, size.loads);
      if (size.loads) {
        EXPECT_GE(largest, 960u * 4) << "the counter missed the pixels";
        EXPECT_EQ(said, "");
      } else {
        EXPECT_LT(largest, bytes.size() + 4096) << "more than the file was read";
        // An uncompressed file of that size is refused unread, for its length.
        const std::string why = bytes.size() > (1280u * 960 * 4 + (1u << 20))
                                    ? "cannot be read, is empty or is larger than 6 MB"
                                    : shape + " is more than twice the 640 by 480 it is drawn at";
        EXPECT_EQ(said, "hexflip: " + file + ": " + why + "\n");
      }
      ReleaseImage(image);
    }
  }
}

// The pictures held are bounded all together, 64 MB at 1x, checked before
// each is decoded: a data set of tiny files that each claim a screenful
// cannot make the game take more.
TEST_F(HostileFileTest, ThePicturesHeldStayWithin64MegabytesAt1x) {
  const std::string file = folder.File("big.img");
  SavePng(Picture::Solid(1280, 960, 0xFF336699), file);  // 4.7 MB decoded
  std::vector<int> held;
  std::string said;
  for (int k = 0; k < 14; ++k) {
    said = StandardErrorOf([&] { held.push_back(LoadImage(file.c_str())); });
  }
  for (int k = 0; k < 13; ++k) EXPECT_NE(held[k], -1) << k;
  EXPECT_EQ(held[13], -1) << "13 pictures of 4.7 MB fill the 64 MB";
  EXPECT_EQ(said, "hexflip: " + file + ": the pictures would take more than 64 MB\n");
  ASSERT_EQ(ReleaseImage(held[0]), 0);
  const int again = LoadImage(file.c_str());
  EXPECT_NE(again, -1) << "a released picture gives its room back";
  int handles[10];
  EXPECT_EQ(LoadImageStrip(file.c_str(), 10, 10, 1, 128, 960, handles), -1)
      << "a strip is bounded too";
  ASSERT_EQ(ReleaseImage(held[1]), 0);
  EXPECT_EQ(LoadImageStrip(file.c_str(), 10, 10, 1, 128, 960, handles), 0)
      << "its cells take no more than its picture";
}

// Each picture is taken at most twice as large as the game draws it, at the
// factor of its file, told from the header: a stone drawn at 32 by 32 may be
// 64 by 64 in image/ and 128 by 128 in image@2x/, a strip the size of its
// cells together.
TEST_F(HostileFileTest, EachPictureIsAtMostTwiceTheSizeItIsDrawnAt) {
  const struct {
    int factor, w, h;
    bool loads;
  } cases[] = {
      {1, 64, 64, true},   {1, 65, 64, false},   {1, 64, 65, false},   {1, 2048, 2048, false},
      {2, 128, 128, true}, {2, 130, 128, false}, {2, 128, 130, false},
  };
  for (const auto& c : cases) {
    const std::string shape = std::to_string(c.w) + " by " + std::to_string(c.h);
    SCOPED_TRACE(std::to_string(c.factor) + "x, " + shape);
    EndPlatform();
    ASSERT_EQ(SetPictureScale(c.factor), 0);
    ASSERT_EQ(InitPlatform(), 0);
    TempFolder data;
    const std::string folderAtFactor = data.File(c.factor == 1 ? "image" : "image@2x");
    std::filesystem::create_directory(folderAtFactor);
    SavePng(Picture::Solid(c.w, c.h, 0xFF336699), folderAtFactor + "/stone.img");
    const Bytes bytes = ReadFile(folderAtFactor + "/stone.img");
    const std::string path = data.File("image/stone.img");
    const ImageFile file = {path.c_str(), 32, 32};
    int handle = -1, width = 0, height = 0;
    std::size_t largest = 0;
    const std::string said = StandardErrorOf([&] {
      AllocationCounter counter;
      LoadImages(1, &file, &handle);
      GetImageSize(handle, &width, &height);  // waits for the picture
      largest = counter.Largest();
    });
    if (c.loads) {
      EXPECT_EQ(width * 1000 + height, (c.w / c.factor) * 1000 + c.h / c.factor);
      EXPECT_EQ(said, "");
    } else {
      EXPECT_EQ(GetImageSize(handle, &width, &height), -1) << "refused, it draws nothing";
      EXPECT_LT(largest, bytes.size() + 4096) << "more than the file was read";
      const std::string drawn =
          std::to_string(32 * c.factor) + " by " + std::to_string(32 * c.factor);
      EXPECT_EQ(said, "hexflip: " + folderAtFactor + "/stone.img: " + shape +
                          " is more than twice the " + drawn + " it is drawn at\n");
    }
  }

  EndPlatform();
  ASSERT_EQ(SetPictureScale(1), 0);
  ASSERT_EQ(InitPlatform(), 0);
  const struct {
    int w, h;
    bool loads;
  } strips[] = {{380, 52, true}, {381, 52, false}, {380, 53, false}};
  for (const auto& strip : strips) {
    SCOPED_TRACE("a strip of 10 digits of 19 by 26 in " + std::to_string(strip.w) + " by " +
                 std::to_string(strip.h));
    const std::string path = folder.File("digits.img");
    SavePng(Picture::Solid(strip.w, strip.h, 0xFF336699), path);
    int digits[10];
    const std::string said = StandardErrorOf([&] {
      EXPECT_EQ(LoadImageStrip(path.c_str(), 10, 10, 1, 19, 26, digits) == 0, strip.loads);
    });
    EXPECT_EQ(said.empty(), strip.loads) << said;
    for (int digit : digits) ReleaseImage(digit);
  }
}

// --- formats the game does not read -------------------------------------------------

TEST_F(HostileFileTest, OnlyTheFiveFormatsAreRead) {
  // Small, valid pictures of formats SDL_image would read, and the game does not.
  const Bytes gif = {'G', 'I', 'F',  '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 0,    0, 0, 0,
                     0,   0,   0x2C, 0,   0,   0,   0, 1, 0, 1, 0,    0, 2, 2,   0x44, 1, 0, 0x3B};
  const Bytes qoi = {'q', 'o',  'i', 'f', 0, 0, 0, 1, 0, 0, 0, 1, 3,
                     0,   0xFE, 255, 0,   0, 0, 0, 0, 0, 0, 0, 0, 1};
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
      "<rect width=\"2\" height=\"2\" fill=\"red\"/></svg>\n";
  const Bytes pnm = {'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 255, 0, 0};
  const struct {
    const char* name;
    Bytes bytes;
  } files[] = {{"GIF", gif}, {"QOI", qoi}, {"SVG", Bytes(svg.begin(), svg.end())}, {"PNM", pnm}};
  for (const auto& file : files) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    SDL_Surface* bySdlImage = IMG_Load_RW(stream, 1);
    EXPECT_NE(bySdlImage, nullptr) << file.name << ": SDL_image itself reads it";
    SDL_FreeSurface(bySdlImage);
    WriteFile(folder.File("foreign.img"), file.bytes);
    EXPECT_EQ(LoadImage(folder.File("foreign.img").c_str()), -1) << file.name;
  }
}

// --- whole files -----------------------------------------------------------------------

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes Segment(unsigned char marker, const Bytes& body) {
  Bytes segment = {0xFF, marker, static_cast<unsigned char>((body.size() + 2) >> 8),
                   static_cast<unsigned char>(body.size() + 2)};
  segment.insert(segment.end(), body.begin(), body.end());
  return segment;
}

// A JPEG is whole when its markers lead from the start to the end of the
// image, not merely when it ends in the end marker.
TEST_F(HostileFileTest, AJpegIsWholeOnlyWhenItsMarkersLeadToTheEnd) {
  TempFolder scratch;
  SaveJpeg(Picture::Solid(16, 16, 0xFF20A040), scratch.File("whole.jpg"));
  const Bytes whole = ReadFile(scratch.File("whole.jpg"));
  ASSERT_TRUE(sdlkit::JpegComplete(whole.data(), whole.size()));
  const Bytes end = {0xFF, 0xD9}, start = {0xFF, 0xD8};
  const Bytes frameMarker = {0xFF, 0xC0};
  const size_t frame = static_cast<size_t>(
      std::search(whole.begin(), whole.end(), frameMarker.begin(), frameMarker.end()) -
      whole.begin());
  ASSERT_LT(frame, whole.size());
  // A thumbnail (a whole JPEG of its own) inside an APP1 segment: the file cut
  // just after it ends in the end marker too.
  const Bytes withThumbnail =
      Cat({start, Segment(0xE1, Cat({Bytes{'E', 'x', 'i', 'f', 0, 0}, whole})),
           Bytes(whole.begin() + 2, whole.end())});
  ASSERT_TRUE(sdlkit::JpegComplete(withThumbnail.data(), withThumbnail.size()));
  const size_t thumbnailEnd = 2 + 4 + 6 + whole.size();

  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"cut after the thumbnail",
       Bytes(withThumbnail.begin(), withThumbnail.begin() + thumbnailEnd)},
      {"cut inside the frame header, end marker added",
       Cat({Bytes(whole.begin(), whole.begin() + frame + 6), end})},
      {"cut before the scan, end marker added",
       Cat({Bytes(whole.begin(), whole.begin() + frame), end})},
      {"no scan", Cat({start, Segment(0xC0, {8, 0, 1, 0, 1, 1, 1, 0x11, 0}), end})},
      {"a scan before the frame", Cat({start, Segment(0xDA, {1, 1, 0, 0, 63, 0}), Bytes{0, 0},
                                       Segment(0xC0, {8, 0, 1, 0, 1, 1, 1, 0x11, 0}), end})},
      {"a segment longer than the file", Cat({start, Bytes{0xFF, 0xE0, 0x40, 0x00}, end})},
      {"no end marker", Bytes(whole.begin(), whole.end() - 2)},
      {"garbage where a marker belongs", Cat({start, Bytes{0x12, 0x34}, end})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(sdlkit::JpegComplete(c.bytes.data(), c.bytes.size())) << c.name;
    WriteFile(folder.File("cut.img"), c.bytes);
    EXPECT_EQ(LoadImage(folder.File("cut.img").c_str()), -1) << c.name;
  }
}

// Inside a scan only the decoder can tell that data is missing: a scan cut
// short and followed by the end marker would be padded with grey.
TEST_F(HostileFileTest, AJpegWhoseScanIsCutIsRefusedEvenWithItsEndMarker) {
  Picture noisy = Picture::Solid(32, 32, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) noisy.At(x, y) = 0xFF000000u | (x * 2654435761u ^ y * 40503u);
  }
  TempFolder scratch;
  SaveJpeg(noisy, scratch.File("whole.jpg"));
  const Bytes whole = ReadFile(scratch.File("whole.jpg"));
  WriteFile(folder.File("whole.img"), whole);
  ASSERT_NE(LoadImage(folder.File("whole.img").c_str()), -1);
  const Bytes scanMarker = {0xFF, 0xDA};
  const size_t scan = static_cast<size_t>(
      std::search(whole.begin(), whole.end(), scanMarker.begin(), scanMarker.end()) -
      whole.begin());
  ASSERT_LT(scan + 4, whole.size());
  const size_t data = scan + 2 + (whole[scan + 2] << 8 | whole[scan + 3]);
  ASSERT_GT(whole.size() - data, 200u) << "too little scan data to cut";
  for (size_t cut : {data + 1, (data + whole.size()) / 2, whole.size() - 10}) {
    const Bytes cutShort = Cat({Bytes(whole.begin(), whole.begin() + cut), Bytes{0xFF, 0xD9}});
    WriteFile(folder.File("cut.img"), cutShort);
    EXPECT_EQ(LoadImage(folder.File("cut.img").c_str()), -1) << "cut at " << cut;
  }
}

// A 4 by 2 eight-bit BMP with a grey palette, its pixels as given.
Bytes Bmp8(std::uint32_t compression, const Bytes& pixels, std::int32_t height = 2) {
  Bytes bytes = {'B', 'M'};
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  Put32(&bytes, offset + static_cast<std::uint32_t>(pixels.size()));
  Put32(&bytes, 0);
  Put32(&bytes, offset);
  for (std::uint32_t field : {40u, 4u, static_cast<std::uint32_t>(height)}) Put32(&bytes, field);
  Put16(&bytes, 1);
  Put16(&bytes, 8);
  for (std::uint32_t field :
       {compression, static_cast<std::uint32_t>(pixels.size()), 0u, 0u, 0u, 0u})
    Put32(&bytes, field);
  for (int k = 0; k < 256; ++k) Put32(&bytes, static_cast<std::uint32_t>(k * 0x010101));
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return bytes;
}

TEST_F(HostileFileTest, BmpRowsOrRunsMustAllBeThere) {
  const Bytes rows = {10, 20, 30, 40, 50, 60, 70, 80};
  // Two lines: a run of four 0x80 pixels, then a literal run of four.
  const Bytes runs = {4, 0x80, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1};
  const struct {
    const char* name;
    Bytes bytes;
    bool loads;
  } cases[] = {
      {"whole rows", Bmp8(0, rows), true},
      {"a row short", Bmp8(0, Bytes(rows.begin(), rows.end() - 4)), false},
      {"whole runs", Bmp8(1, runs), true},
      {"runs without their end code", Bmp8(1, Bytes(runs.begin(), runs.end() - 2)), false},
      {"a literal run past the end", Bmp8(1, {0, 40, 1, 2}), false},
      {"runs stored top row first", Bmp8(1, runs, -2), false},
      {"JPEG inside", Bmp8(4, rows), false},
      {"height of -2^31", Bmp8(0, rows, INT32_MIN), false},
  };
  for (const auto& c : cases) {
    WriteFile(folder.File("bmp.img"), c.bytes);
    const int image = LoadImage(folder.File("bmp.img").c_str());
    EXPECT_EQ(image != -1, c.loads) << c.name;
    if (!c.loads) continue;
    int w = 0, h = 0;
    GetImageSize(image, &w, &h);
    EXPECT_EQ(w * 10 + h, 42) << c.name;
  }
}

}  // namespace
