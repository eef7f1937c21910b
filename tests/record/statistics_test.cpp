// The statistics on their own: what a finished match counts, and the file's
// text written and read back or refused.
#include "record/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "record_fixtures.h"

namespace {

// A finished match of the seed, with the human on human's side.
MatchRecord FinishedAgainstComputer(unsigned seed, int human, ComputerLevel level) {
  // RecordOf takes whether black and then white is the computer, so the flags are the reverse of
  // the human's side: a human on white gives true, false.
  return RecordOf(PlayedOut(seed), human == PLAYER_WHITE, human == PLAYER_BLACK, level);
}

// The human's margin in a record: its stones less the computer's.
int MarginOf(const MatchRecord& record) {
  // The record is replayed and the stones counted on the board it ends with, so the expected
  // margin does not come from the statistics under test. One side must be the computer; with two
  // humans this would take black's view.
  Match match = ReplayRecord(record);
  int human = record.blackIsComputer ? PLAYER_WHITE : PLAYER_BLACK;
  return match.Count(human) - match.Count(Opponent(human));
}

// Plays 40 seeds and keeps a tally of its own from each replayed margin, then compares it with
// what CountMatch gathered for the same matches.
TEST(Statistics, EachFinishedMatchCountsForItsLevelAndTheHumansSide) {
  Statistics statistics;
  SideStatistics expected;
  int matchesElsewhere = 0;
  for (unsigned seed = 0; seed < 40; ++seed) {
    MatchRecord record = FinishedAgainstComputer(seed, PLAYER_WHITE, ComputerLevel::Sharp);
    CountMatch(record, &statistics);
    int margin = MarginOf(record);
    ++expected.matches;
    // Each comparison adds 1 or 0, and exactly one of the three holds for a margin, so wins,
    // losses and draws add up to the matches.
    expected.wins += margin > 0;
    expected.losses += margin < 0;
    expected.draws += margin == 0;
    if (margin > expected.bestMargin) expected.bestMargin = margin;
    // The same match from black's side, at another level.
    CountMatch(FinishedAgainstComputer(seed, PLAYER_BLACK, ComputerLevel::Classic), &statistics);
    ++matchesElsewhere;
  }
  // Without at least one win and one loss among the seeds, the comparisons below could hold with
  // zeros on both sides and prove little.
  ASSERT_GT(expected.wins, 0);
  ASSERT_GT(expected.losses, 0);
  const SideStatistics& counted = statistics.For(ComputerLevel::Sharp, PLAYER_WHITE);
  EXPECT_EQ(counted.matches, expected.matches);
  EXPECT_EQ(counted.wins, expected.wins);
  EXPECT_EQ(counted.losses, expected.losses);
  EXPECT_EQ(counted.draws, expected.draws);
  EXPECT_EQ(counted.bestMargin, expected.bestMargin);
  const SideStatistics& black = statistics.For(ComputerLevel::Classic, PLAYER_BLACK);
  EXPECT_EQ(black.matches, matchesElsewhere);
  // PlayedOut depends on the seed alone, so both records of a seed hold the same plies and a loss
  // for white is a win for black.
  EXPECT_EQ(black.wins, expected.losses) << "black wins where white lost";
  // These two pairs of level and side were not played; a count here would mean that a match was
  // filed under the wrong level or side.
  EXPECT_EQ(statistics.For(ComputerLevel::Sharp, PLAYER_BLACK).matches, 0);
  EXPECT_EQ(statistics.For(ComputerLevel::Classic, PLAYER_WHITE).matches, 0);
}

// The counts stop at 9999 matches, the most the statistics screen shows: a
// match past them changes nothing, and the file holding them reads back.
TEST(Statistics, TheCountsStopAtTheMostMatchesTheScreenShows) {
  MatchRecord record = FinishedAgainstComputer(3, PLAYER_WHITE, ComputerLevel::Steady);
  ASSERT_GT(MarginOf(record), 0) << "a win, which would change every count but the losses";
  Statistics statistics;
  SideStatistics& counts = statistics.For(ComputerLevel::Steady, PLAYER_WHITE);
  // In the order matches, wins, losses, draws, best margin: one match short of the bound, with
  // 9997 + 0 + 1 = 9998. The win brings it to 9999 matches and 9998 wins.
  counts = {9998, 9997, 0, 1, 1};
  CountMatch(record, &statistics);
  const std::string full = FormatStatistics(statistics);
  EXPECT_EQ(full, "Hexflip statistics\nsteady white 9999 9998 0 1 " +
                      std::to_string(MarginOf(record)) + "\n");
  // RecordOf sets no identity, so it is the bound that must keep the text unchanged here, not the
  // recognition of a match already counted.
  CountMatch(record, &statistics);
  EXPECT_EQ(FormatStatistics(statistics), full);
  Statistics read;
  std::string problem;
  EXPECT_TRUE(ParseStatistics(full, &read, &problem)) << problem;
}

// Two records that must leave the statistics empty: one with a human on both sides, one against
// the computer but cut off after 20 plies. Only the heading line is then written.
TEST(Statistics, MatchesBetweenTwoPlayersOrUnfinishedAreNotCounted) {
  Statistics statistics;
  CountMatch(RecordOf(PlayedOut(1), false, false), &statistics);
  CountMatch(RecordOf(PlayedOut(1, 20), false, true), &statistics);
  EXPECT_EQ(FormatStatistics(statistics), "Hexflip statistics\n");
}

// An identity of the seed's match.
std::string IdOf(unsigned seed) {
  char id[32];
  // The date and time are fixed and the seed fills eight hexadecimal digits, so different seeds
  // give different identities: 100 ends in 00000064. The 24 characters and the closing null fit in
  // the 32 bytes.
  std::snprintf(id, sizeof id, "20261217-203151-%08x", seed);
  return id;
}

// Follows one identity through counting, writing, reading back and finally being pushed out by
// newer ones. The later steps use the statistics read back, so they also show that the parsed list
// works on.
TEST(Statistics, AMatchWithAnIdentityIsCountedOnceAndItsIdentityKept) {
  Statistics statistics;
  MatchRecord record = FinishedAgainstComputer(3, PLAYER_BLACK, ComputerLevel::Steady);
  record.id = IdOf(3);
  CountMatch(record, &statistics);
  CountMatch(record, &statistics);
  EXPECT_EQ(statistics.For(ComputerLevel::Steady, PLAYER_BLACK).matches, 1);
  const std::string text = FormatStatistics(statistics);
  // The line breaks on both sides make this match a whole line, not part of a longer one.
  EXPECT_NE(text.find("\ncounted " + IdOf(3) + "\n"), std::string::npos) << text;

  // Read back, it still knows the match: counting it again changes nothing.
  Statistics read;
  std::string problem;
  ASSERT_TRUE(ParseStatistics(text, &read, &problem)) << problem;
  CountMatch(record, &read);
  EXPECT_EQ(FormatStatistics(read), text);

  // Only the last matches are remembered, oldest first.
  for (unsigned seed = 100; seed < 100 + MAX_COUNTED_MATCHES; ++seed) {
    MatchRecord other = FinishedAgainstComputer(seed, PLAYER_BLACK, ComputerLevel::Steady);
    other.id = IdOf(seed);
    CountMatch(other, &read);
  }
  // The total still includes the first match, although its identity is dropped below: forgetting
  // an identity does not take back its count.
  EXPECT_EQ(read.For(ComputerLevel::Steady, PLAYER_BLACK).matches, 1 + MAX_COUNTED_MATCHES);
  ASSERT_EQ(read.counted.size(), std::size_t{MAX_COUNTED_MATCHES});
  // Seed 3 and the new seeds make one identity more than the list holds, so the oldest, seed 3's,
  // has gone and seed 100's is first.
  EXPECT_EQ(read.counted.front(), IdOf(100));
  EXPECT_EQ(read.counted.back(), IdOf(99 + MAX_COUNTED_MATCHES));
}

TEST(Statistics, TheFileReadsBackAsWritten) {
  Statistics statistics;
  // The remainder picks the level and the quotient the side. With six levels, seeds 0 to 5 play
  // black and 6 to 11 white, each level once a side.
  for (unsigned seed = 0; seed < 12; ++seed)
    CountMatch(FinishedAgainstComputer(seed, seed / LEVEL_COUNT ? PLAYER_WHITE : PLAYER_BLACK,
                                       ALL_LEVELS[seed % LEVEL_COUNT]),
               &statistics);
  const std::string text = FormatStatistics(statistics);
  Statistics read;
  std::string problem;
  ASSERT_TRUE(ParseStatistics(text, &read, &problem)) << problem << "\n" << text;
  EXPECT_EQ(FormatStatistics(read), text);
  // The heading and one line for each level and side. Twelve lines need a different pair from
  // every seed, and the records have no identity that would add counted lines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 12) << text;
}

TEST(Statistics, ABadFileIsRefusedNamingItsLine) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"", "not Hexflip's statistics"},
      {"steady black 1 1 0 0 4\n", "not Hexflip's statistics"},
      {"Hexflip statistics\nsteady black 1 1 0 0\n",
       "line 2 is not 'level side matches wins losses draws best'"},
      {"Hexflip statistics\nsteady black 1 1 0 0 4 9\n",
       "line 2 is not 'level side matches wins losses draws best'"},
      {"Hexflip statistics\ngenius black 1 1 0 0 4\n", "line 2 names no level"},
      {"Hexflip statistics\nSteady black 1 1 0 0 4\n", "line 2 names no level"},
      {"Hexflip statistics\nsteady grey 1 1 0 0 4\n", "line 2 names no side"},
      {"Hexflip statistics\n\nsteady black 1 1 0 0 4\nsteady black 1 1 0 0 4\n",
       "line 4 repeats a level and side"},
      {"Hexflip statistics\nsteady black 2 1 0 0 4\n",
       "line 2 has wins, losses and draws that do not add up to the matches"},
      {"Hexflip statistics\nsteady black -1 -1 0 0 4\n",
       "line 2 has a count that is not a number of matches from 0 to 9999"},
      {"Hexflip statistics\nsteady black 99999999999 0 0 99999999999 -\n",
       "line 2 has a count that is not a number of matches from 0 to 9999"},
      {"Hexflip statistics\nsteady black 10000 0 0 10000 -\n",
       "line 2 has a count that is not a number of matches from 0 to 9999"},
      {"Hexflip statistics\nsteady black 1 1 0 0 -\n",
       "line 2 has a best margin that does not fit its wins"},
      {"Hexflip statistics\nsteady black 1 0 1 0 3\n",
       "line 2 has a best margin that does not fit its wins"},
      {"Hexflip statistics\nsteady black 1 1 0 0 61\n",
       "line 2 has a best margin that does not fit its wins"},
      {"Hexflip statistics\ncounted ../statistics\n", "line 2 does not name one match counted"},
      {"Hexflip statistics\ncounted 20261217-203151-5f3a9c01 20261217-203151-5f3a9c02\n",
       "line 2 does not name one match counted"},
      {"Hexflip statistics\ncounted 20261217-203151-5f3a9c01\ncounted 20261217-203151-5f3a9c01\n",
       "line 3 repeats a match counted"},
  };
  for (const Case& each : cases) {
    Statistics read;
    // A mark set before parsing, at a level and side that no case names, so that a refused parse
    // which cleared or replaced its target would show.
    read.For(ComputerLevel::Master, PLAYER_WHITE).matches = 5;
    std::string problem;
    EXPECT_FALSE(ParseStatistics(each.text, &read, &problem)) << each.text;
    EXPECT_EQ(problem, each.problem) << each.text;
    EXPECT_EQ(read.For(ComputerLevel::Master, PLAYER_WHITE).matches, 5)
        << "a refused file leaves its target alone";
  }
}

// Fills the counts directly, without playing matches, to fix the report's exact columns and order.
TEST(Statistics, TheReportHasALineForEachLevelAndSidePlayed) {
  Statistics statistics;
  EXPECT_EQ(StatisticsReport(statistics), "No match against the computer finished yet.\n");
  statistics.For(ComputerLevel::Steady, PLAYER_WHITE) = {3, 2, 1, 0, 12};
  // Set after steady but expected before it, so the lines do not follow the order of filling. With
  // no win among its matches, the best margin of 0 is shown as a dash.
  statistics.For(ComputerLevel::Casual, PLAYER_BLACK) = {1, 0, 0, 1, 0};
  EXPECT_EQ(StatisticsReport(statistics),
            "level    side    matches   wins losses  draws   best\n"
            "casual   black         1      0      0      1      -\n"
            "steady   white         3      2      1      0     12\n");
}

}  // namespace
