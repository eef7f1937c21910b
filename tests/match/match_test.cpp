// The match model on its own: plies applied and refused, the turn, the counts,
// the end, and the way back to an earlier ply. No kit is linked.
#include "match/match.h"

#include <random>

#include "../support/board_rules.h"

// Names a ply in Google Test's messages.
void PrintTo(const Ply& ply, std::ostream* out) {
  *out << (ply.player == PLAYER_BLACK ? "black " : "white ");
  if (ply.IsPass())
    *out << "passes";
  else
    *out << "on " << CellText(ply.row, ply.column);
}

namespace {

// The same codes also serve as the centre argument of PositionWith.
enum { B = CELL_BLACK, W = CELL_WHITE };

// What a caller can read of a match.
struct Seen {
  // Every field is held by value, so a Seen taken before a ply still shows the old state once the
  // match has moved on.
  Board position;
  int toMove;
  int black, white, leader;
  bool ended, mustPass;
  std::vector<CellPlace> legal;
  std::vector<Ply> plies;
};

// The values are matched to the fields of Seen by position alone; two counts in the wrong order
// would still compile.
Seen SeenOf(const Match& match) {
  return {match.Position(),          match.ToMove(),     match.Count(PLAYER_BLACK),
          match.Count(PLAYER_WHITE), match.Leader(),     match.Ended(),
          match.MustPass(),          match.LegalMoves(), match.Plies()};
}

// Success when match reads as expected; otherwise names what differs.
::testing::AssertionResult Shows(const Match& match, const Seen& expected) {
  Seen seen = SeenOf(match);
  ::testing::AssertionResult same = BoardIs(seen.position, expected.position);
  if (!same) return same;
  std::string differences;
  // Generic, since the fields are numbers, flags and lists. Each difference is added rather than
  // returned, so one failure names them all, as in "the match differs in: leader; plies;".
  auto compare = [&](const char* what, auto actual, auto wanted) {
    if (!(actual == wanted)) differences += std::string(" ") + what + ";";
  };
  compare("player to move", seen.toMove, expected.toMove);
  compare("black's count", seen.black, expected.black);
  compare("white's count", seen.white, expected.white);
  compare("leader", seen.leader, expected.leader);
  compare("end", seen.ended, expected.ended);
  compare("pass due", seen.mustPass, expected.mustPass);
  compare("legal moves", seen.legal, expected.legal);
  compare("plies", seen.plies, expected.plies);
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the match differs in:" << differences;
}

// The match against the rule as a player states it: the centre holds the
// player to move, the legal cells are that player's (none once ended), a
// pass is due exactly when there are none, and the counts are the stones.
void ExpectFollowsTheRule(const Match& match) {
  const Board& position = match.Position();
  EXPECT_EQ(position.At(TURN_ROW, TURN_COLUMN), match.ToMove());
  // The legal cells are worked out afresh from the board by the test support, not taken from the
  // match. An ended match must offer none, whatever its board would allow.
  CellSet legal = match.Ended() ? CellSet{} : LegalCellsOf(position, match.ToMove());
  EXPECT_EQ(match.LegalMoves(), InRowOrder(legal));
  for (auto [row, column] : HexagonCells())
    EXPECT_EQ(match.IsLegal(row, column), legal.count({row, column}) == 1) << CellText(row, column);
  // Both halves matter: an ended match has no legal cells either, yet no pass is due in it.
  EXPECT_EQ(match.MustPass(), !match.Ended() && legal.empty());
  int black = StonesOf(position, PLAYER_BLACK), white = StonesOf(position, PLAYER_WHITE);
  EXPECT_EQ(match.Count(PLAYER_BLACK), black);
  EXPECT_EQ(match.Count(PLAYER_WHITE), white);
  EXPECT_EQ(match.Leader(), black > white ? PLAYER_BLACK : black < white ? PLAYER_WHITE : 0);
}

// Every cell outside the centre holding code, but for the given stones.
Board FilledWith(int code, const std::vector<Stone>& except, int centre) {
  std::vector<Stone> stones;
  for (auto [row, column] : HexagonCells())
    if (!IsCentre(row, column)) stones.push_back({row, column, code});
  Board board = PositionWith(stones, centre);
  // Comes after the fill, so an exception replaces the stone already there; CELL_EMPTY as its code
  // clears the cell, which is how the boards with one gap are made.
  for (const Stone& stone : except) board.At(stone.row, stone.column) = stone.code;
  return board;
}

// Black has no move but white has one, (0,2), after which neither side has.
Board BlackMustPass() {
  // White on (0,2) turns (0,1), which lies between it and (0,0). That leaves white stones only:
  // none for white to turn, and none of black's to close a line.
  return PositionWith({{0, 1, B}, {0, 0, W}}, PLAYER_BLACK);
}

// Neither side can move on (0,2), the one empty cell: no line of it reaches the centre.
Board NobodyCanMove() {
  // With black stones only, black has nothing to turn, and white could close a line only at the
  // centre.
  return FilledWith(B, {{0, 2, CELL_EMPTY}}, PLAYER_BLACK);
}

// Plays plies and expects each to be accepted.
void Play(Match* match, const std::vector<Ply>& plies) {
  // A refused ply ends this function but not the test that called it, so the caller still has to
  // check that the match got where it should.
  for (const Ply& ply : plies)
    ASSERT_TRUE(match->Apply(ply).has_value()) << ::testing::PrintToString(ply);
}

TEST(MatchTest, ANewMatchIsTheStartingPositionWithBlackToMove) {
  Match match;
  EXPECT_TRUE(BoardIs(match.Position(), StartingBoard()));
  EXPECT_EQ(match.ToMove(), PLAYER_BLACK);
  EXPECT_EQ(match.LegalMoves().size(), 9u);
  EXPECT_EQ(match.Count(PLAYER_BLACK), 3);
  EXPECT_EQ(match.Count(PLAYER_WHITE), 3);
  EXPECT_EQ(match.Leader(), 0);
  EXPECT_FALSE(match.Ended());
  EXPECT_TRUE(match.Plies().empty());
  ExpectFollowsTheRule(match);
}

// Whatever the given centre holds, the match's centre holds the side to move.
TEST(MatchTest, StartsFromAnyPositionWithEitherSideToMove) {
  const struct {
    const char* name;
    Board board;
  } positions[] = {
      {"the starting position", StartingBoard()},
      {"a few stones", PositionWith({{2, 2, W}, {2, 1, B}, {3, 3, W}, {5, 2, B}, {6, 0, W}}, W)},
      {"one side must pass", BlackMustPass()},
      {"nobody can move", NobodyCanMove()},
      {"an empty board", EmptyBoard()},
  };
  for (const auto& position : positions) {
    // Each board is tried with both sides, so the centre it was given is sometimes the wrong one:
    // BlackMustPass() holds black there and must show white when white is to move.
    for (int toMove : {PLAYER_BLACK, PLAYER_WHITE}) {
      SCOPED_TRACE(std::string(position.name) + ", " + std::to_string(toMove) + " to move");
      Match match(position.board, toMove);
      Board expected = position.board;
      expected.At(TURN_ROW, TURN_COLUMN) = toMove;
      EXPECT_TRUE(BoardIs(match.Position(), expected));
      EXPECT_EQ(match.ToMove(), toMove);
      // Holds even where nobody can move: a lack of moves does not end a match until both passes
      // have been played.
      EXPECT_FALSE(match.Ended());
      EXPECT_TRUE(match.Plies().empty());
      ExpectFollowsTheRule(match);
    }
  }
}

// The support code predicts the turned stones and the new board, and the match must agree. In the
// last case white on (4,2) turns (4,3) without another white stone on the board, since the white
// centre beyond it closes the line.
TEST(MatchTest, AMoveTurnsTheEnclosedStonesAndHandsTheTurnOver) {
  const struct {
    const char* name;
    Board board;
    Ply move;
  } cases[] = {
      {"black's opening", StartingBoard(), Ply::Move(PLAYER_BLACK, 2, 3)},
      {"white in four directions",
       PositionWith({{2, 2, B},
                     {2, 1, W},
                     {2, 4, B},
                     {2, 5, B},
                     {2, 6, W},
                     {3, 4, B},
                     {4, 5, W},
                     {3, 3, B},
                     {4, 3, B},
                     {5, 2, W}},
                    W),
       Ply::Move(PLAYER_WHITE, 2, 3)},
      {"white closed by the centre", PositionWith({{4, 3, B}}, W), Ply::Move(PLAYER_WHITE, 4, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match match(c.board, c.move.player);
    // Worked out before Apply, which changes the position these helpers read.
    CellSet turned = EnclosedStones(match.Position(), c.move.row, c.move.column, c.move.player);
    ASSERT_FALSE(turned.empty());
    Board expected =
        BoardAfterMove(match.Position(), c.move.row, c.move.column, c.move.player, turned);
    expected.At(TURN_ROW, TURN_COLUMN) = Opponent(c.move.player);

    std::optional<PlyResult> result = match.Apply(c.move);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->ply, c.move);
    EXPECT_EQ(result->turned, InRowOrder(turned));
    EXPECT_FALSE(result->ended);
    EXPECT_TRUE(BoardIs(match.Position(), expected));
    EXPECT_EQ(match.ToMove(), Opponent(c.move.player));
    EXPECT_EQ(match.Plies(), std::vector<Ply>{c.move});
    ExpectFollowsTheRule(match);
  }
}

TEST(MatchTest, APassHandsTheTurnOverAndTurnsNothing) {
  Match match(BlackMustPass(), PLAYER_BLACK);
  ASSERT_TRUE(match.MustPass());

  std::optional<PlyResult> result = match.Apply(Ply::Pass(PLAYER_BLACK));

  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->ply, Ply::Pass(PLAYER_BLACK));
  EXPECT_TRUE(result->turned.empty());
  EXPECT_FALSE(result->ended);
  Board expected = BlackMustPass();
  expected.At(TURN_ROW, TURN_COLUMN) = PLAYER_WHITE;
  EXPECT_TRUE(BoardIs(match.Position(), expected));
  EXPECT_EQ(match.ToMove(), PLAYER_WHITE);
  // The pass opens the one move there is, white's on (0,2); a second pass here would be refused.
  EXPECT_EQ(match.LegalMoves(), (std::vector<CellPlace>{{0, 2}}));
  ExpectFollowsTheRule(match);
}

TEST(MatchTest, IllegalPliesAreRefusedAndChangeNothing) {
  Match opening;
  Match passDue(BlackMustPass(), PLAYER_BLACK);
  Match endedByPasses(NobodyCanMove(), PLAYER_BLACK);
  Play(&endedByPasses, {Ply::Pass(PLAYER_BLACK), Ply::Pass(PLAYER_WHITE)});
  // Black on (0,0) turns (0,1), closed by (0,2), and fills the last gap: the match ends without a
  // pass.
  Match endedFull(FilledWith(B, {{0, 0, CELL_EMPTY}, {0, 1, W}}, PLAYER_BLACK), PLAYER_BLACK);
  Play(&endedFull, {Ply::Move(PLAYER_BLACK, 0, 0)});
  // No empty cell from the outset, so the match has ended before any ply.
  Match startedFull(FilledWith(B, {}, PLAYER_BLACK), PLAYER_BLACK);
  ASSERT_TRUE(endedByPasses.Ended());
  ASSERT_TRUE(endedFull.Ended());
  ASSERT_TRUE(startedFull.Ended());
  // (2,3) is a legal cell for either side in the opening.
  ASSERT_TRUE(opening.IsLegal(2, 3));
  // Hence white's move there, the first case below, can be refused only for being out of turn.
  ASSERT_TRUE(IsLegalMove(opening.Position(), 2, 3, PLAYER_WHITE));

  // The plies aimed at ended matches name the player to move, so it is the end that refuses them
  // and not the turn.
  const struct {
    const char* name;
    const Match& match;
    Ply ply;
  } cases[] = {
      {"white moving on black's turn", opening, Ply::Move(PLAYER_WHITE, 2, 3)},
      {"on a stone", opening, Ply::Move(PLAYER_BLACK, 3, 3)},
      {"on an empty cell that encloses nothing", opening, Ply::Move(PLAYER_BLACK, 0, 0)},
      {"on the centre", opening, Ply::Move(PLAYER_BLACK, TURN_ROW, TURN_COLUMN)},
      {"on a slot off the hexagon", opening, Ply::Move(PLAYER_BLACK, 0, 5)},
      {"below the array", opening, Ply::Move(PLAYER_BLACK, 9, 0)},
      {"left of the array", opening, Ply::Move(PLAYER_BLACK, 2, -1)},
      {"a pass while a move exists", opening, Ply::Pass(PLAYER_BLACK)},
      {"white passing for black", passDue, Ply::Pass(PLAYER_WHITE)},
      {"a move where a pass is due", passDue, Ply::Move(PLAYER_BLACK, 0, 2)},
      {"a move off the array where a pass is due", passDue, Ply::Move(PLAYER_BLACK, -1, 3)},
      {"a pass after two passes ended the match", endedByPasses, Ply::Pass(endedByPasses.ToMove())},
      {"a move after two passes ended the match", endedByPasses,
       Ply::Move(endedByPasses.ToMove(), 0, 2)},
      {"a pass after the board filled", endedFull, Ply::Pass(endedFull.ToMove())},
      {"a pass in a match started on a full board", startedFull, Ply::Pass(PLAYER_BLACK)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because several cases share one match and the reference in the table is const.
    Match match = c.match;
    Seen before = SeenOf(match);

    EXPECT_FALSE(match.Apply(c.ply).has_value());

    EXPECT_TRUE(Shows(match, before));
  }
}

// One gap at (0,0) and one opposing stone at (0,1): the player's move turns it and leaves the
// whole board in one colour, for black and then for white.
TEST(MatchTest, TheMoveThatFillsTheBoardEndsTheMatch) {
  for (int player : {PLAYER_BLACK, PLAYER_WHITE}) {
    SCOPED_TRACE(player);
    Board board = FilledWith(player, {{0, 0, CELL_EMPTY}, {0, 1, Opponent(player)}}, player);
    Match match(board, player);
    ASSERT_EQ(match.LegalMoves(), (std::vector<CellPlace>{{0, 0}}));

    std::optional<PlyResult> result = match.Apply(Ply::Move(player, 0, 0));

    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ended);
    EXPECT_TRUE(match.Ended());
    EXPECT_FALSE(match.MustPass());
    EXPECT_EQ(match.Count(player), PLAYABLE_CELLS);
    EXPECT_EQ(match.Leader(), player);
    ExpectFollowsTheRule(match);
  }
}

// In the second case the third ply is the second pass of the match but not the second in a row.
// White's move on (0,2) in between leaves nobody a move, so the two passes that follow end it.
TEST(MatchTest, TwoPassesInARowEndTheMatchAndOneDoesNot) {
  const struct {
    const char* name;
    Board board;
    int toMove;
    std::vector<Ply> plies;
    // endedAfter[k] is the end expected once plies[k] is played, so the two lists must have the
    // same length.
    std::vector<bool> endedAfter;
  } cases[] = {
      {"nobody can move",
       NobodyCanMove(),
       PLAYER_WHITE,
       {Ply::Pass(PLAYER_WHITE), Ply::Pass(PLAYER_BLACK)},
       {false, true}},
      // A move between two passes: the count of passes starts again.
      {"a pass, a move, then two passes",
       BlackMustPass(),
       PLAYER_BLACK,
       {Ply::Pass(PLAYER_BLACK), Ply::Move(PLAYER_WHITE, 0, 2), Ply::Pass(PLAYER_BLACK),
        Ply::Pass(PLAYER_WHITE)},
       {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match match(c.board, c.toMove);
    for (std::size_t k = 0; k < c.plies.size(); ++k) {
      SCOPED_TRACE(::testing::PrintToString(c.plies[k]));
      std::optional<PlyResult> result = match.Apply(c.plies[k]);
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(result->ended, c.endedAfter[k]);
      EXPECT_EQ(match.Ended(), c.endedAfter[k]);
      ExpectFollowsTheRule(match);
    }
  }
}

TEST(MatchTest, CountsLeaveOutTheCentreAndNameTheLeader) {
  const struct {
    std::vector<Stone> stones;
    int black, white, leader;
  } cases[] = {
      {{}, 0, 0, 0},
      {{{0, 0, B}}, 1, 0, PLAYER_BLACK},
      {{{0, 0, W}, {0, 1, W}, {0, 2, B}}, 1, 2, PLAYER_WHITE},
      {{{3, 3, B}, {5, 3, B}, {4, 5, B}, {3, 4, W}, {5, 4, W}, {4, 3, W}}, 3, 3, 0},
  };
  for (const auto& c : cases) {
    // The turn must not affect the counts. With no stones and black to move, a count that took in
    // the centre would give black 1 instead of 0.
    for (int toMove : {PLAYER_BLACK, PLAYER_WHITE}) {
      SCOPED_TRACE(std::to_string(c.black) + " black, " + std::to_string(c.white) + " white, " +
                   std::to_string(toMove) + " to move");
      Match match(PositionWith(c.stones, toMove), toMove);
      EXPECT_EQ(match.Count(PLAYER_BLACK), c.black);
      EXPECT_EQ(match.Count(PLAYER_WHITE), c.white);
      EXPECT_EQ(match.Leader(), c.leader);
    }
  }
}

// A match played to its end, what it showed after each ply, and those plies.
struct PlayedMatch {
  Match match;
  std::vector<Seen> seen;  // seen[k]: after k plies
};

// Plays cells drawn at random, passing when a pass is due, and records the match before the first
// ply and after each one.
PlayedMatch PlayToTheEnd(Match match, std::mt19937* draw) {
  PlayedMatch played{match, {SeenOf(match)}};
  // seen starts with one entry, so at most 200 plies are played; a match that never ends then
  // fails the check after the loop instead of hanging the test.
  while (!played.match.Ended() && played.seen.size() <= 200) {
    Match& m = played.match;
    Ply ply = Ply::Pass(m.ToMove());
    if (!m.MustPass()) {
      // The list is not empty here, as the match has not ended and no pass is due, so the
      // remainder is defined.
      CellPlace cell = m.LegalMoves()[(*draw)() % m.LegalMoves().size()];
      ply = Ply::Move(m.ToMove(), cell.row, cell.column);
    }
    std::optional<PlyResult> result = m.Apply(ply);
    EXPECT_TRUE(result.has_value());
    ExpectFollowsTheRule(m);
    played.seen.push_back(SeenOf(m));
  }
  EXPECT_TRUE(played.match.Ended());
  return played;
}

// Back to any ply, a match shows what it showed when it had played that many,
// and plays on from there as it did: the passes in a row come back too.
TEST(MatchTest, GoingBackToAPlyShowsWhatThatPlyShowed) {
  std::vector<PlayedMatch> played;
  // The standard fixes the numbers this engine gives for a seed, so every run draws the same ones.
  // One engine serves all the games, each going on where the last stopped.
  std::mt19937 draw(20);
  for (int game = 0; game < 4; ++game) played.push_back(PlayToTheEnd(Match(), &draw));
  // Two passes that end it at once; a pass, a move, then the two passes.
  played.push_back(PlayToTheEnd(Match(NobodyCanMove(), PLAYER_BLACK), &draw));
  played.push_back(PlayToTheEnd(Match(BlackMustPass(), PLAYER_BLACK), &draw));
  played.push_back(PlayToTheEnd(
      Match(PositionWith({{2, 2, W}, {2, 1, B}, {3, 3, W}, {5, 2, B}, {6, 0, W}}, B), PLAYER_WHITE),
      &draw));
  for (const PlayedMatch& game : played) {
    const std::vector<Ply>& plies = game.match.Plies();
    // One entry more than plies, for the start, so seen[k] exists for every k up to and including
    // plies.size().
    ASSERT_EQ(game.seen.size(), plies.size() + 1);
    for (std::size_t k = 0; k <= plies.size(); ++k) {
      SCOPED_TRACE("back to ply " + std::to_string(k) + " of " + std::to_string(plies.size()));
      // A fresh copy each time, since going back and replaying change it while game.match keeps
      // the full list of plies.
      Match match = game.match;

      match.GoBackTo(k);

      ASSERT_TRUE(Shows(match, game.seen[k]));
      // Replays the rest from the finished game's list. Where nobody can move, going back to ply 1
      // leaves one pass standing, and replaying the other must end the match again.
      for (std::size_t next = k; next < plies.size(); ++next)
        ASSERT_TRUE(match.Apply(plies[next]).has_value());
      ASSERT_TRUE(Shows(match, game.seen.back()));
    }
    // Going back to a ply not yet played changes nothing: after 2 plies, 3 and 102 are tried.
    for (std::size_t beyond : {plies.size() + 1, plies.size() + 100}) {
      Match match = game.match;
      match.GoBackTo(beyond);
      EXPECT_TRUE(Shows(match, game.seen.back())) << "back to ply " << beyond;
    }
  }
}

}  // namespace
