// The aids on the test kit: the legal cells marked in a human's turn, the last
// stone marked, a pass named for a moment and the hint; each drawn only when
// its setting is on, and none of them a move.
#include <string>
#include <vector>

#include "flow/aids.h"
#include "flow_testing.h"
#include "game_fixture.h"
#include "players/search_levels.h"
#include "players/search_player.h"
#include "settings/settings.h"

namespace {

const char* const LEGAL_MARK = "image/marklegal.img";
const char* const LAST_MARK = "image/marklast.img";
const char* const HINT_MARK = "image/markhint.img";
const char* const AID_PICTURES[] = {LEGAL_MARK, LAST_MARK, HINT_MARK, "image/passblack.img",
                                    "image/passwhite.img"};

// A mark drawn on a cell as the scene draws it.
std::string MarkOn(const char* path, int row, int column) {
  ScreenPoint origin = CellOrigin(row, column);
  return std::string("image ") + path + " at (" + std::to_string(origin.x) + ", " +
         std::to_string(origin.y) + ") transparent";
}

std::vector<std::string> MarksOn(const char* path, const std::vector<CellPlace>& cells) {
  std::vector<std::string> marks;
  for (CellPlace cell : cells) marks.push_back(MarkOn(path, cell.row, cell.column));
  return marks;
}

std::vector<std::string> DrawsOf(const testkit::Frame& frame, const char* path) {
  std::vector<std::string> texts;
  for (const auto& call : frame.DrawsOf(path)) texts.push_back(call.Text());
  return texts;
}

bool DrawsAnAid(const testkit::Frame& frame) {
  for (const char* path : AID_PICTURES)
    if (frame.Draws(path)) return true;
  return false;
}

// The frame showing a move's dropping stone at its largest.
bool DropInStarts(const testkit::Frame& frame) {
  for (const auto& call : frame.calls)
    if (call.op == testkit::Op::Stretched && call.x2 - call.x1 == 326) return true;
  return false;
}

class AidsTest : public GameTest {
 protected:
  static void ClickOn(CellPlace cell) {
    ScreenPoint centre = CellCentre(cell.row, cell.column);
    ClickAt(centre.x, centre.y);
  }
};

// Black is the human against the computer: black's turns show black's legal
// cells, the computer's turn and every move's animation show none.
TEST_F(AidsTest, TheLegalCellsAreMarkedWhileAHumanIsAskedAndOnlyThen) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "aid on" : "aid off");
    Restart();
    GameSettings.aids.legalMoves = on;
    std::vector<std::vector<CellPlace>> asked;  // black's legal cells, each time asked
    std::vector<int> askedFrames;
    auto askedNow = [&] {
      asked.push_back(LegalMoves(SceneStones, PLAYER_BLACK));
      askedFrames.push_back(testkit::FrameCount() - 1);
    };
    auto blackAsked = [] { return Player::Idle() && OrbPlayer == PLAYER_BLACK; };
    Player player({{blackAsked,
                    [&] {
                      askedNow();
                      ClickOn(asked.back().back());
                    }},
                   {blackAsked, [&] {
                      askedNow();
                      testkit::CloseWindow();
                    }}});

    RunMatch(MatchFrom(), SEAT_HUMAN_BLACK);

    ASSERT_TRUE(player.Done());
    for (int frame = 0; frame < testkit::FrameCount(); ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      std::vector<std::string> expected;
      for (size_t turn = 0; turn < askedFrames.size(); ++turn)
        if (on && frame == askedFrames[turn]) expected = MarksOn(LEGAL_MARK, asked[turn]);
      EXPECT_EQ(DrawsOf(testkit::FrameAt(frame), LEGAL_MARK), expected);
    }
    // Black was asked twice, on the frames of its turns' scans, with the
    // computer's move between them.
    ASSERT_EQ(askedFrames.size(), 2u);
    EXPECT_GT(askedFrames[1] - askedFrames[0], 2 * 15);
    EXPECT_EQ(asked[0].size(), 9u);
  }
}

