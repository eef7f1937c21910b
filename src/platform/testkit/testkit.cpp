// The test kit behind the platform operations (see testkit.h).
#include "testkit.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "../platform.h"

namespace testkit {
namespace {

// An image's handle is its index in State::images. Releasing one clears `live` and leaves the
// entry in place, so later handles do not shift and a handle is not given out twice until a reset.
struct Image {
  std::string path;
  bool live = true;
};

// The kit's whole state in one value, so that Reset can restore it by assigning a fresh one. A new
// field needs a default here, and that default must describe a kit already started, as `running`
// does.
struct State {
  int initResult = 0;
  std::set<std::string> missing;
  bool recording = true;
  long callLimit = 5'000'000;

  // Keyed by frame number. Actions with the same key stay in the order they were added, so two At
  // calls for one frame run in that order.
  std::multimap<int, std::function<void()>> frameActions;
  std::function<void(long)> messageHook;
  int mouseX = 0, mouseY = 0;
  int heldButtons = 0;
  int tappedButtons = 0;
  int tappedAtPresent = 0;  // presents when the last tap was made
  std::set<int> keysDown;
  struct KeyPress {
    // `atPresent` is the present count when the key was struck; TakeKeyPress measures the age of
    // the press from it.
    int key, modifiers, atPresent;
  };
  std::deque<KeyPress> keyPresses;
  bool quitPressed = false;  // Ctrl+Q, until the next message call closes the window
  bool closed = false;
  bool ranAway = false;
  std::deque<int> randomQueue;
  // A fixed seed makes unscripted draws repeat from run to run.
  std::mt19937 fallbackRandom{20261216u};

  int presents = 0;
  std::vector<Frame> frames;
  // The frame being composed. Drawing calls and sounds gather here until PresentFrame moves it
  // into `frames`.
  Frame pending;
  std::vector<Event> events;
  std::vector<std::string> sounds, music, loads;
  std::vector<int> randomBounds;
  std::vector<Image> images;
  int initCalls = 0, endCalls = 0;
  bool running = true;
  // Set when EndPlatform stops a running kit. It tells a kit that has ended from one that was not
  // started, since `running` is false for both.
  bool ended = false;
  long messageCalls = 0;
  long nowMs = 0;
  int blendMode = BLEND_NONE, blendAlpha = 0;
  int cursorVisible = 0;
  int displayMode = DISPLAY_FULLSCREEN;
  bool musicOn = true, soundOn = true;
  std::string dataFolder;
  int pictureScale = 0;
  void (*switchListener)(int) = nullptr;
  std::vector<int>
      switchesPressed;  // SWITCHED_DISPLAY or SWITCHED_AUDIO, until the next message call
  // Starts at the highest address, so the first ProcessMessage call replaces it.
  std::uintptr_t deepestStack = UINTPTR_MAX;
};

// The state is built on first use. Resets assign to this same object, so a reference to it stays
// good, while references to frames or events inside it do not.
State& S() {
  static State state;
  return state;
}

// Stamps the event with the number of presents so far: an event before the first present belongs
// to frame 0.
void Record(const std::string& text) {
  if (S().recording) S().events.push_back({S().presents, text});
}

// The switch keys pressed since the last message call, as the real kit
// handles them: the switch, then the listener.
void HandleSwitchKeys() {
  auto& s = S();
  std::vector<int> pressed;
  // The presses are taken out before any is handled. A listener that presses a switch again adds
  // to the emptied list, which waits for the next message call, and the loop's own list does not
  // change under it.
  pressed.swap(s.switchesPressed);
  for (int which : pressed) {
    if (which == SWITCHED_DISPLAY) {
      // SetDisplayMode updates the mode read here, so two presses in one batch switch there and
      // back. It also records its own event, which therefore comes before "switched".
      SetDisplayMode(s.displayMode == DISPLAY_WINDOW ? DISPLAY_FULLSCREEN : DISPLAY_WINDOW);
    } else {
      // Music and sound switch together: if either is on, both go off. With music off and sound
      // on, `on` is 0; the next press finds both off and turns both on.
      const int on = s.musicOn || s.soundOn ? 0 : 1;
      SetAudio(on, on);
    }
    Record("switched " + std::to_string(which));
    if (s.switchListener) s.switchListener(which);
  }
}

void RunFrameActions() {
  auto& s = S();
  // An action may schedule more actions for the same frame; run until none is left.
  for (;;) {
    auto it = s.frameActions.begin();
    // The map is sorted by frame, so when its first entry lies in the future nothing else is due.
    // Entries for frames already past count as due.
    if (it == s.frameActions.end() || it->first > s.presents) return;
    // The action is moved out and erased before it runs, because it may call At, which enters this
    // function again. An entry still in the map would then run a second time.
    auto action = std::move(it->second);
    s.frameActions.erase(it);
    action();
  }
}

// A drawing call's operation, corners (x2, y2 unused by Op::Image) and flag.
DrawCall CallOf(Op op, int x1, int y1, int x2, int y2, int flag) {
  DrawCall call;
  call.op = op;
  call.x1 = x1;
  call.y1 = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.flag = flag;
  return call;
}

bool ValidImage(int image) {
  return image >= 0 && image < static_cast<int>(S().images.size()) && S().images[image].live;
}

// Fills in the path and blend state now, so a later SetBlendMode or ReleaseImage does not alter
// what was recorded. Alpha is written as 0 unless BLEND_ALPHA is in force.
void RecordDraw(DrawCall call) {
  auto& s = S();
  if (!s.recording) return;
  call.path = PathOf(call.image);
  call.blendMode = s.blendMode;
  call.alpha = s.blendMode == BLEND_ALPHA ? s.blendAlpha : 0;
  s.pending.calls.push_back(std::move(call));
}

// -1 when the kit is not running, else ok.
int WhenRunning(int ok) {
  return S().running ? ok : -1;
}

// Records an image's drawing call: 0, or -1 for a handle that names no live image.
int RecordImageDraw(DrawCall call, int image) {
  // The call is recorded before the handle is judged, so a failed draw still shows in the frame:
  // under its old path for a released image, under "-" for a handle out of range.
  call.image = image;
  RecordDraw(call);
  return ValidImage(image) ? WhenRunning(0) : -1;
}

int NewImage(const std::string& path) {
  S().images.push_back({path, true});
  return static_cast<int>(S().images.size()) - 1;
}

// The mask drops anything above 24 bits, so the text is exactly six digits and fits the buffer
// with its terminator: 0x070707 gives "070707".
std::string Hex6(unsigned color) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", color & 0xFFFFFFu);
  return text;
}

// "background", "loop", or "mode N" for a mode the game never uses.
std::string ModeText(int mode) {
  if (mode == PLAY_BACKGROUND) return "background";
  if (mode == PLAY_LOOP) return "loop";
  return "mode " + std::to_string(mode);
}

std::string Rect(int x1, int y1, int x2, int y2) {
  return "(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) + ", " +
         std::to_string(y2) + ")";
}

}  // namespace

