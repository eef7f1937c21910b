// The review: a finished match shown ply by ply, with what each ply of the
// sides reviewed cost against the best move. The costs are counted on a
// worker thread, ply after ply, while this thread keeps the window alive and
// draws the progress; closing the window or another screen asked for ends
// the count at once, and Z held pauses it, as during the computer's turn.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "board/board.h"
#include "flow/choice.h"
#include "flow/ply_steps.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "match/match.h"
#include "platform/platform.h"
#include "review/review.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

// The game thread's look at the count while it runs: a frame at 60 Hz.
enum { POLL_MS = 16 };

// The panel beside the board (its picture holds the headings, the marks'
// names and the close control) and the keys' panel on the other side.
enum { PANEL_X = 522, PANEL_Y = 4, KEYS_X = 2, KEYS_Y = 4 };
const Area CLOSE_BOX = {536, 382, 623, 415};
// What the panel shows, left-aligned at TEXT_X: the ply's number and its
// mover's stone, the ply's two lines, the match's summary lines and the
// progress bar.
enum { TEXT_X = 532, NUMBER_X = 570, NUMBER_Y = 54, MOVER_X = 606, MOVER_Y = 53 };
enum { PLY_LINE_Y = 86, PLY_LINE_STEP = 20 };
enum { SUMMARY_Y = 228, SUMMARY_STEP = 22 };
enum { BAR_LEFT = 532, BAR_TOP = 254, BAR_RIGHT = 624, BAR_BOTTOM = 264 };
// The small digits' width, the gap after a word or a number, and the widths
// of the words that a number follows.
enum { SMALL_DIGIT_WIDTH = 9, GAP = 4, COST_WORD_WIDTH = 26, LARGEST_WORD_WIDTH = 78 };
// The rows of the word strip: the order of tools/art/review.py's WORDS.
enum {
  WORD_BEST_MOVE,
  WORD_COST,
  WORD_STONES,
  WORD_STONE,
  WORD_EXACT,
  WORD_ESTIMATED,
  WORD_NOT_REVIEWED,
  WORD_PASS,
  WORD_START,
  WORD_NOT_COUNTED,
  WORD_MISTAKES,
  WORD_MISTAKE,
  WORD_NO_MISTAKES,
  WORD_LARGEST,
  WORD_ANALYSING,
  WORD_PAUSED,
};
const unsigned BAR_FRAME_COLOR = 0xC99C46;
const unsigned BAR_FILL_COLOR = 0x5AD39A;

// The buttons held in the pass before, to take only new presses.
struct Held {
  int buttons = 0;
};

// The step a new click on the picture asks for (on the close control:
// leave; a left click elsewhere: on; a right click: back), or else a key.
int ReadStep(Held* held) {
  int buttons = GetMouseButtons();
  int x = 0, y = 0;
  int pressed = GetMousePosition(&x, &y) == 0 ? buttons & ~held->buttons : 0;
  held->buttons = buttons;
  if (pressed & MOUSE_LEFT) return Holds(CLOSE_BOX, x, y) ? STEP_LEAVE : STEP_ON;
  if (pressed & MOUSE_RIGHT) return STEP_BACK;
  return StepOfKeysStruck(false);
}

// The count of the costs, on a worker thread that reviews the plies in
// order and can be stopped and started again where it stopped.
class Count {
 public:
  Count(const Match& match, int seats, ReviewDepths depths)
      : match_(match),
        plies_(PliesToReview(match, seats != SEAT_HUMAN_WHITE, seats != SEAT_HUMAN_BLACK)),
        reviewer_(depths) {
    // Room for every review at once: a review handed out stays where it is.
    reviews_.reserve(plies_.size());
  }
  ~Count() { Stop(); }

  void Start() {
    if (worker_.joinable() || Done()) return;
    cancel_ = false;
    running_ = true;
    worker_ = std::thread([this] { Run(); });
  }
  // Ends the count at once; what it finished is kept.
  void Stop() {
    if (!worker_.joinable()) return;
    cancel_ = true;
    worker_.join();
  }

