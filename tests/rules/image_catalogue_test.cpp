// Loading the image catalogue and refilling the background slots.
#include "rules_support.h"

// A fresh kit with nothing loaded.
class ImageCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Reset();
    ResetProgramState();
  }
};

TEST_F(ImageCatalogueTest, LoadsEveryImageOnceInOrder) {
  LoadImageCatalogue();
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
                "image/levelmaster.img"}));
  const struct {
    int handle;
    const char* path;
  } handles[] = {
      {GridImage, "image/grid.img"},
      {BlackStoneImage, "image/black.img"},
      {WhiteStoneImage, "image/white.img"},
      {TurningStoneImages[0], "image/wb0.img"},
      {TurningStoneImages[1], "image/wb1.img"},
      {TurningStoneImages[2], "image/wb2.img"},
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
  };
  for (const auto& h : handles) EXPECT_EQ(testkit::PathOf(h.handle), h.path);
  EXPECT_EQ(testkit::EventsLike("strip"), std::vector<std::string>{"strip image/numbers.img"});
}

TEST_F(ImageCatalogueTest, MissingFilesLeaveInvalidHandles) {
  testkit::SetMissing("image/black.img");
  testkit::SetMissing("image/numbers.img");
  LoadImageCatalogue();
  EXPECT_EQ(BlackStoneImage, -1);
  for (int digit : DigitImages) EXPECT_EQ(digit, -1);
  EXPECT_EQ(testkit::PathOf(WhiteStoneImage), "image/white.img");
}

TEST_F(ImageCatalogueTest, RefillingASlotReleasesTheImageItHeld) {
  RefillImageSlot(&BackgroundImage, "image/back00.img");
  int first = BackgroundImage;
  RefillImageSlot(&BackgroundImage, "image/back02.img");
  EXPECT_EQ(testkit::PathOf(BackgroundImage), "image/back02.img");
  EXPECT_EQ(testkit::LiveImages(), 1);
  EXPECT_EQ(testkit::EventsLike("release"),
            std::vector<std::string>{"release " + std::to_string(first)});
}
