// A few frames drawn through the real SDL kit, off screen, with the game's own
// art, compared with golden pictures: they catch faults of the compositor
// (transparency, blending, stretching, clipping) that the draw-call tests on
// the test kit cannot see. Each frame is composed at its case's factor: at 1
// from image/, at 2 from image@2x/ on a canvas of twice the size.
#include <SDL.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "../support/flow_state.h"
#include "../support/temp_files.h"
#include "flow/aids.h"
#include "flow/keeping.h"
#include "flow/screens.h"
#include "golden.h"
#include "match/match.h"
#include "platform/platform.h"
#include "platform/sdl/probe/sdl_probe.h"
#include "record/notation.h"
#include "review/review.h"
#include "settings/settings.h"
#include "view/animation.h"
#include "view/scene.h"

namespace {

struct GoldenCase {
  const char* name;           // the picture: tests/golden/<name>.png, <name>@2x.png at factor 2
  int factor;                 // device pixels per picture pixel of the canvas
  long present;               // the frame compared: the n-th present of the run (from 1)
  std::function<void()> run;  // what the game draws; a screen that loops is closed after it
  // When given, the frame compared is the first from `present` on that it accepts.
  std::function<bool(const golden::Picture&)> ready = nullptr;
};

std::string PictureName(const GoldenCase& c) {
  return c.factor == 1 ? c.name : c.name + ("@" + std::to_string(c.factor) + "x");
}

// Names the case in Google Test's messages.
void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << PictureName(c);
}

void QuitLater() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// The scene set 0 of a match, as match setup loads it.
void LoadSceneSet() {
  BackgroundImage = LoadImage("image/back00.img");
  BoardOverlayImage = LoadImage("image/back00m.img");
}

void ShowTheStartingBoard() {
  LoadSceneSet();
  ShowMatch(Match());
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  PresentFrame();
}

// Black to play (4,0): turns the first cells of rows 1 to 3 and 5 to 7 and,
// closed by the centre, three cells of the middle row, their squares overlapping.
void PlayAMoveThatTurnsEdgesAndAMiddleRow() {
  LoadSceneSet();
  Board board = EmptyBoard();
  for (auto [row, column] : {std::pair{1, 0},
                             {2, 0},
                             {3, 0},
                             {5, 0},
                             {6, 0},
                             {7, 0},
                             {4, 1},
                             {4, 2},
                             {4, 3},
                             {3, 3},
                             {5, 5}})
    board.At(row, column) = CELL_WHITE;
  for (auto [row, column] : {std::pair{0, 0}, {8, 0}, {2, 2}, {6, 4}})
    board.At(row, column) = CELL_BLACK;
  Match match(board, PLAYER_BLACK);
  ShowMatch(match);
  // The turn's frame, which shows the counts the move keeps on screen.
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  PresentFrame();
  PlayMoveAnimation(*match.Apply(Ply::Move(PLAYER_BLACK, 4, 0)));
}

// Black leads by five stones to three.
void ShowTheResultOfAMatch() {
  LoadSceneSet();
  Board board = StartingBoard();
  board.At(2, 3) = CELL_BLACK;
  board.At(3, 4) = CELL_BLACK;
  board.At(6, 4) = CELL_WHITE;
  Match match(board, PLAYER_BLACK);
  ShowMatch(match);
  ShowMatchResult(match.Leader());
}

// Every aid on, in a human's turn two moves in: black's legal cells marked,
// white's last stone marked, a hint on one of black's cells and the notice
// of a pass over them all.
void ShowTheBoardWithEveryAid() {
  LoadSceneSet();
  GameSettings.aids = {true, true, true, true};
  Match match;
  EXPECT_TRUE(match.Apply(Ply::Move(PLAYER_BLACK, 4, 2)));
  EXPECT_TRUE(match.Apply(Ply::Move(PLAYER_WHITE, 5, 2)));
  ShowMatchWithAids(match);
  MarkLegalMoves(match);
  // The hint and the notice set to last: a slow start must not see them end.
  SceneAids.hint = match.LegalMoves().front();
  SceneAids.passedPlayer = PLAYER_WHITE;
  SceneAids.hintEndMs = SceneAids.noticeEndMs = GetNowMilliseconds() + 600000;
  ShowBoardFrame();
}

// The title's first frame that waits for a choice, after the fades and the
// bars' slides.
constexpr long TITLE_AT_REST = 99;

// The title with a match to continue: the strip in its corner.
void ShowTheTitleWithAMatchToContinue() {
  MatchToResume = MatchRecord();
  RunTitleScreen();
}