  std::size_t Total() const { return plies_.size(); }
  std::size_t Finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reviews_.size();
  }
  bool Done() const { return Finished() == Total(); }
  // Waits up to ms for the next ply to be counted.
  void WaitForProgress(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    std::size_t before = reviews_.size();
    counted_.wait_for(lock, std::chrono::milliseconds(ms),
                      [&] { return reviews_.size() != before || !running_; });
  }
  // Whether the ply is one of those counted, and its review once counted.
  bool Counts(std::size_t ply) const {
    return std::binary_search(plies_.begin(), plies_.end(), ply);
  }
  const PlyReview* ReviewOf(std::size_t ply) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const PlyReview& review : reviews_)
      if (review.ply == ply) return &review;
    return nullptr;
  }
  // Only once done: the reviews no longer change.
  const std::vector<PlyReview>& All() const { return reviews_; }

 private:
  void Run() {
    for (std::size_t next = Finished(); next < plies_.size(); ++next) {
      PlyReview review;
      if (!reviewer_.Review(match_, plies_[next], &cancel_, &review)) break;
      std::lock_guard<std::mutex> lock(mutex_);
      reviews_.push_back(review);
      counted_.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    counted_.notify_all();
  }

  const Match match_;
  const std::vector<std::size_t> plies_;
  Reviewer reviewer_;
  mutable std::mutex mutex_;
  std::condition_variable counted_;
  bool running_ = false;  // under mutex_ once the worker runs
  std::vector<PlyReview> reviews_;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

// The scene as the screen that opened the review left it, put back on leaving.
struct SceneKept {
  Board stones = SceneStones;
  int orb = OrbPlayer;
  double black = ShownBlackCount, white = ShownWhiteCount;
  BoardAids aids = SceneAids;

  ~SceneKept() {
    SceneStones = stones;
    OrbPlayer = orb;
    ShownBlackCount = black;
    ShownWhiteCount = white;
    SceneAids = aids;
  }
};

// value in small digits from x; the x after it.
int DrawSmallNumber(int x, int y, int value) {
  int digits = 1;
  for (int rest = value / 10; rest > 0; rest /= 10) ++digits;
  for (int k = digits - 1, rest = value; k >= 0; --k, rest /= 10)
    DrawImage(x + SMALL_DIGIT_WIDTH * k, y, ReviewDigitImages[rest % 10], 1);
  return x + SMALL_DIGIT_WIDTH * digits;
}

void DrawWord(int x, int y, int word) {
  DrawImage(x, y, ReviewWordImages[word], 1);
}

// "Cost 8 stones" at y.
void DrawCost(int y, int stones) {
  int x = DrawSmallNumber(TEXT_X + COST_WORD_WIDTH + GAP, y + 1, stones);
  DrawWord(TEXT_X, y, WORD_COST);
  DrawWord(x + GAP, y, stones == 1 ? WORD_STONE : WORD_STONES);
}

// The match after `shown` plies, the ply's cell marked as played and, when
// it cost something, the best cell marked beside it.
void ShowReviewedPly(const Match& match, std::size_t shown, const Count& count) {
  Match after = match;
  after.GoBackTo(shown);
  ShowMatch(after);
  SceneAids = BoardAids();
  if (shown == 0) return;
  const Ply& ply = match.Plies()[shown - 1];
  if (ply.IsPass()) return;
  SceneAids.lastMove = CellPlace{ply.row, ply.column};
  const PlyReview* review = count.ReviewOf(shown - 1);
  if (review && review->CostInStones() > 0 && !(review->best == review->played)) {
    SceneAids.hint = review->best;
    SceneAids.hintEndMs = INT_MAX;  // shown as long as the ply is
  }
}

// The ply on show: its number and mover, then what it cost.
void DrawPly(const Match& match, std::size_t shown, const Count& count) {
  if (shown == 0) {
    DrawWord(TEXT_X, PLY_LINE_Y, WORD_START);
    return;
  }
  const std::size_t ply = shown - 1;
  const Ply& played = match.Plies()[ply];
  DrawSmallNumber(NUMBER_X, NUMBER_Y, static_cast<int>(shown));
  DrawImage(MOVER_X, MOVER_Y,
            played.player == PLAYER_BLACK ? ReviewBlackStoneImage : ReviewWhiteStoneImage, 1);
  if (played.IsPass()) {
    DrawWord(TEXT_X, PLY_LINE_Y, WORD_PASS);
    return;
  }
  if (!count.Counts(ply)) {
    DrawWord(TEXT_X, PLY_LINE_Y, WORD_NOT_REVIEWED);
    return;
  }
  const PlyReview* review = count.ReviewOf(ply);
  if (!review) {
    DrawWord(TEXT_X, PLY_LINE_Y, WORD_NOT_COUNTED);
    return;
  }
  if (review->CostInStones() == 0)
    DrawWord(TEXT_X, PLY_LINE_Y, WORD_BEST_MOVE);
  else
    DrawCost(PLY_LINE_Y, review->CostInStones());
  DrawWord(TEXT_X, PLY_LINE_Y + PLY_LINE_STEP, review->exact ? WORD_EXACT : WORD_ESTIMATED);
}

// While counting: the progress; then the match's summary.
void DrawSummary(const Count& count, bool paused) {
  std::size_t finished = count.Finished();
  if (finished < count.Total()) {
    DrawWord(TEXT_X, SUMMARY_Y, paused ? WORD_PAUSED : WORD_ANALYSING);
    DrawRectangle(BAR_LEFT, BAR_TOP, BAR_RIGHT, BAR_BOTTOM, BAR_FRAME_COLOR, 0);
    int width = static_cast<int>((BAR_RIGHT - BAR_LEFT - 2) * finished / count.Total());
    if (width > 0)
      DrawRectangle(BAR_LEFT + 1, BAR_TOP + 1, BAR_LEFT + 1 + width, BAR_BOTTOM - 1, BAR_FILL_COLOR,
                    1);
    return;
  }
  ReviewSummary summary = SummarizeReview(count.All());
  if (summary.mistakes == 0) {
    DrawWord(TEXT_X, SUMMARY_Y, WORD_NO_MISTAKES);
    return;
  }
  int x = DrawSmallNumber(TEXT_X, SUMMARY_Y + 1, summary.mistakes);
  DrawWord(x + GAP, SUMMARY_Y, summary.mistakes == 1 ? WORD_MISTAKE : WORD_MISTAKES);
  const PlyReview& largest = *summary.largest;
  int y = SUMMARY_Y + SUMMARY_STEP;
  DrawWord(TEXT_X, y, WORD_LARGEST);
  DrawSmallNumber(TEXT_X + LARGEST_WORD_WIDTH + GAP, y + 1, static_cast<int>(largest.ply + 1));
  DrawCost(y + SUMMARY_STEP, largest.CostInStones());
  DrawWord(TEXT_X, y + 2 * SUMMARY_STEP, largest.exact ? WORD_EXACT : WORD_ESTIMATED);
}

void DrawReviewFrame(const Match& match, std::size_t shown, const Count& count, bool paused) {
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  DrawImage(KEYS_X, KEYS_Y, ReviewKeysImage, 1);
  DrawImage(PANEL_X, PANEL_Y, ReviewPanelImage, 1);
  DrawPly(match, shown, count);
  DrawSummary(count, paused);
  PresentFrame();
}

}  // namespace

void RunReview(const Match& match, int seats, ReviewDepths depths) {
  LoadReviewImages();
  SceneKept kept;
  Count count(match, seats, depths);
  const std::size_t last = match.Plies().size();
  std::size_t shown = last;
  // A button held or a key struck before the review opens is not a press.
  Held held;
  held.buttons = GetMouseButtons();
  ForgetKeyPresses();
  while (LoopMayGoOn()) {
    bool paused = IsKeyDown(KEY_Z) == 1;
    if (paused)
      count.Stop();
    else
      count.Start();
    // Taken before the frame is drawn: a count that ends while it is shown
    // is drawn again after the next look.
    bool done = count.Done();
    ShowReviewedPly(match, shown, count);
    DrawReviewFrame(match, shown, count, paused);
    int step = ReadStep(&held);
    if (step == STEP_LEAVE) break;
    std::size_t next = Stepped(shown, last, step);
    if (next != shown) {
      shown = next;
      continue;
    }
    // While the count runs, a look at it once a frame (the window's messages
    // handled between the looks); then only the player wakes the screen.
    if (done || paused)
      WaitForMessage(WAIT_NO_LIMIT);
    else
      count.WaitForProgress(POLL_MS);
  }
  count.Stop();
}