std::string DrawCall::Text() const {
  std::string alphaText = blendMode == BLEND_ALPHA ? " alpha " + std::to_string(alpha) : "";
  switch (op) {
    case Op::SelectBackBuffer:
      return "back";
    case Op::Clear:
      return "clear";
    case Op::Image:
      return "image " + path + " at (" + std::to_string(x1) + ", " + std::to_string(y1) + ")" +
             (flag ? " transparent" : "") + alphaText;
    case Op::Stretched:
      return "stretched " + path + " to " + Rect(x1, y1, x2, y2) + (flag ? " transparent" : "") +
             alphaText;
    case Op::Rectangle:
      return "rect " + Rect(x1, y1, x2, y2) + " color " + Hex6(color) +
             (flag ? " filled" : " outline") + alphaText;
  }
  return "?";
}

std::string Frame::Text() const {
  std::string text;
  for (const auto& call : calls) text += call.Text() + "\n";
  return text;
}

// The path must match exactly. A strip cell is found as "file[k]", not under the bare file name.
std::vector<DrawCall> Frame::DrawsOf(const std::string& path) const {
  std::vector<DrawCall> found;
  for (const auto& call : calls)
    if ((call.op == Op::Image || call.op == Op::Stretched) && call.path == path)
      found.push_back(call);
  return found;
}

// Test for absence by `path` or with Draws: the placeholder keeps the default op, so its Text()
// reads "clear".
DrawCall Frame::Find(const std::string& path) const {
  auto found = DrawsOf(path);
  if (!found.empty()) return found.front();
  DrawCall none;
  none.path = "(not drawn)";
  return none;
}

// The index counts every call of the frame, clears and rectangles included, so the results for two
// files can be compared to see which was drawn first.
int Frame::IndexOf(const std::string& path) const {
  for (size_t i = 0; i < calls.size(); ++i)
    if ((calls[i].op == Op::Image || calls[i].op == Op::Stretched) && calls[i].path == path)
      return static_cast<int>(i);
  return -1;
}

