// The game's own data set, read with the game's own loaders: every file of the
// catalogue is there, decodes, and has the size the screens are drawn for.
#include <string>
#include <vector>

#include "platform_support.h"
#include "view/image_catalogue.h"

namespace {

using platform_test::KitTest;

// Every start-up slot of the catalogue.
std::vector<int*> CatalogueSlots() {
  // Gathers the addresses of the handles, not their values, so a caller can both read what a load
  // left in them and reset them.
  std::vector<int*> slots;
  std::size_t count = 0;
  const CatalogueEntry* entries = CatalogueEntries(&count);
  for (std::size_t k = 0; k < count; ++k) slots.push_back(entries[k].handle);
  // The digits are added from their own array, since a strip gives one handle per digit and not
  // one per file.
  for (int& digit : DigitImages) slots.push_back(&digit);
  return slots;
}

// Builds on the kit fixture, which has the platform running when a test body starts. The tests
// that try several factors end that platform and start it again themselves, leaving one running
// for TearDown to end.
class DataSetTest : public KitTest {
 protected:
  // The handles die with the kit: later tests must not draw with them.
  void TearDown() override {
    // The kit goes first, then each slot is set to -1, the value a failed load gives, so a handle
    // from this test cannot pass for a loaded picture in the next.
    KitTest::TearDown();
    for (int* slot : CatalogueSlots()) *slot = -1;
  }
};

struct ImageCase {
  const char* path;
  int width, height;  // 0: any size (drawn stretched, or free to the artist)
};

// Strips are listed at their whole size, before any cutting: numbers.img is ten digits of 19 by
// 26, hence 190 by 26, and reviewwords.img is 104 by 288, room for 16 rows of 18.
const ImageCase IMAGES[] = {
    {"image/grid.img", 640, 480},
    {"image/black.img", 32, 32},
    {"image/white.img", 32, 32},
    {"image/wb0.img", 0, 0},
    {"image/wb1.img", 0, 0},
    {"image/wb2.img", 0, 0},
    {"image/blackorb.img", 32, 32},
    {"image/whiteorb.img", 32, 32},
    {"image/bargreen.img", 0, 0},
    {"image/numbers.img", 190, 26},
    {"image/plateplay.img", 0, 0},
    {"image/platetitle.img", 0, 0},
    {"image/plateexit.img", 0, 0},
    {"image/emeraldorb2.img", 32, 32},
    {"image/emeraldorb3.img", 32, 32},
    {"image/totalblack.img", 640, 480},
    {"image/totalwhite.img", 640, 480},
    {"image/winblack.img", 0, 0},
    {"image/winwhite.img", 0, 0},
    {"image/windraw.img", 0, 0},
    {"image/title256.img", 640, 480},
    {"image/titlebarcom.img", 0, 0},
    {"image/titlebarhuman.img", 0, 0},
    {"image/titlebarexit.img", 0, 0},
    {"image/choice.img", 640, 480},
    {"image/titlecontinue.img", 200, 46},
    {"image/statistics.img", 640, 480},
    {"image/options.img", 640, 480},
    {"image/valueon.img", 180, 32},
    {"image/valueoff.img", 180, 32},
    {"image/valuewindow.img", 180, 32},
    {"image/valuefullscreen.img", 180, 32},
    {"image/valuenormal.img", 180, 32},
    {"image/valuefast.img", 180, 32},
    {"image/valueshow.img", 180, 32},
    {"image/optionsmark.img", 40, 40},
    {"image/markcursor.img", 32, 32},
    {"image/keys.img", 440, 372},
    {"image/back00.img", 640, 480},
    {"image/back01.img", 640, 480},
    {"image/back02.img", 640, 480},
    {"image/back03.img", 640, 480},
    {"image/back00m.img", 640, 480},
    {"image/back01m.img", 640, 480},
    {"image/back02m.img", 640, 480},
    {"image/back03m.img", 640, 480},
    {"image/icon.img", 0, 0},
    {"image/marklegal.img", 32, 32},
    {"image/marklast.img", 32, 32},
    {"image/markhint.img", 32, 32},
    {"image/passblack.img", 0, 0},
    {"image/passwhite.img", 0, 0},
    {"image/savingfailing.img", 200, 44},
    {"image/savingagain.img", 200, 44},
    {"image/reviewdigits.img", 110, 16},
    {"image/reviewwords.img", 104, 288},
};

TEST_F(DataSetTest, EveryImageDecodesAtTheSizeTheScreensExpect) {
  for (const ImageCase& image : IMAGES) {
    SCOPED_TRACE(image.path);
    int handle = LoadImage(image.path);
    // A file that does not load ends the whole test here, while a wrong size below is only
    // recorded and the loop goes on to the next picture.
    ASSERT_NE(handle, -1);
    int width = 0, height = 0;
    ASSERT_EQ(GetImageSize(handle, &width, &height), 0);
    // Width alone decides whether both sides are compared, so an entry of any size needs 0 for its
    // width, and a fixed one needs both numbers.
    if (image.width) {
      EXPECT_EQ(width, image.width);
      EXPECT_EQ(height, image.height);
    }
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
  }
}

TEST_F(DataSetTest, TheDigitStripCutsIntoTenDigitsAndTheCatalogueLoadsWhole) {
  LoadImageCatalogue();
  for (int digit = 0; digit < 10; ++digit) {
    int width = 0, height = 0;
    ASSERT_EQ(GetImageSize(DigitImages[digit], &width, &height), 0) << "digit " << digit;
    EXPECT_EQ(width, 19);
    EXPECT_EQ(height, 26);
  }
  // The loop above only looked at the digits; this one also finds a catalogue entry whose load
  // left -1 behind.
  for (int* slot : CatalogueSlots()) EXPECT_NE(*slot, -1);
}

// The catalogue says what size each picture is drawn at, and a file more
// than twice that is refused: the game's own pictures have exactly that size,
// at every factor, and load without a word.
TEST_F(DataSetTest, EveryPictureOfTheCatalogueHasTheSizeItIsDrawnAtEveryFactor) {
  std::size_t count = 0;
  const CatalogueEntry* entries = CatalogueEntries(&count);
  for (int factor = 1; factor <= 3; ++factor) {
    SCOPED_TRACE(std::to_string(factor) + "x");
    // The factor is chosen while no platform runs, so the one the fixture started is ended first,
    // and the next one starts at the new factor.
    EndPlatform();
    ASSERT_EQ(SetPictureScale(factor), 0);
    ASSERT_EQ(InitPlatform(), 0);
    std::vector<ImageFile> files;
    for (std::size_t k = 0; k < count; ++k)
      files.push_back({entries[k].file, entries[k].width, entries[k].height});
    std::vector<int> handles(count);
    // The sizes are asked for inside the capture because GetImageSize waits for its picture, so a
    // complaint made while decoding still ends up in the captured text.
    const std::string said = StandardErrorOf([&] {
      EXPECT_EQ(LoadImages(static_cast<int>(count), files.data(), handles.data()), 0);
      for (std::size_t k = 0; k < count; ++k) {
        SCOPED_TRACE(entries[k].file);
        int width = 0, height = 0;
        // A failure here returns from the lambda only: the remaining pictures of this factor are
        // skipped, but the captured text is still checked and the next factor still runs.
        ASSERT_EQ(GetImageSize(handles[k], &width, &height), 0);
        // Sizes are reported in 1x units: at factor 2 a file of 64 by 64 reports 32 by 32, so the
        // same numbers hold at each factor.
        EXPECT_EQ(width, entries[k].width);
        EXPECT_EQ(height, entries[k].height);
      }
    });
    EXPECT_EQ(said, "");
  }
}

// The review's pictures, loaded when a review is first offered: the same at
// every factor, its strips cut into their cells.
TEST_F(DataSetTest, TheReviewsPicturesHaveTheSizeTheyAreDrawnAtEveryFactor) {
  std::size_t count = 0;
  const CatalogueEntry* entries = ReviewCatalogueEntries(&count);
  // With an empty list the loop over the entries would pass without checking anything.
  ASSERT_GT(count, 0u);
  for (int factor = 1; factor <= 3; ++factor) {
    SCOPED_TRACE(std::to_string(factor) + "x");
    EndPlatform();
    // The handles from the previous round ended with the platform, so they are dropped before
    // LoadReviewImages fills them for the new factor.
    ForgetImageCatalogue();
    ASSERT_EQ(SetPictureScale(factor), 0);
    ASSERT_EQ(InitPlatform(), 0);
    const std::string said = StandardErrorOf([&] { LoadReviewImages(); });
    EXPECT_EQ(said, "");
    for (std::size_t k = 0; k < count; ++k) {
      SCOPED_TRACE(entries[k].file);
      int width = 0, height = 0;
      ASSERT_EQ(GetImageSize(*entries[k].handle, &width, &height), 0);
      EXPECT_EQ(width, entries[k].width);
      EXPECT_EQ(height, entries[k].height);
    }
    for (int handle : ReviewDigitImages) {
      int width = 0, height = 0;
      ASSERT_EQ(GetImageSize(handle, &width, &height), 0);
      EXPECT_EQ(width, 11);
      EXPECT_EQ(height, 16);
    }
    for (int handle : ReviewWordImages) {
      int width = 0, height = 0;
      ASSERT_EQ(GetImageSize(handle, &width, &height), 0);
      EXPECT_EQ(width, 104);
      EXPECT_EQ(height, 18);
    }
  }
  // TearDown resets only what CatalogueSlots lists, and that does not walk the review's entries.
  ForgetImageCatalogue();  // the handles die with the kit
}

TEST_F(DataSetTest, EverySoundAndMusicFilePlays) {
  for (const char* effect :
       {"sound/reverse.eff", "sound/on.eff", "sound/menu.eff", "sound/appear.eff"})
    EXPECT_EQ(PlaySoundEffect(effect, PLAY_BACKGROUND), 0) << effect;
  for (const char* music :
       {"sound/title.bgm", "sound/00.bgm", "sound/01.bgm", "sound/02.bgm", "sound/03.bgm"})
    EXPECT_EQ(PlayMusicFile(music, PLAY_LOOP), 0) << music;
}

}  // namespace
