// Loading the image catalogue and refilling the background slots.
#include <algorithm>

#include "rules_support.h"

// A fresh kit with nothing loaded.
class ImageCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unlike RulesTest, this fixture loads no images, so a test can first name the files that
    // shall be missing and then call LoadImageCatalogue itself.
    testkit::Reset();
    // The handles are program-wide variables and outlive a test. The refill test expects exactly
    // one release, so BackgroundImage must not carry an image over from a test that ran before it.
    ResetViewState();
  }
};

TEST_F(ImageCatalogueTest, LoadsEveryImageOnceInOrder) {
  LoadImageCatalogue();
  // Whole lists are compared, so an image left out, loaded twice or moved fails here, and a new
  // catalogue image needs a line in this list at its place in the load order. The digit strip
  // stands once although it fills ten handles.
  EXPECT_EQ(testkit::ImagesLoaded(),
            (std::vector<std::string>{
                "image/grid.img",        "image/black.img",         "image/white.img",
                "image/wb0.img",         "image/wb1.img",           "image/wb2.img",
                "image/blackorb.img",    "image/whiteorb.img",      "image/bargreen.img",
                "image/numbers.img",     "image/plateplay.img",     "image/platetitle.img",
                "image/plateexit.img",   "image/emeraldorb2.img",   "image/emeraldorb3.img",
                "image/totalblack.img",  "image/totalwhite.img",    "image/winblack.img",
                "image/winwhite.img",    "image/windraw.img",       "image/title256.img",
                "image/titlebarcom.img", "image/titlebarhuman.img", "image/titlebarexit.img",
                "image/choice.img",      "image/levelclassic.img",  "image/levelcasual.img",
                "image/levelsteady.img", "image/levelsharp.img",    "image/levelstrong.img",
                "image/levelmaster.img", "image/marklegal.img",     "image/marklast.img",
                "image/markhint.img",    "image/markcursor.img",    "image/passblack.img",
                "image/passwhite.img",   "image/titlecontinue.img", "image/valueon.img",
                "image/valueoff.img",    "image/valuewindow.img",   "image/valuefullscreen.img",
                "image/valuenormal.img", "image/valuefast.img",     "image/valueshow.img",
                "image/optionsmark.img", "image/keys.img",          "image/savingfailing.img",
                "image/savingagain.img"}));
  // The handle values are copied while this array is built, so it has to stand after
  // LoadImageCatalogue; built earlier, it would hold the values from before the load.
  const struct {
    int handle;
    const char* path;
  } handles[] = {
      {GridImage, "image/grid.img"},
      {BlackStoneImage, "image/black.img"},
      {WhiteStoneImage, "image/white.img"},
      {TurningStoneImage0, "image/wb0.img"},
      {TurningStoneImage1, "image/wb1.img"},
      {TurningStoneImage2, "image/wb2.img"},
      {BlackOrbImage, "image/blackorb.img"},
      {WhiteOrbImage, "image/whiteorb.img"},
      {BarHighlightImage, "image/bargreen.img"},
      {DigitImages[0], "image/numbers.img[0]"},
      {DigitImages[9], "image/numbers.img[9]"},
      {PlayAgainPlateImage, "image/plateplay.img"},
      {TitlePlateImage, "image/platetitle.img"},
      {ExitPlateImage, "image/plateexit.img"},
      {HoverMarkImage, "image/emeraldorb2.img"},
      {SelectionMarkImage, "image/emeraldorb3.img"},
      {TotalBlackImage, "image/totalblack.img"},
      {TotalWhiteImage, "image/totalwhite.img"},
      {BlackWinsImage, "image/winblack.img"},
      {WhiteWinsImage, "image/winwhite.img"},
      {DrawnMatchImage, "image/windraw.img"},
      {TitleImage, "image/title256.img"},
      {TitleBarComputerImage, "image/titlebarcom.img"},
      {TitleBarHumansImage, "image/titlebarhuman.img"},
      {TitleBarExitImage, "image/titlebarexit.img"},
      {ChoiceImage, "image/choice.img"},
      {LevelClassicImage, "image/levelclassic.img"},
      {LevelStrongImage, "image/levelstrong.img"},
      {LevelMasterImage, "image/levelmaster.img"},
      {LegalMarkImage, "image/marklegal.img"},
      {LastMoveMarkImage, "image/marklast.img"},
      {HintMarkImage, "image/markhint.img"},
      {CursorMarkImage, "image/markcursor.img"},
      {BlackPassesImage, "image/passblack.img"},
      {WhitePassesImage, "image/passwhite.img"},
      {TitleContinueImage, "image/titlecontinue.img"},
  };
  // A piece cut from a strip has its index added to the path, which is how the first and the last
  // digit are told apart here.
  for (const auto& h : handles) EXPECT_EQ(testkit::PathOf(h.handle), h.path);
  // The catalogue's list names every image but the digits, each beside its handle.
  std::size_t count = 0;
  const CatalogueEntry* entries = CatalogueEntries(&count);
  std::vector<std::string> listed;
  for (std::size_t k = 0; k < count; ++k) {
    // An entry holds the address of its handle variable, not its value, so this reads what the
    // load put there and catches a file paired with the wrong handle.
    EXPECT_EQ(testkit::PathOf(*entries[k].handle), entries[k].file);
    listed.push_back(entries[k].file);
  }
  std::vector<std::string> loaded = testkit::ImagesLoaded();
  // The digits have no single handle and so no entry in the list. Of the 49 files loaded, taking
  // out the strip leaves the 48 that the entries must name in the same order.
  loaded.erase(std::remove(loaded.begin(), loaded.end(), "image/numbers.img"), loaded.end());
  EXPECT_EQ(listed, loaded);
  EXPECT_EQ(testkit::EventsLike("strip"), std::vector<std::string>{"strip image/numbers.img"});
}

TEST_F(ImageCatalogueTest, MissingFilesLeaveInvalidHandles) {
  // Both files must be named before the load, because the handles get their values during it.
  testkit::SetMissing("image/black.img");
  testkit::SetMissing("image/numbers.img");
  LoadImageCatalogue();
  EXPECT_EQ(BlackStoneImage, -1);
  // One missing strip file invalidates every digit, not just the first.
  for (int digit : DigitImages) EXPECT_EQ(digit, -1);
  // The white stone comes right after the missing black one in the load order, so this shows that
  // a failure does not end the loading.
  EXPECT_EQ(testkit::PathOf(WhiteStoneImage), "image/white.img");
}

TEST_F(ImageCatalogueTest, RefillingASlotReleasesTheImageItHeld) {
  RefillImageSlot(&BackgroundImage, "image/back00.img");
  // The handle is kept because the second refill overwrites the slot, and the release event names
  // the image by this number.
  int first = BackgroundImage;
  RefillImageSlot(&BackgroundImage, "image/back02.img");
  EXPECT_EQ(testkit::PathOf(BackgroundImage), "image/back02.img");
  EXPECT_EQ(testkit::LiveImages(), 1);
  // Two refills give a single release: the first found the slot without an image and had nothing
  // to give back.
  EXPECT_EQ(testkit::EventsLike("release"),
            std::vector<std::string>{"release " + std::to_string(first)});
}