void Reset() {
  S() = State();
}
void ResetUnstarted() {
  S() = State();
  S().running = false;
}
void SetInitResult(int result) {
  S().initResult = result;
}
void SetMissing(const std::string& path) {
  S().missing.insert(path);
}
void SetRecording(bool on) {
  S().recording = on;
  // Drops the half-composed frame too, so its calls do not linger in Pending(). Frames and events
  // already recorded stay.
  if (!on) S().pending = Frame();
}
void SetCallLimit(long calls) {
  S().callLimit = calls;
}

// Running the due actions right away is what makes an action for the current or an earlier frame
// happen at once instead of at the next present.
void At(int frame, std::function<void()> action) {
  S().frameActions.emplace(frame, std::move(action));
  RunFrameActions();
}
void OnProcessMessage(std::function<void(long)> hook) {
  S().messageHook = std::move(hook);
}
void SetMouse(int x, int y) {
  S().mouseX = x;
  S().mouseY = y;
}
// A bit counts as pressed when it was not held before: with 1 held, a call with 3 taps 2 alone.
// The old bits must be compared before they are overwritten.
void HoldButtons(int bits) {
  // A press is seen by the next read even when released before it, as a tap.
  if (int pressed = bits & ~S().heldButtons) Tap(pressed);
  S().heldButtons = bits;
}
void Tap(int bits) {
  // Taps of different buttons add up until the next read, and the newest one sets the age for all
  // of them.
  S().tappedButtons |= bits;
  S().tappedAtPresent = S().presents;
}
void HoldKey(int key, bool down) {
  if (down)
    S().keysDown.insert(key);
  else
    S().keysDown.erase(key);
}
void PressKey(int key, int modifiers) {
  if (key == KEY_Q && modifiers & KEYMOD_CTRL) {  // the kit closes, as the SDL kit does
    S().quitPressed = true;
    return;
  }
  // With 16 presses waiting, a further one is dropped and the older ones keep their places.
  if (S().keyPresses.size() < 16) S().keyPresses.push_back({key, modifiers, S().presents});
}
void CloseWindow() {
  S().closed = true;
}
void PressDisplaySwitch() {
  S().switchesPressed.push_back(SWITCHED_DISPLAY);
}
void PressAudioSwitch() {
  S().switchesPressed.push_back(SWITCHED_AUDIO);
}
void QueueRandom(std::vector<int> values) {
  S().randomQueue.insert(S().randomQueue.end(), values.begin(), values.end());
}

void SeedRandom(unsigned seed) {
  S().fallbackRandom.seed(seed);
}

int FrameCount() {
  return S().presents;
}
// The reference points into the list of frames, which PresentFrame may move as it grows. Copy the
// frame to keep it across a present.
const Frame& FrameAt(int n) {
  auto& s = S();
  if (!s.recording) throw std::logic_error("frames are not recorded");
  if (n < 0 || n >= static_cast<int>(s.frames.size()))
    throw std::out_of_range("frame " + std::to_string(n) + " was not presented (" +
                            std::to_string(s.frames.size()) + " were)");
  return s.frames[n];
}
const Frame& Pending() {
  return S().pending;
}
const std::vector<Frame>& Frames() {
  return S().frames;
}
const std::vector<Event>& Events() {
  return S().events;
}
// A text shorter than the prefix does not match, and an empty prefix matches every event.
std::vector<std::string> EventsLike(const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& event : S().events)
    if (event.text.compare(0, prefix.size(), prefix) == 0) found.push_back(event.text);
  return found;
}
std::vector<std::string> SoundsPlayed() {
  return S().sounds;
}
std::vector<std::string> MusicPlayed() {
  return S().music;
}
std::vector<std::string> ImagesLoaded() {
  return S().loads;
}
std::vector<int> RandomBounds() {
  return S().randomBounds;
}
// A released image still gives its path, because its entry stays in the list.
std::string PathOf(int image) {
  if (image < 0 || image >= static_cast<int>(S().images.size())) return "-";
  return S().images[image].path;
}
// Searches from the newest handle back, since one file can be loaded several times.
int HandleOf(const std::string& path) {
  const auto& images = S().images;
  for (int i = static_cast<int>(images.size()) - 1; i >= 0; --i)
    if (images[i].live && images[i].path == path) return i;
  return -1;
}
int LiveImages() {
  return static_cast<int>(std::count_if(S().images.begin(), S().images.end(),
                                        [](const Image& image) { return image.live; }));
}
int InitCalls() {
  return S().initCalls;
}
int EndCalls() {
  return S().endCalls;
}
bool Ended() {
  return S().ended;
}
bool Running() {
  return S().running;
}
// Also true before InitPlatform and after EndPlatform, not just for a closed window.
bool Closed() {
  return S().closed || !S().running;
}
bool RanAway() {
  return S().ranAway;
}
long ProcessMessageCalls() {
  return S().messageCalls;
}
long NowMs() {
  return S().nowMs;
}
int BlendMode() {
  return S().blendMode;
}
int BlendAlpha() {
  return S().blendAlpha;
}
int CursorVisible() {
  return S().cursorVisible;
}
int DisplayModeNow() {
  return S().displayMode;
}
bool MusicOn() {
  return S().musicOn;
}
bool SoundOn() {
  return S().soundOn;
}
std::string DataFolder() {
  return S().dataFolder;
}
int PictureScale() {
  return S().pictureScale;
}
std::uintptr_t DeepestStack() {
  return S().deepestStack;
}

}  // namespace testkit

