// The match kept on disk through the whole program: saved after every ply
// and continued after a new start, from the title's strip or straight away;
// forgotten when abandoned; recorded and counted when it ends; a record
// replayed ply by ply; and the statistics screen.
#include <algorithm>
#include <filesystem>

#include "../support/temp_files.h"
#include "flow/keeping.h"
#include "flow_testing.h"
#include "record/storage.h"

namespace {

namespace fs = std::filesystem;

// The program with its state and data folders in a place of the test's own.
class KeepingTest : public FlowTest {
 protected:
  void Restart() override {
    FlowTest::Restart();
    testkit::SetCallLimit(2'000'000);
    UseGameFolders(folder.File("state"), folder.File("data"));
  }
  void TearDown() override { ResetGameFolders(); }

  static MatchRecord Kept() {
    MatchRecord record;
    EXPECT_TRUE(LoadMatchInProgress(&record));
    return record;
  }

  TempFolder folder;
};

// Clicks the first legal cell of the side whose orb shows, each time the
// game waits while the human's side (either side for 0) is to move, counting
// the clicks.
Player::Step ClickLegalCells(int* clicks, int human = 0) {
  auto humansTurn = [human] { return Player::Idle() && (human == 0 || OrbPlayer == human); };
  Player::Step step{humansTurn, [clicks] {
                      std::vector<CellPlace> legal = LegalMoves(SceneStones, OrbPlayer);
                      if (legal.empty()) return;
                      ScreenPoint origin = CellOrigin(legal.front().row, legal.front().column);
                      ClickAt(origin.x + 16, origin.y + 16);
                      ++*clicks;
                    }};
  step.repeats = true;
  return step;
}

bool ShowsContinueStrip() {
  return Player::Latest().Find("image/titlecontinue.img").Text() ==
         "image image/titlecontinue.img at (8, 8) transparent";
}

// The title and the strip both at rest, no choice made yet.
bool ShowsTitleWithStripWaiting() {
  return ShowsTitleWaiting() && ShowsContinueStrip();
}

TEST_F(KeepingTest, AMatchLeftByClosingTheWindowContinuesAfterANewStart) {
  int clicks = 0;
  testkit::QueueRandom({2});  // the third scene set
  {
    Player player({
        {ShowsTitleWaiting, [] { ClickAt(300, 370); }},  // two players
        ClickLegalCells(&clicks),
        {[&] { return Player::Idle() && clicks == 5; }, [] { testkit::CloseWindow(); }},
    });
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  }
  EXPECT_FALSE(fs::exists(RecordsFolder()));
  const MatchRecord kept = Kept();
  ASSERT_EQ(kept.plies.size(), 5u);
  EXPECT_EQ(kept.sceneSet, 2);
  EXPECT_EQ(SeatsOf(kept), SEAT_HUMANS);
  const Board left = SceneStones;

  // A new start: the strip is offered, and a click on it continues the match.
  Restart();
  GameSettings.level = ComputerLevel::Strong;
  Player player({
      {ShowsTitleWithStripWaiting, [] { ClickAt(100, 30); }},
      {[] { return Player::Idle() && !ShowsContinueStrip(); }, [] { testkit::CloseWindow(); }},
  });
  EXPECT_EQ(RunProgram(), 0);
  ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  EXPECT_EQ(SceneStones, left);
  EXPECT_EQ(SceneStones, ReplayRecord(kept).Position());
  EXPECT_EQ(testkit::ImagesLoaded().back(), "image/back02m.img");
  EXPECT_EQ(testkit::MusicPlayed().back(), "sound/02.bgm loop");
  EXPECT_EQ(Kept().plies, kept.plies) << "still kept until the next ply";
  EXPECT_EQ(GameSettings.level, ComputerLevel::Strong) << "no level comes with two players";
}

// An undo goes back in the kept match too: a crash after it resumes the
// match as the player left it, not with the moves taken back.
TEST_F(KeepingTest, AnUndoIsKeptAtOnce) {
  int clicks = 0;
  Player player({
      {ShowsTitleWaiting, [] { ClickAt(300, 370); }},  // two players
      ClickLegalCells(&clicks),
      {[&] { return Player::Idle() && clicks == 3; }, [] { testkit::PressKey(KEY_U); }},
      {Player::Idle, [] { testkit::CloseWindow(); }},
  });
  EXPECT_EQ(RunProgram(), 0);
  ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  EXPECT_EQ(Kept().plies.size(), 2u);
}

TEST_F(KeepingTest, ResumingGoesStraightToTheKeptMatchAndItsComputerLevel) {
  // Black's first move against the computer at the Sharp level, white to move.
  MatchRecord record;
  record.date = "2026-12-17 21:04:09 UTC";
  record.whiteIsComputer = true;
  record.level = ComputerLevel::Sharp;
  record.sceneSet = 1;
  record.plies = {Ply::Move(PLAYER_BLACK, 2, 3)};
  KeepMatchInProgress(record);

  int clicks = 0;
  Player player({
      ClickLegalCells(&clicks, PLAYER_BLACK),
      {[&] { return Player::Idle() && OrbPlayer == PLAYER_BLACK && clicks == 1; },
       [] { testkit::CloseWindow(); }},
  });
  EXPECT_EQ(RunProgram(Screen::ResumeMatch), 0);
  ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";

  EXPECT_FALSE(testkit::FrameAt(0).Draws("image/title256.img")) << "no title first";
  EXPECT_EQ(GameSettings.level, ComputerLevel::Sharp);
  // The computer replied, black moved again: four plies kept.
  const MatchRecord kept = Kept();
  ASSERT_EQ(kept.plies.size(), 4u);
  EXPECT_EQ(kept.plies[0], record.plies[0]);
  EXPECT_EQ(kept.level, ComputerLevel::Sharp);
  EXPECT_EQ(kept.sceneSet, 1);
  EXPECT_EQ(SeatsOf(kept), SEAT_HUMAN_BLACK);
}

TEST_F(KeepingTest, WithoutAMatchToContinueTheTitleIsAsEverAndResumingShowsIt) {
  for (Screen first : {Screen::Title, Screen::ResumeMatch}) {
    Restart();
    Player player({
        {ShowsTitleWaiting, [] { ClickAt(100, 30); }},  // where the strip would be
        {[] { return testkit::FrameCount() > 120; }, [] { testkit::CloseWindow(); }},
    });
    EXPECT_EQ(RunProgram(first), 0);
    EXPECT_TRUE(player.Done());
    EXPECT_TRUE(FramesDrawing("image/titlecontinue.img").empty());
    EXPECT_TRUE(FramesDrawing("image/emeraldorb3.img").empty()) << "the click took nothing";
  }
}

TEST_F(KeepingTest, AHostileKeptMatchIsRefusedWithOneLineAndTheTitleIsAsEver) {
  fs::create_directories(MatchInProgressPath() + "/inside");
  std::string said = StandardErrorOf([&] {
    Player player({{ShowsTitleWaiting, [] { testkit::CloseWindow(); }}});
    EXPECT_EQ(RunProgram(Screen::ResumeMatch), 0);
  });
  EXPECT_EQ(said,
            "hexflip: " + MatchInProgressPath() + ": a folder, not a file; no match to continue\n");
  EXPECT_TRUE(FramesDrawing("image/titlecontinue.img").empty());
  EXPECT_TRUE(fs::is_directory(MatchInProgressPath() + "/inside"));
}

TEST_F(KeepingTest, LeavingThroughThePauseMenuForgetsTheMatchButTheExitKeepsIt) {
  const struct {
    const char* plate;
    int x;
    bool kept;
  } cases[] = {{"play again", 160, false}, {"title", 320, false}, {"exit", 480, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plate);
    Restart();
    ForgetMatchInProgress();
    int clicks = 0;
    Player player({
        {ShowsTitleWaiting, [] { ClickAt(300, 370); }},
        ClickLegalCells(&clicks),
        {[&] { return Player::Idle() && clicks == 2; }, [] { testkit::Tap(MOUSE_RIGHT); }},
        {ShowsMenuWaiting, [&] { ClickAt(c.x, 320); }},
        {[] { return testkit::FrameCount() > 0; }, [] { testkit::CloseWindow(); }},
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
    MatchRecord record;
    EXPECT_EQ(LoadMatchInProgress(&record), c.kept);
  }
}

TEST_F(KeepingTest, AFinishedMatchIsRecordedCountedAndNoLongerKept) {
  Player player({
      {ShowsTitleWaiting, [] { ClickAt(300, 300); }},       // against the computer
      {ShowsSideChoiceWaiting, [] { ClickAt(500, 100); }},  // white
      PlayOnToTheEnd(),
      {ShowsMenuWaiting, [] { testkit::CloseWindow(); }},
  });
  EXPECT_EQ(RunProgram(), 0);
  ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";

  MatchRecord unused;
  EXPECT_FALSE(LoadMatchInProgress(&unused));
  std::vector<fs::path> records;
  for (const auto& entry : fs::directory_iterator(RecordsFolder())) records.push_back(entry);
  ASSERT_EQ(records.size(), 1u);
  MatchRecord record;
  ASSERT_TRUE(LoadRecordFile(records[0].string(), &record));
  const Match finished = ReplayRecord(record);
  EXPECT_TRUE(finished.Ended());
  EXPECT_TRUE(record.blackIsComputer);
  EXPECT_EQ(record.level, ComputerLevel::Classic);
  EXPECT_EQ(SceneStones, finished.Position());

  Statistics statistics;
  ASSERT_TRUE(LoadStatistics(&statistics));
  const SideStatistics& white = statistics.For(ComputerLevel::Classic, PLAYER_WHITE);
  EXPECT_EQ(white.matches, 1);
  int margin = finished.Count(PLAYER_WHITE) - finished.Count(PLAYER_BLACK);
  EXPECT_EQ(white.wins, margin > 0 ? 1 : 0);
  EXPECT_EQ(white.bestMargin, margin > 0 ? margin : 0);
}

bool ShowsSavingNotice(const char* picture) {
  return Player::Latest().Find(picture).Text() ==
         std::string("image ") + picture + " at (8, 4) transparent";
}

// A records' folder that cannot be made: the player is told on the result
// screen, the match waits in the state folder, and the next start records it.
TEST_F(KeepingTest, AMatchThatCannotBeRecordedIsToldOnScreenAndRecordedLater) {
  fs::create_directories(folder.File("data"));
  WriteText(RecordsFolder(), "a file where the records' folder belongs");
  bool told = false;
  Player player({
      {ShowsTitleWaiting, [] { ClickAt(300, 300); }},       // against the computer
      {ShowsSideChoiceWaiting, [] { ClickAt(500, 100); }},  // white
      PlayOnToTheEnd(),
      {ShowsMenuWaiting,
       [&] {
         told = ShowsSavingNotice("image/savingfailing.img");
         testkit::CloseWindow();
       }},
  });
  std::string said = StandardErrorOf([] { EXPECT_EQ(RunProgram(), 0); });
  ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  EXPECT_TRUE(told) << "the result screen names the failure";
  EXPECT_EQ(said, "hexflip: " + RecordsFolder() +
                      ": not a folder; the match is kept until it can be recorded\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("state/finished")),
                          fs::directory_iterator()),
            1);

  fs::remove(RecordsFolder());
  Restart();
  testkit::CloseWindow();
  said = StandardErrorOf([] { EXPECT_EQ(RunProgram(), 0); });
  std::vector<fs::path> records;
  for (const auto& entry : fs::directory_iterator(RecordsFolder())) records.push_back(entry);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(said, "hexflip: " + records[0].string() + ": recorded now\n");
  EXPECT_TRUE(fs::is_empty(folder.File("state/finished")));
  Statistics statistics;
  ASSERT_TRUE(LoadStatistics(&statistics));
  EXPECT_EQ(statistics.For(ComputerLevel::Classic, PLAYER_WHITE).matches, 1);
}

// A state folder that cannot be made: the first ply tells the player on the
// board for a few seconds; the finished match is still recorded once.
TEST_F(KeepingTest, AMatchThatCannotBeKeptIsToldOnTheBoardForAMoment) {
  WriteText(folder.File("state"), "a file where the state folder belongs");
  int clicks = 0;
  int toldAt = -1, goneAt = -1;
  Player player({
      {ShowsTitleWaiting, [] { ClickAt(300, 370); }},  // two players
      ClickLegalCells(&clicks),
      {[&] { return toldAt < 0 && ShowsSavingNotice("image/savingfailing.img"); },
       [&] { toldAt = GetNowMilliseconds(); }},
      {[&] { return toldAt >= 0 && !Player::Latest().Draws("image/savingfailing.img"); },
       [&, click = ClickLegalCells(&clicks).act] {
         goneAt = GetNowMilliseconds();
         click();
       }},
      ClickLegalCells(&clicks),
      {[&] { return Player::Idle() && clicks >= 4; }, [] { testkit::CloseWindow(); }},
  });
  std::string said = StandardErrorOf([] { EXPECT_EQ(RunProgram(), 0); });
  EXPECT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  EXPECT_GE(goneAt - toldAt, 3900) << "shown about four seconds";
  EXPECT_LE(goneAt - toldAt, 4600) << "shown about four seconds";
  EXPECT_EQ(said.find("the match in progress is not kept"), said.rfind("the match in progress"))
      << "said once: " << said;
}

// The stones a frame draws, by cell: what the board shows.
Board StonesShownIn(const testkit::Frame& frame) {
  Board shown = EmptyBoard();
  ForEachCell([&](int row, int column) {
    ScreenPoint origin = CellOrigin(row, column);
    for (const auto& [path, code] : {std::pair<const char*, int>{"image/black.img", CELL_BLACK},
                                     {"image/white.img", CELL_WHITE}})
      for (const auto& call : frame.DrawsOf(path))
        if (call.x1 == origin.x && call.y1 == origin.y) shown.At(row, column) = code;
  });
  shown.slots[TURN_CELL] = CELL_EMPTY;
  return shown;
}

Board WithoutCentre(const Match& match) {
  Board board = match.Position();
  board.slots[TURN_CELL] = CELL_EMPTY;
  return board;
}

TEST_F(KeepingTest, AReplayStepsThroughTheMatchFromItsEnd) {
  RecordToReplay.date = "2026-12-17 21:04:09 UTC";
  RecordToReplay.sceneSet = 3;
  Match played;
  const int cells[][2] = {{2, 3}, {1, 3}, {1, 2}, {1, 1}};
  for (const auto& cell : cells) played.Apply(Ply::Move(played.ToMove(), cell[0], cell[1]));
  RecordToReplay.plies = played.Plies();
  ASSERT_EQ(played.Plies().size(), 4u);

  std::vector<Board> shown;
  auto see = [&] { shown.push_back(StonesShownIn(Player::Latest())); };
  auto press = [](int key) { return [key] { testkit::PressKey(key); }; };
  // The replay waits for the player after each frame it shows at rest.
  auto waiting = [] { return Player::Latest().waitedForMessage; };
  auto then = [&](int key) {
    return Player::Step{waiting, [&, key] {
                          see();
                          press(key)();
                        }};
  };
  Player player({
      then(KEY_LEFT),
      then(KEY_LEFT),
      then(KEY_HOME),
      then(KEY_LEFT),  // nothing before the start
      then(KEY_RIGHT),
      then(KEY_END),
      {waiting,
       [&] {
         see();
         ClickAt(300, 300);  // a left click steps on: already at the end
       }},
      then(KEY_ESCAPE),
      {ShowsTitleWaiting, [] { testkit::CloseWindow(); }},
  });
  EXPECT_EQ(RunProgram(Screen::Replay), 0);
  ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";

  auto after = [&](std::size_t plies) {
    Match match = played;
    match.GoBackTo(plies);
    return WithoutCentre(match);
  };
  const std::vector<Board> expected = {after(4), after(3), after(2), after(0),
                                       after(0), after(1), after(4), after(4)};
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(shown[k], expected[k]) << "view " << k;
  EXPECT_TRUE(testkit::ImagesLoaded().size() > 0);
  EXPECT_EQ(testkit::MusicPlayed().front(), "sound/03.bgm loop");
}

using StatisticsScreenTest = ScreenTest;

TEST_F(StatisticsScreenTest, TheCountsStandInTheirRowsAndAClickGoesBack) {
  TempFolder data;
  UseGameFolders("", data.Path());
  WriteText(StatisticsPath(),
            "Hexflip statistics\nclassic black 12 7 4 1 23\nmaster white 3 0 3 0 -\n");
  testkit::At(2, [] { ClickAt(10, 10); });  // read in the pass that shows frame 2
  const int imagesBefore = testkit::LiveImages();

  RunStatisticsScreen();
  ResetGameFolders();

  ASSERT_EQ(testkit::FrameCount(), 2);
  const testkit::Frame& frame = testkit::FrameAt(0);
  EXPECT_EQ(frame.Find("image/statistics.img").Text(), "image image/statistics.img at (0, 0)");
  // Classic's black row: 12, 7, 4, 1 and 23 right-aligned at 300, 380, 460, 540, 612.
  auto digitsAt = [&](int y) {
    std::string text;
    for (const auto& call : frame.calls)
      if (call.y1 == y && call.path.rfind("image/numbers.img[", 0) == 0)
        text += std::to_string(call.x1) + ":" + call.path.substr(18, 1) + " ";
    return text;
  };
  EXPECT_EQ(digitsAt(114), "281:2 262:1 361:7 441:4 521:1 593:3 574:2 ");
  // Classic's white row: nothing played, no best margin.
  EXPECT_EQ(digitsAt(143), "281:0 361:0 441:0 521:0 ");
  // Master's white row, the last: three losses.
  EXPECT_EQ(digitsAt(114 + 11 * 29), "281:3 361:0 441:3 521:0 ");
  EXPECT_EQ(testkit::LiveImages(), imagesBefore) << "the picture is released";
}

// The numbers of the row whose digits stand at y, column by column: the
// digits that stand wholly inside a column (between the edge of its left
// neighbour, the row's stone for the first, and its own right edge), left to
// right; then how many stand in no column.
std::string ColumnsAt(const testkit::Frame& frame, int y) {
  enum { COLUMNS = 5, DIGIT_WIDTH = 19 };
  const int edges[COLUMNS + 1] = {182, 300, 380, 460, 540, 612};
  std::vector<std::pair<int, char>> digits;
  for (const auto& call : frame.calls)
    if (call.y1 == y && call.path.rfind("image/numbers.img[", 0) == 0)
      digits.push_back({call.x1, call.path[18]});
  std::sort(digits.begin(), digits.end());
  std::string columns[COLUMNS];
  int outside = 0;
  for (const auto& [x, digit] : digits) {
    int column = 0;
    while (column < COLUMNS && (x < edges[column] || x + DIGIT_WIDTH > edges[column + 1])) ++column;
    if (column == COLUMNS)
      ++outside;
    else
      columns[column] += digit;
  }
  std::string text;
  for (const std::string& column : columns)
    if (!column.empty()) text += (text.empty() ? "" : " ") + column;
  if (outside) text += ", and " + std::to_string(outside) + " outside every column";
  return text;
}

// The largest counts the file may hold stand whole inside their columns; a
// file with larger ones is refused rather than drawn over the neighbours.
TEST_F(StatisticsScreenTest, EveryCountTheFileMayHoldStaysInsideItsColumn) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {
      {"classic black 9999 9999 0 0 60", "9999 9999 0 0 60"},
      {"classic black 9999 0 9999 0 -", "9999 0 9999 0"},
      {"classic black 9999 0 0 9999 -", "9999 0 0 9999"},
      {"classic black 10000 10000 0 0 60", "0 0 0 0"},
      {"classic black 1000000000 0 1000000000 0 -", "0 0 0 0"},
  };
  for (const auto& each : cases) {
    Restart();
    TempFolder data;
    UseGameFolders("", data.Path());
    WriteText(StatisticsPath(), std::string("Hexflip statistics\n") + each.line + "\n");
    testkit::At(2, [] { ClickAt(10, 10); });
    RunStatisticsScreen();
    ResetGameFolders();
    ASSERT_GE(testkit::FrameCount(), 1) << each.line;
    EXPECT_EQ(ColumnsAt(testkit::FrameAt(0), 114), each.shown) << each.line;
  }
}

}  // namespace
