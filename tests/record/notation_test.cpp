// The match notation on its own: cell names, records written and read back,
// and records refused with their first bad line or ply named.
#include "record/notation.h"

#include <gtest/gtest.h>

#include <set>

#include "record_fixtures.h"

namespace {

// Walks the board cell by cell, turning each pair of indexes into a name and back. A set collects
// the names, so two cells sharing one would leave it short of 60.
TEST(CellNames, EveryPlayableCellHasItsOwnNameAndReadsBack) {
  std::set<std::string> names;
  ForEachCell([&](int row, int column) {
    // The centre is the one cell without a name: e5, its would-be name, is among those refused in
    // the next test.
    if (row == TURN_ROW && column == TURN_COLUMN) return;
    const std::string name = CellName(row, column);
    // No cell has index -1, so a parse that reported success without filling in both numbers would
    // fail the comparisons below.
    int readRow = -1, readColumn = -1;
    EXPECT_TRUE(ParseCellName(name, &readRow, &readColumn)) << name;
    EXPECT_EQ(readRow, row) << name;
    EXPECT_EQ(readColumn, column) << name;
    names.insert(name);
  });
  // Rows hold 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells, 61 in all, less the centre.
  EXPECT_EQ(names.size(), 60u);
  // The letter counts rows from a and the number is the column plus one, so row 4, column 8 is e9.
  EXPECT_EQ(CellName(0, 0), "a1");
  EXPECT_EQ(CellName(4, 8), "e9");
  EXPECT_EQ(CellName(8, 4), "i5");
}

TEST(CellNames, NamesOffTheBoardOrOfTheCentreAreRefused) {
  // a6, b7, d9, f9, i6 and e10 each lie one past the end of their row, and j1 is one row too far.
  // The others break the form: a zero, a capital, a missing half, swapped halves, a trailing
  // space, and the word that stands for a ply without a cell.
  for (const char* name : {"e5", "a6", "b7", "d9", "f9", "i6", "j1", "a0", "e10", "A1", "a", "",
                           "1a", "a1 ", "pass"}) {
    // Row index 7 would be the letter h, which none of these names uses, so a row written before
    // the refusal would show.
    int row = 7, column = 7;
    EXPECT_FALSE(ParseCellName(name, &row, &column)) << "'" << name << "'";
    EXPECT_EQ(row, 7) << "'" << name << "' changed the row";
  }
  // Row a ends at column 4; a cell off the board gives an empty name.
  EXPECT_EQ(CellName(0, 5), "");
}

TEST(Records, AFinishedMatchWithAPassReadsBackPlyForPly) {
  const Match played = PlayedOut(SeedWithAPass());
  ASSERT_TRUE(played.Ended());
  // Black is the computer and white a human. The scene set counts from 0 here but from 1 in the
  // text, so 3 is written as "Scene: 4" and must read back as 3.
  MatchRecord written = RecordOf(played, true, false, ComputerLevel::Master, 3);
  written.id = "20261217-203151-5f3a9c01";
  const std::string text = FormatRecord(written);
  // One unbroken search string fixes the order of these header lines, the blank line after them
  // and the first move number.
  EXPECT_NE(text.find("\nBlack: computer\nWhite: human\nLevel: master\nScene: 4\nResult: " +
                      ResultText(played) + "\n\n1. "),
            std::string::npos)
      << text;

  MatchRecord read;
  std::string problem;
  ASSERT_TRUE(ParseRecord(text, &read, &problem)) << problem << "\n" << text;
  EXPECT_EQ(read.plies, played.Plies());
  EXPECT_EQ(read.date, written.date);
  EXPECT_EQ(read.id, written.id);
  EXPECT_TRUE(read.blackIsComputer);
  EXPECT_FALSE(read.whiteIsComputer);
  EXPECT_EQ(read.level, ComputerLevel::Master);
  EXPECT_EQ(read.sceneSet, 3);
  EXPECT_EQ(ReplayRecord(read).Position(), played.Position());
}

TEST(Records, AnUnfinishedMatchBetweenTwoPlayersReadsBack) {
  const Match played = PlayedOut(7, 13);
  MatchRecord written = RecordOf(played, false, false);
  const std::string text = FormatRecord(written);
  EXPECT_NE(text.find("Result: unfinished\n"), std::string::npos) << text;
  // The reader asks for a level only when a side is the computer, so this record must parse
  // without one.
  EXPECT_EQ(text.find("Level:"), std::string::npos) << "no level without the computer";
  MatchRecord read;
  std::string problem;
  ASSERT_TRUE(ParseRecord(text, &read, &problem)) << problem;
  EXPECT_EQ(read.plies, played.Plies());
  EXPECT_FALSE(ReplayRecord(read).Ended());
}

TEST(Records, AHandWrittenRecordMayUseItsOwnSpacingAndLineEnds) {
  // White comes before black, the spaces around the date are dropped, and a lone "3." or a blank
  // line among the plies changes nothing.
  const char* text =
      "Hexflip match\r\n"
      "Date:   yesterday evening  \r\n"
      "White: human\r\n"
      "Black: human\r\n"
      "Result: unfinished\r\n"
      "\r\n"
      "c4\tb4 3. b3\r\n\r\n   b2\r\n";
  MatchRecord read;
  std::string problem;
  ASSERT_TRUE(ParseRecord(text, &read, &problem)) << problem;
  EXPECT_EQ(read.date, "yesterday evening");
  EXPECT_EQ(read.sceneSet, 0) << "scene 1 when left out";
  ASSERT_EQ(read.plies.size(), 4u);
  // Sides alternate from black, so the fourth ply, b2, is white's at row 1, column 1.
  EXPECT_EQ(read.plies[3], Ply::Move(PLAYER_WHITE, 1, 1));
}

// A record's header with the plies after it.
std::string Record(const std::string& plies, const std::string& result = "unfinished") {
  return "Hexflip match\nDate: 2026-12-17\nBlack: human\nWhite: computer\nLevel: sharp\n"
         "Result: " +
         result + "\n\n" + plies;
}

TEST(Records, BadRecordsAreRefusedNamingWhatIsWrong) {
  // From the start black may play c4, c5, d3, d6, e3, f3, f6, g4 or g5.
  struct Case {
    std::string text;
    std::string problem;
  } cases[] = {
      {"", "not a Hexflip match record"},
      {"Hexflip match, almost\nDate: x\n", "not a Hexflip match record"},
      {Record("1. c4 b4\n2. b3\x01 b2\n"), "not a text file (line 9)"},
      {Record("1. c4 b4\n2. b3 b\xc3\xa9\n"), "not a text file (line 9)"},
      {"Hexflip match\nBlack: human\nWhite: computer\nLevel: sharp\nResult: unfinished\n\n",
       "the date is missing"},
      {"Hexflip match\nDate: x\nBlack: human\nResult: unfinished\n\n", "a side is missing"},
      {"Hexflip match\nDate: x\nBlack: computer\nWhite: computer\nLevel: sharp\n"
       "Result: unfinished\n\n",
       "both sides are the computer"},
      {"Hexflip match\nDate: x\nBlack: human\nWhite: computer\nResult: unfinished\n\n",
       "the computer's level is missing"},
      {"Hexflip match\nDate: x\nBlack: human\nWhite: computer\nLevel: sharp\n\n",
       "the result is missing"},
      {"Hexflip match\nDate: x\nBlack: robot\n",
       "line 3 gives a side other than human or computer"},
      {"Hexflip match\nDate: x\nLevel: genius\n", "line 3 names no level"},
      {"Hexflip match\nDate: x\nScene: 5\n", "line 3 gives a scene other than 1 to 4"},
      {"Hexflip match\nDate: x\nDate: y\n", "line 3 repeats the date"},
      // A match's identity names its record's file: nothing else is taken.
      {"Hexflip match\nDate: x\nMatch: ../../20261217-203151-5f3a9c01\n",
       "line 3 has no usable match identity"},
      {"Hexflip match\nDate: x\nMatch: 20261217-203151-5F3A9C01\n",
       "line 3 has no usable match identity"},
      {"Hexflip match\nDate: x\nMatch: 20261217-203151-5f3a9c0\n",
       "line 3 has no usable match identity"},
      {"Hexflip match\nMatch: 20261217-203151-5f3a9c01\nMatch: 20261217-203151-5f3a9c01\n",
       "line 3 repeats the match's identity"},
      {"Hexflip match\nDate: x\nWinner: me\n", "line 3 has an unknown key 'Winner'"},
      {"Hexflip match\nDate: x\nplies c4 b4\n", "line 3 is not 'Key: value'"},
      {"Hexflip match\nDate: " + std::string(65, 'x') + "\n", "line 2 has no usable date"},
      // The plies, counted from 1 whatever the move numbers say.
      {Record("1. c4 b4\n2. e5 b2\n"), "ply 3: 'e5' is not a cell"},
      {Record("1. c4 b4\n2. b3 x9\n"), "ply 4: 'x9' is not a cell"},
      {Record("1. c4 b4\n2. a1 b2\n"), "ply 3 (black a1) is not a legal move"},
      {Record("7. c4 c4\n"), "ply 2 (white c4) is not a legal move"},
      {Record("1. c4 pass\n"), "ply 2 (white pass) is not legal: white has a move"},
      {Record("1. c4 b4\n", "unfinished, perhaps"),
       "the result 'unfinished, perhaps' is not where the plies lead ('unfinished')"},
  };
  for (const Case& each : cases) {
    MatchRecord read;
    read.date = "untouched";
    std::string problem;
    EXPECT_FALSE(ParseRecord(each.text, &read, &problem)) << each.text;
    EXPECT_EQ(problem, each.problem) << each.text;
    EXPECT_EQ(read.date, "untouched") << "a refused record leaves its target alone";
  }
}

TEST(Records, PliesAfterTheEndOrAResultThatIsNotReachedAreRefused) {
  const Match played = PlayedOut(3);
  ASSERT_TRUE(played.Ended());
  const std::string good = FormatRecord(RecordOf(played));
  const std::string result = ResultText(played);
  const std::size_t plies = played.Plies().size();

  MatchRecord read;
  std::string problem;
  EXPECT_FALSE(ParseRecord(good + "pass\n", &read, &problem));
  // The extra pass is numbered one past the last ply and credited to whichever side ToMove gives
  // once the match has ended.
  EXPECT_EQ(problem, "ply " + std::to_string(plies + 1) + " (" +
                         (played.ToMove() == PLAYER_BLACK ? "black" : "white") +
                         " pass) comes after the end of the match");

  // The last ply left out: the match stops short of the result it claims.
  std::string cut = good.substr(0, good.find_last_not_of(" \n") + 1);
  // With the trailing blanks gone, cutting at the last separator removes exactly the final ply.
  // What remains is still legal, so only the comparison with the claimed result can refuse it.
  cut = cut.substr(0, cut.find_last_of(" \n"));
  EXPECT_FALSE(ParseRecord(cut, &read, &problem));
  EXPECT_EQ(problem, "the result '" + result + "' is not where the plies lead ('unfinished')");
}

TEST(Records, EveryEndReadsBack) {
  // Random matches until one of each: black wins, white wins, a draw.
  std::set<std::string> kinds;
  // Stops once all three kinds are found; the cap of 400 seeds makes a kind that never turns up
  // fail the last check instead of looping forever.
  for (unsigned seed = 0; seed < 400 && kinds.size() < 3; ++seed) {
    const Match played = PlayedOut(seed);
    MatchRecord read;
    std::string problem;
    ASSERT_TRUE(ParseRecord(FormatRecord(RecordOf(played)), &read, &problem))
        << "seed " << seed << ": " << problem;
    ASSERT_EQ(read.plies, played.Plies()) << "seed " << seed;
    const std::string result = ResultText(played);
    // Drops the first word of the result, so results differing only there count as one kind.
    // Without a space, npos + 1 wraps to 0 and the whole text is kept.
    kinds.insert(result.substr(result.find(' ') + 1));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"black wins", "white wins", "draw"}));
}

}  // namespace