// Statistics with counts of one, two, three and four digits.
void ShowStatistics() {
  TempFolder data;
  UseGameFolders("", data.Path());
  WriteText(StatisticsPath(),
            "Hexflip statistics\n"
            "classic black 1234 1000 200 34 58\n"
            "classic white 7 5 2 0 12\n"
            "steady black 3 0 3 0 -\n"
            "master white 25 1 23 1 2\n");
  RunStatisticsScreen();
}

// A match between two players, every move a random one, from the review's fixtures.
Match TheRecordedMatch() {
  std::ifstream file(std::string(HEXFLIP_FIXTURE_DIR) + "/review/two-players.txt");
  std::stringstream text;
  text << file.rdbuf();
  MatchRecord record;
  std::string problem;
  EXPECT_TRUE(ParseRecord(text.str(), &record, &problem)) << problem;
  return ReplayRecord(record);
}

// Its review, counted exactly over the last 8 cells and 2 plies deep before
// (the game's depths would take long in a test): the last move on show, the
// summary beside the board.
void ShowTheReviewOfAMatch() {
  LoadSceneSet();
  Match match = TheRecordedMatch();
  ShowMatch(match);
  RunReview(match, SEAT_HUMANS, ReviewDepths{8, 2});
}

// The review's count is over: the progress bar's frame (its top-left pixel
// gold) is gone.
bool CountDone(const golden::Picture& picture) {
  int factor = picture.width / SCREEN_WIDTH;
  std::uint32_t barCorner =
      picture.rgb[static_cast<std::size_t>(254 * factor) * picture.width + 532 * factor];
  return barCorner != 0xC99C46;
}

// The options with some of each kind of value: switches on and off, the
// window, a level's name, the fast speed.
void ShowTheOptions() {
  GameSettings.aids.legalMoves = true;
  GameSettings.aids.passNotice = true;
  GameSettings.music = false;
  GameSettings.display = DisplayMode::Window;
  GameSettings.level = ComputerLevel::Strong;
  GameSettings.animation = AnimationSpeed::Fast;
  RunOptionsScreen(false);
}

const GoldenCase CASES[] = {
    {"title", 1, TITLE_AT_REST, RunTitleScreen},
    {"starting-board", 1, 1, ShowTheStartingBoard},
    // The turn's frame, eight drop-in frames, then flip frame 3, the largest squares.
    {"mid-flip", 1, 1 + 8 + 4, PlayAMoveThatTurnsEdgesAndAMiddleRow},
    // The plate faded in (25 frames), the menu's plates (8), the first waiting frame.
    {"result", 1, 25 + 8 + 1, ShowTheResultOfAMatch},
    {"title-continue", 1, TITLE_AT_REST, ShowTheTitleWithAMatchToContinue},
    {"statistics", 1, 1, ShowStatistics},
    // Composed from the larger pictures, lines and text drawn anew at the size.
    {"title", 2, TITLE_AT_REST, RunTitleScreen},
    {"starting-board", 2, 1, ShowTheStartingBoard},
    {"every-aid", 1, 1, ShowTheBoardWithEveryAid},
    {"every-aid", 2, 1, ShowTheBoardWithEveryAid},
    {"review", 1, 1, ShowTheReviewOfAMatch, CountDone},
    {"review", 2, 1, ShowTheReviewOfAMatch, CountDone},
    {"options", 1, 1, ShowTheOptions},
    {"options", 2, 1, ShowTheOptions},
};

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override {
    // The case's factor, whatever the display's size.
    ASSERT_EQ(SetPictureScale(GetParam().factor), 0);
    ASSERT_EQ(InitPlatform(), 0);
    ASSERT_EQ(CanvasFactor(), GetParam().factor) << "the source tree holds its image@Nx/ folder";
    ResetProgramState();
    LoadImageCatalogue();
  }
  void TearDown() override {
    EndPlatform();
    SetPictureScale(0);
    ResetProgramState();  // the handles died with the kit
  }
};

TEST_P(GoldenTest, TheFrameMatchesItsGoldenPicture) {
  const GoldenCase& c = GetParam();
  golden::Picture picture;
  bool taken = false;
  OnPresent([&](long presents) {
    if (taken || presents < c.present) return;
    if (!c.ready && presents != c.present) return;
    picture = golden::PresentedPicture();
    if (c.ready && !c.ready(picture)) return;
    taken = true;
    QuitLater();
  });

  c.run();

  OnPresent(nullptr);
  ASSERT_FALSE(picture.rgb.empty()) << "frame " << c.present << " was never presented";
  EXPECT_TRUE(golden::MatchesGolden(PictureName(c), picture));
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           if (param.param.factor != 1)
                             name += "_at_" + std::to_string(param.param.factor) + "x";
                           return name;
                         });

}  // namespace