// --- the platform operations on the test kit ---------------------------------------
using namespace testkit;

int SetLogOutput(int enabled) {
  Record("log " + std::to_string(enabled));
  return 0;
}

int InitPlatform() {
  auto& s = S();
  s.initCalls++;
  Record("init");
  if (s.running) return 0;  // a second start changes nothing
  // Reached only when the kit is not running, so simulating a failed start takes ResetUnstarted;
  // after Reset the line above has already returned 0. A failure leaves the kit stopped, and a
  // later call can try again.
  if (s.initResult != 0) return s.initResult;
  s.running = true;  // a window closed by the script before the start stays closed
  return 0;
}

int EndPlatform() {
  auto& s = S();
  // Counted and recorded before the check, so a second call shows in EndCalls although it returns
  // -1.
  s.endCalls++;
  Record("end");
  if (!s.running) return -1;
  s.running = false;
  s.ended = true;
  // The images die with the kit.
  for (auto& image : s.images) image.live = false;
  return 0;
}

int ProcessMessage() {
  auto& s = S();
  // The address of this local stands for the depth of the stack at this call.
  volatile char probe = 0;
  s.deepestStack = std::min(s.deepestStack, reinterpret_cast<std::uintptr_t>(&probe));
  s.messageCalls++;
  // With a limit of 100, the 100th call closes the window and itself returns -1.
  if (s.messageCalls >= s.callLimit && !s.ranAway) {
    s.ranAway = true;
    s.closed = true;
  }
  // The hook and the frame actions run before the quit key, the switches and the closed state are
  // looked at, so input they script takes effect in this same call.
  if (s.messageHook) s.messageHook(s.messageCalls);
  RunFrameActions();
  if (s.quitPressed) {
    s.quitPressed = false;
    s.closed = true;
    Record("quit key");
  }
  if (!Closed()) HandleSwitchKeys();
  return Closed() ? -1 : 0;
}

int SetCursorVisible(int visible) {
  S().cursorVisible = visible;
  Record("cursor " + std::to_string(visible));
  return WhenRunning(0);
}

int SetDisplayMode(int mode) {
  if (mode != DISPLAY_FULLSCREEN && mode != DISPLAY_WINDOW) return -1;
  S().displayMode = mode;
  Record(mode == DISPLAY_WINDOW ? "display window" : "display fullscreen");
  return 0;
}

int GetDisplayMode() {
  return S().displayMode;
}

// Any nonzero value counts as on, and the event shows the stored 0 or 1: SetAudio(5, 0) records
// "audio music 1 sound 0".
int SetAudio(int music, int sound) {
  S().musicOn = music != 0;
  S().soundOn = sound != 0;
  Record("audio music " + std::to_string(S().musicOn) + " sound " + std::to_string(S().soundOn));
  return 0;
}

int GetAudio(int* music, int* sound) {
  if (music) *music = S().musicOn;
  if (sound) *sound = S().soundOn;
  return 0;
}

int SetDataFolder(const char* folder) {
  S().dataFolder = folder ? folder : "";
  Record("data folder " + S().dataFolder);
  return 0;
}

int SetPictureScale(int factor) {
  if (factor < 0 || factor > 3) return -1;
  S().pictureScale = factor;
  Record("scale " + std::to_string(factor));
  return 0;
}

void SetSwitchListener(void (*listener)(int switched)) {
  S().switchListener = listener;
}