// Two players: the stone played last is marked from the frame after its
// animation, over the stone, until the next move drops in.
TEST_F(AidsTest, TheLastStoneIsMarkedFromItsMoveUntilTheNextDropsIn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "aid on" : "aid off");
    Restart();
    GameSettings.aids.lastMove = on;
    const CellPlace blacks = {2, 3}, whites = {2, 2};
    Player player({{Player::Idle, [&] { ClickOn(blacks); }},
                   {Player::Idle, [&] { ClickOn(whites); }},
                   {Player::Idle, [] { testkit::CloseWindow(); }}});

    RunMatch(MatchFrom(), SEAT_HUMANS);

    ASSERT_TRUE(player.Done());
    std::vector<int> dropIns;
    for (const auto& frame : testkit::Frames())
      if (DropInStarts(frame)) dropIns.push_back(frame.index);
    ASSERT_EQ(dropIns.size(), 2u);
    const int settled[2] = {dropIns[0] + 15, dropIns[1] + 15};  // after each animation
    for (const auto& frame : testkit::Frames()) {
      SCOPED_TRACE("frame " + std::to_string(frame.index));
      std::vector<std::string> expected;
      if (on && frame.index >= settled[1])
        expected = {MarkOn(LAST_MARK, whites.row, whites.column)};
      else if (on && frame.index >= settled[0] && frame.index < dropIns[1])
        expected = {MarkOn(LAST_MARK, blacks.row, blacks.column)};
      EXPECT_EQ(DrawsOf(frame, LAST_MARK), expected);
      if (!expected.empty()) {
        EXPECT_GT(frame.IndexOf(LAST_MARK), frame.IndexOf("image/white.img"));  // over the stone
      }
    }
  }
}

// Black cannot move at the start and passes; white (a human) plays (0,2),
// black passes again, and white's pass then ends the match.
TEST_F(AidsTest, APassIsNamedForASecondAndAHalfButNotTheOneThatEndsTheMatch) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "aid on" : "aid off");
    Restart();
    GameSettings.aids.passNotice = on;
    EmptyHexagon();
    Put({{0, 0}}, CELL_WHITE);
    Put({{0, 1}}, CELL_BLACK);
    int shownAt = -1, goneAt = -1;
    std::vector<Player::Step> steps;
    if (on)
      steps.push_back({[] { return Player::Latest().Draws("image/passblack.img"); },
                       [&] { shownAt = testkit::NowMs(); }});
    steps.push_back({[] {
                       return Player::Idle() && OrbPlayer == PLAYER_WHITE &&
                              !Player::Latest().Draws("image/passblack.img");
                     },
                     [&] {
                       goneAt = testkit::NowMs();
                       ClickOn({0, 2});
                     }});
    steps.push_back({ShowsAResult, [] { testkit::CloseWindow(); }});
    Player player(std::move(steps));

    RunMatch(MatchFrom(), SEAT_HUMANS);

    ASSERT_TRUE(player.Done());
    if (!on) {
      for (const auto& frame : testkit::Frames()) EXPECT_FALSE(DrawsAnAid(frame)) << frame.index;
      continue;
    }
    // Each of black's passes: from the first frame of its orb change to the
    // next scan. After the first, white's waiting frame is drawn again
    // without it once its time is over; the second lasts until the result,
    // which comes with white's pass and names no pass.
    const int firstOrb = 25 + 2, secondOrb = firstOrb + 9 + 1 + 15 + 8 + 1;
    std::vector<int> expected;
    for (int orb : {firstOrb, secondOrb})
      for (int k = orb; k <= orb + 8; ++k) expected.push_back(k);
    EXPECT_EQ(FramesDrawing("image/passblack.img"), expected);
    EXPECT_TRUE(FramesDrawing("image/passwhite.img").empty());
    EXPECT_EQ(FramesShowingAResult().front(), secondOrb + 9);
    EXPECT_EQ(testkit::FrameAt(firstOrb).Find("image/passblack.img").Text(),
              "image image/passblack.img at (220, 4) transparent");
    EXPECT_EQ(testkit::FrameAt(firstOrb + 9).Find("image/whiteorb.img").Text(),
              "image image/whiteorb.img at (304, 213) transparent");
    EXPECT_TRUE(testkit::FrameAt(firstOrb + 8).waitedForMessage);
    EXPECT_GE(goneAt - shownAt, 1400);
    EXPECT_LE(goneAt - shownAt, 1500);
  }
}

}  // namespace
