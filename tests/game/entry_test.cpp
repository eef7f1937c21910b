// The program entry: start-up order, the catalogue, start failure, missing data.
#include <string>
#include <vector>

#include "flow_testing.h"

namespace {

// The start-up loads in their exact order. The digits are one "strip" load that yields ten images.
// Another test cuts the path out after the first blank, so each entry has to stay one word, a
// blank and the path. The title's background is absent because the title loads it itself.
const std::vector<std::string> CATALOGUE_LOADS = {
    "load image/grid.img",        "load image/black.img",         "load image/white.img",
    "load image/wb0.img",         "load image/wb1.img",           "load image/wb2.img",
    "load image/blackorb.img",    "load image/whiteorb.img",      "load image/bargreen.img",
    "strip image/numbers.img",    "load image/plateplay.img",     "load image/platetitle.img",
    "load image/plateexit.img",   "load image/emeraldorb2.img",   "load image/emeraldorb3.img",
    "load image/totalblack.img",  "load image/totalwhite.img",    "load image/winblack.img",
    "load image/winwhite.img",    "load image/windraw.img",       "load image/title256.img",
    "load image/titlebarcom.img", "load image/titlebarhuman.img", "load image/titlebarexit.img",
    "load image/choice.img",      "load image/levelclassic.img",  "load image/levelcasual.img",
    "load image/levelsteady.img", "load image/levelsharp.img",    "load image/levelstrong.img",
    "load image/levelmaster.img", "load image/marklegal.img",     "load image/marklast.img",
    "load image/markhint.img",    "load image/markcursor.img",    "load image/passblack.img",
    "load image/passwhite.img",   "load image/titlecontinue.img", "load image/valueon.img",
    "load image/valueoff.img",    "load image/valuewindow.img",   "load image/valuefullscreen.img",
    "load image/valuenormal.img", "load image/valuefast.img",     "load image/valueshow.img",
    "load image/optionsmark.img", "load image/keys.img",          "load image/savingfailing.img",
    "load image/savingagain.img"};

using EntryTest = FlowTest;

std::vector<std::string> EventTexts() {
  std::vector<std::string> texts;
  for (const auto& event : testkit::Events()) texts.push_back(event.text);
  return texts;
}

TEST_F(EntryTest, StartsTheKitLoadsTheCatalogueInOrderAndEndsAfterTheTitle) {
  // The window closes before the program starts, yet the catalogue, the title's music and its
  // background are still loaded; only the frames are missing, hence the frame count of 0.
  testkit::CloseWindow();  // the title ends at its first check

  EXPECT_EQ(RunProgram(), 0);

  // The log setting has to come before the start of the kit, the cursor after it and before the
  // first load.
  std::vector<std::string> expected = {"log 0", "init", "cursor 1"};
  expected.insert(expected.end(), CATALOGUE_LOADS.begin(), CATALOGUE_LOADS.end());
  expected.insert(expected.end(), {"music sound/title.bgm loop", "load image/back00.img", "end"});
  EXPECT_EQ(EventTexts(), expected);
  EXPECT_EQ(testkit::FrameCount(), 0);
  EXPECT_EQ(testkit::CursorVisible(), 1);
  // The ten digits come from one picture, and each has to sit at the index of its own value, so
  // that DigitImages[7] is the piece numbered 7.
  for (int digit = 0; digit < 10; ++digit)
    EXPECT_EQ(testkit::PathOf(DigitImages[digit]),
              "image/numbers.img[" + std::to_string(digit) + "]");
  EXPECT_EQ(testkit::PathOf(TitleBarHumansImage), "image/titlebarhuman.img");
  EXPECT_EQ(testkit::PathOf(BackgroundImage), "image/back00.img");
}

TEST_F(EntryTest, AFailedStartEndsWithMinusOneHavingLoadedAndShownNothing) {
  testkit::SetInitResult(-1);

  EXPECT_EQ(RunProgram(), -1);

  EXPECT_EQ(EventTexts(), (std::vector<std::string>{"log 0", "init"}));
  // A kit that failed to start is not ended either; the events stop at "init", and the cursor
  // stays off.
  EXPECT_EQ(testkit::EndCalls(), 0);
  EXPECT_EQ(testkit::CursorVisible(), 0);
  EXPECT_EQ(testkit::FrameCount(), 0);
}

TEST_F(EntryTest, WithoutAnyDataTheTitleRunsOverACleanScreenAndItsExitEndsTheProgram) {
  // Turns an entry such as "load image/grid.img" into the bare path "image/grid.img"; the "strip"
  // entry works the same way.
  for (const auto& load : CATALOGUE_LOADS) testkit::SetMissing(load.substr(load.find(' ') + 1));
  testkit::SetMissing("image/back00.img");
  testkit::SetMissing("sound/title.bgm");
  testkit::At(98, [] { ClickAt(300, 430); });  // the exit bar, in the first waiting frame

  EXPECT_EQ(RunProgram(), 0);

  // Frames 0 to 97 are the title's phases, frame 98 waits and takes the click, and 16 more show
  // the selection: 115 in all. Missing pictures must not change this timing.
  EXPECT_EQ(testkit::FrameCount(), 98 + 1 + 16);  // phases, one waiting frame, selection
  EXPECT_TRUE(testkit::Ended());
  EXPECT_EQ(testkit::LiveImages(), 0);
  for (const auto& frame : testkit::Frames()) {
    for (const auto& call : frame.calls) {
      // Images are still drawn when their files are missing, but the kit records them with the
      // path "-". A real path here would mean that some picture was loaded after all.
      if (call.op == testkit::Op::Image) {
        ASSERT_EQ(call.path, "-") << "frame " << frame.index;
      }
    }
  }
  // This sound was not marked missing, so it is still played, once, for the chosen entry.
  EXPECT_EQ(testkit::SoundsPlayed(), (std::vector<std::string>{"sound/menu.eff background"}));
}

}  // namespace