int LoadImage(const char* path) {
  // The attempt is recorded before it can fail, so missing files appear in ImagesLoaded too.
  if (S().recording) S().loads.push_back(path);
  Record(std::string("load ") + path);
  if (!S().running || S().missing.count(path)) return -1;
  return NewImage(path);
}

// One bad entry does not stop the rest, and each handle is written. If the second of three files
// is missing, a fresh kit gives 0, -1, 1 and the result is -1.
int LoadImages(int count, const ImageFile* files, int* handles) {
  if (!handles || count <= 0) return -1;
  int result = S().running && files ? 0 : -1;
  for (int k = 0; k < count; ++k) {
    // An entry without a positive size or a path gets -1 and makes no LoadImage call, so it leaves
    // no event.
    const bool sized = files && files[k].width > 0 && files[k].height > 0;
    handles[k] = sized && files[k].path ? LoadImage(files[k].path) : -1;
    if (handles[k] < 0) result = -1;
  }
  return result;
}

int LoadImageStrip(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* handles) {
  if (S().recording) S().loads.push_back(path);
  Record(std::string("strip ") + path);
  if (!handles || total <= 0) return -1;
  // A strip loads whole or not at all. It fails when more cells are asked for than the grid has,
  // such as 11 from 10 across and 1 down; the product is taken in long long so that it cannot
  // overflow int.
  bool fails = !S().running || S().missing.count(path) > 0 || across <= 0 || down <= 0 ||
               cellWidth <= 0 || cellHeight <= 0 || total > static_cast<long long>(across) * down;
  for (int k = 0; k < total; ++k)
    handles[k] = fails ? -1 : NewImage(std::string(path) + "[" + std::to_string(k) + "]");
  return fails ? -1 : 0;
}

// Releasing a handle twice gives -1 the second time and records nothing.
int ReleaseImage(int image) {
  if (!ValidImage(image)) return -1;
  S().images[image].live = false;
  Record("release " + std::to_string(image));
  return 0;
}

int GetImageSize(int, int*, int*) {
  return -1;  // the test kit decodes nothing
}

int SelectBackBuffer(int target) {
  // The back buffer is the only target there is.
  if (target != TARGET_BACK_BUFFER) return -1;
  DrawCall call;
  call.op = Op::SelectBackBuffer;
  RecordDraw(call);
  return WhenRunning(0);
}

int ClearScreen() {
  DrawCall call;
  call.op = Op::Clear;
  RecordDraw(call);
  return WhenRunning(0);
}

int SetBlendMode(int mode, int alpha) {
  // An unknown mode leaves the blend state as it was.
  if (!S().running || (mode != BLEND_NONE && mode != BLEND_ALPHA)) return -1;
  S().blendMode = mode;
  // Alpha is held within 0..255, so 300 becomes 255. It is stored under BLEND_NONE as well.
  S().blendAlpha = std::clamp(alpha, 0, 255);
  return 0;
}

int DrawImage(int x, int y, int image, int transparent) {
  return RecordImageDraw(CallOf(Op::Image, x, y, 0, 0, transparent), image);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  return RecordImageDraw(CallOf(Op::Stretched, x1, y1, x2, y2, transparent), image);
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled) {
  DrawCall call = CallOf(Op::Rectangle, x1, y1, x2, y2, filled);
  call.color = color;
  RecordDraw(call);
  return WhenRunning(0);
}

// Each channel is clamped before the shift, so it cannot spill into its neighbour: (300, -5, 16)
// gives 0xFF0010.
unsigned MakeColor(int red, int green, int blue) {
  auto channel = [](int v) { return static_cast<unsigned>(std::clamp(v, 0, 255)); };
  return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

int PresentFrame() {
  auto& s = S();
  if (s.recording) {
    // The index is the count before this present, so the picture composed before the first present
    // is frame 0.
    s.pending.index = s.presents;
    s.frames.push_back(std::move(s.pending));
  }
  // Needed after the move above, and also when not recording, so the next frame starts empty.
  s.pending = Frame();
  s.presents++;
  // The virtual clock gains a fixed 16 ms per present: ten presents are 160 ms, however long the
  // test really takes.
  s.nowMs += 16;
  // Runs after the count has gone up and `pending` is empty, so actions for frame n find
  // FrameCount() at n and anything they draw lands in that frame.
  RunFrameActions();
  return WhenRunning(0);
}

int WaitMilliseconds(int ms) {
  auto& s = S();
  if (ms > 0) s.nowMs += ms;
  // Waits add up on the last presented frame: 30 and then 20 give 50. Before the first present
  // there is no frame to hold them.
  if (s.recording && !s.frames.empty()) s.frames.back().waitAfterMs += std::max(ms, 0);
  Record("wait " + std::to_string(ms));
  return Closed() ? -1 : 0;
}

// Scripted input is there at once: nothing to wait for. A wait with a limit
// lets that much time pass on the clock, as a player who does nothing would.
int WaitForMessage(int ms) {
  auto& s = S();
  if (ms > 0) s.nowMs += ms;
  if (s.recording && !s.frames.empty()) s.frames.back().waitedForMessage = true;
  return Closed() ? -1 : 0;
}

int GetNowMilliseconds() {
  return WhenRunning(static_cast<int>(S().nowMs));
}

// A tap is kept for a read after the frame it was made in is presented (an
// interactive frame reads after its present), not through an animation that
// presents frame after frame without reading.
constexpr int PRESENTS_A_TAP_IS_KEPT = 1;

int GetMouseButtons() {
  auto& s = S();
  if (!s.running) return 0;
  // A tap made at present 5 is still reported at present 6 (6 - 5 = 1) and is too old at present
  // 7.
  bool tapStillWanted = s.presents - s.tappedAtPresent <= PRESENTS_A_TAP_IS_KEPT;
  int bits = s.heldButtons | (tapStillWanted ? s.tappedButtons : 0);
  // Cleared whether the tap was reported or had grown too old, so it cannot turn up in a later
  // read. Held buttons stay.
  s.tappedButtons = 0;
  return bits;
}

// Gives the nearest point on the screen and returns 1 when the cursor was outside it: x 700 is
// given as 639. Either pointer may be null.
int GetMousePosition(int* x, int* y) {
  if (!S().running) return -1;
  int onX = std::clamp(S().mouseX, 0, SCREEN_WIDTH - 1);
  int onY = std::clamp(S().mouseY, 0, SCREEN_HEIGHT - 1);
  if (x) *x = onX;
  if (y) *y = onY;
  return onX == S().mouseX && onY == S().mouseY ? 0 : 1;
}

int IsKeyDown(int key) {
  return S().running && S().keysDown.count(key) ? 1 : 0;
}

int TakeKeyPress(int* modifiers) {
  auto& s = S();
  // Zeroed first, so the caller does not keep old modifiers when there is no key to give.
  if (modifiers) *modifiers = 0;
  if (!s.running) return 0;
  while (!s.keyPresses.empty()) {
    State::KeyPress press = s.keyPresses.front();
    s.keyPresses.pop_front();
    // A press that is too old is discarded and the next one tried, by the same age rule as a tap.
    if (s.presents - press.atPresent > PRESENTS_A_TAP_IS_KEPT) continue;
    if (modifiers) *modifiers = press.modifiers;
    return press.key;
  }
  return 0;
}

void ForgetKeyPresses() {
  S().keyPresses.clear();
}

// The start is recorded in the overall list, the frame being composed and the events before
// failure is decided, so a missing file is listed though the call returns -1.
int PlaySoundEffect(const char* path, int mode) {
  auto& s = S();
  std::string played = std::string(path) + " " + ModeText(mode);
  if (s.recording) {
    s.sounds.push_back(played);
    s.pending.sounds.push_back(played);
  }
  Record("sound " + played);
  return !s.running || s.missing.count(path) ? -1 : 0;
}

int PlayMusicFile(const char* path, int mode) {
  auto& s = S();
  std::string played = std::string(path) + " " + ModeText(mode);
  if (s.recording) {
    s.music.push_back(played);
    s.pending.music.push_back(played);
  }
  Record("music " + played);
  return !s.running || s.missing.count(path) ? -1 : 0;
}

int RandomUpTo(int n) {
  auto& s = S();
  if (s.recording) s.randomBounds.push_back(n);
  Record("random " + std::to_string(n));
  // Returns before the queue is touched, so a scripted value is kept for the next draw that has a
  // choice.
  if (n <= 0) return 0;
  // Both ends are included: n = 3 can give 0, 1, 2 or 3.
  if (s.randomQueue.empty()) return std::uniform_int_distribution<int>(0, n)(s.fallbackRandom);
  int value = s.randomQueue.front();
  s.randomQueue.pop_front();
  if (value < 0 || value > n)
    throw std::out_of_range("scripted random value " + std::to_string(value) + " is outside 0.." +
                            std::to_string(n));
  return value;
}
