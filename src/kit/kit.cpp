// The kit's flat API: each operation checks its arguments and hands the work
// to the piece that owns it (the platform, the back buffer, the image store,
// the text renderer, the random generator).
#include "kit/kit.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kit/display/display_list.h"
#include "kit/display/painter.h"
#include "kit/frame/pixel.h"
#include "kit/frame/surface.h"
#include "kit/image/decode_ahead.h"
#include "kit/image/image.h"
#include "kit/kit_parts.h"
#include "kit/platform.h"
#include "kit/random.h"
#include "kit/system/system.h"
#include "kit/text/text.h"

namespace kit {
namespace {

struct Kit {
  Kit() {
    images.SetReader([this](const char* path, Image* out, std::string* reason) { return reader.Load(path, out, reason); });
  }

  platform::WindowSettings settings;
  std::vector<KitDataFolder> dataFolders;         // the game's, all of them
  bool started = false;
  bool closed = false;                 // ProcessMessage has seen the window closed
  bool secondCopy = false;             // the last start found another copy running
  Surface back;                        // settings' size times the density, in pixels
  int density = 1;                     // the frame's, as the platform said at the last ask
  bool copiesOwed = false;             // pictures loaded (or a new density) since the copies were made
  ImageStore images;
  ImageReader reader;                  // pictures decoded ahead on the other cores
  TextRenderer text;
  Random random;
  // Where the platform allows it, a frame's drawing calls are recorded and
  // drawn at the flip only when they differ from the frame the window shows.
  DisplayList drawing;                 // this frame's calls, while recording
  DisplayList shown;                   // the calls of the frame the window shows
  bool recording = false;              // this frame's calls go to `drawing`
  bool shownKnown = false;             // `shown` is what the window shows
};

Kit& TheKit() {
  static Kit kit;
  return kit;
}

// What the game draws lands in the back buffer at the frame's density.
Painter PainterOf(Kit& k) { return {k.back, k.images, k.text, k.density}; }

int DensityNow() { return std::max(platform::FrameDensity(), 1); }

// The back buffer of the settings' size at the density.
void SizeBackBuffer(Kit& k) {
  k.back.Resize(AtDensity(k.settings.width, k.density), AtDensity(k.settings.height, k.density));
  k.text.SetDensity(k.density);
}

// After each frame shown or left out: a new density holds from the next
// frame, which is drawn into a buffer of the new size and shown whatever
// the frame before (the list shown was drawn at the old one).
void FollowDensity(Kit& k) {
  const int density = DensityNow();
  if (density == k.density) return;
  k.density = density;
  SizeBackBuffer(k);
  k.shownKnown = false;
  k.copiesOwed = true;
}

// The pictures' copies at the density are made together before the first
// drawing after the pictures are loaded: the game loads all its pictures
// first, and the copies' folder is then read ahead on the other cores as
// the pictures' own was (reading it while the pictures are still asked for
// would set the cores on the other folder and waste what they decoded).
void MakeOwedCopies(Kit& k) {
  if (!k.copiesOwed) return;
  k.copiesOwed = false;
  if (k.density > 1) k.images.MakeCopies(k.density);
}

// A new frame begins: recorded where unchanged frames may be skipped.
void BeginFrame(Kit& k) {
  k.drawing.Reset();
  k.recording = k.started && platform::MaySkipUnchangedFrames();
}

// The list is full: what it holds is drawn, and the rest of the frame is
// drawn as it comes. The frame will be shown, whatever the window shows.
void StopRecording(Kit& k) {
  k.drawing.Replay(PainterOf(k));
  k.drawing.Reset();
  k.recording = false;
}

FontSettings FontNow(const Kit& k) { return {k.text.size(), k.text.thickness(), k.text.type()}; }

}  // namespace

Surface& TheBackBuffer() { return TheKit().back; }
TextRenderer& TheTextRenderer() { return TheKit().text; }
ImageStore& TheImageStore() { return TheKit().images; }

}  // namespace kit

using kit::TheKit;
using kit::PainterOf;
using kit::StopRecording;

//------------------------------------------------------------------------------
// Start, window and frame
//------------------------------------------------------------------------------
int ChangeWindowMode(int windowed) {
  TheKit().settings.windowed = windowed != 0;
  return 0;
}

int SetGraphMode(int width, int height, int /*colorBitDepth*/, int /*refreshRate*/) {
  auto& settings = TheKit().settings;
  settings.width = width;
  settings.height = height;
  return 0;
}

int SetMainWindowText(const char* text) {
  TheKit().settings.caption = text ? text : "";
  return 0;
}

int DxLib_Init() {
  auto& k = TheKit();
  if (k.started) return 0;
  const auto& s = k.settings;
  if (s.width <= 0 || s.height <= 0 || s.width > kit::kMaxImageSide || s.height > kit::kMaxImageSide) {
    kit::system::TellPlayer(kit::system::Tone::Failure, s.caption,
                            s.words.cannotStart ? s.words.cannotStart(s.caption, KitStartFailure::NoSuchWindow) : "",
                            "kit: cannot start: a drawing area of " + std::to_string(s.width) + " x " +
                                std::to_string(s.height) + " is not possible");
    return -1;
  }
  k.secondCopy = false;
  kit::platform::WindowSettings settings = s;
  // The folder of faces is the program's own only where the system has no
  // faces. A folder that the program carries copies of (Windows' program
  // carries its pictures and faces) is never missing: whatever it lacks,
  // file by file or all of it, is read from inside the program, which then
  // plays as it should look. The player is told only of what is really
  // missing: a folder neither there nor carried.
  const bool shipsFaces = kit::font::ShipsFaces();
  for (const KitDataFolder& folder : k.dataFolders)
    if ((!folder.faces || shipsFaces) && !kit::system::CarriesFolder(folder.name))
      settings.dataFolders.push_back(folder);
  switch (kit::platform::Start(settings)) {
    case kit::platform::StartResult::Ok: break;
    case kit::platform::StartResult::SecondCopy: k.secondCopy = true; return -1;
    case kit::platform::StartResult::Failed: return -1;
  }
  // The density is known before the first picture is loaded, so that the
  // copies are read ahead before the first frame, not as each is drawn.
  k.density = kit::DensityNow();
  kit::SizeBackBuffer(k);
  k.back.UseMemory(kit::platform::FrameMemory());
  k.random.Seed(kit::platform::ClockSeed());
  k.text.Prepare();   // the font is found while the pictures are read
  k.closed = false;
  k.started = true;
  k.shownKnown = false;
  kit::BeginFrame(k);
  return 0;
}

int DxLib_End() {
  auto& k = TheKit();
  k.reader.Stop();
  k.images.Clear();
  k.text.Shutdown();
  // A kit started again begins with the default font, as the first time.
  k.text.SetSize(KIT_DEFAULT_FONT_SIZE);
  k.text.SetThickness(KIT_DEFAULT_FONT_THICKNESS);
  k.text.SetType(DX_FONTTYPE_NORMAL);
  k.back.UseMemory(nullptr);  // before the window's memory goes
  if (k.started) kit::platform::Stop();
  k.started = false;
  k.recording = false;
  k.drawing.Reset();
  k.shownKnown = false;
  return 0;
}

int IsAnotherCopyRunning() { return TheKit().secondCopy ? 1 : 0; }

int SetDataFolders(const std::vector<KitDataFolder>& folders) {
  auto& k = TheKit();
  k.dataFolders = folders;
  for (const KitDataFolder& folder : folders)
    if (folder.faces) k.text.SetShippedFaces(folder.name);
  return 0;
}

int SetGameKeys(const std::vector<KitKey>& keys) {
  TheKit().settings.keys = keys;
  return 0;
}

int SetPlayerWords(const KitPlayerWords& words) {
  TheKit().settings.words = words;
  return 0;
}

// Every screen is the back buffer; the value is only checked.
int SetDrawScreen(int screen) { return screen == DX_SCREEN_BACK || screen == DX_SCREEN_FRONT ? 0 : -1; }

int ProcessMessage() {
  auto& k = TheKit();
  if (!k.started || k.closed) return -1;
  if (!kit::platform::Pump()) k.closed = true;
  return k.closed ? -1 : 0;
}

int ClearDrawScreen(const KitRect* clearRect) {
  auto& k = TheKit();
  kit::MakeOwedCopies(k);
  if (k.recording) {
    if (k.drawing.AddClear(clearRect)) return 0;
    StopRecording(k);
  }
  PainterOf(k).Clear(clearRect);
  return 0;
}

int ScreenFlip() {
  auto& k = TheKit();
  if (!k.started) return -1;
  kit::MakeOwedCopies(k);
  if (k.recording) {
    // The same calls as the frame shown, onto a cleared target, make the same
    // picture: nothing to draw or send, only the pace to keep.
    const bool unchanged = k.shownKnown && k.drawing.StandsAlone() && k.drawing == k.shown;
    if (unchanged && !kit::platform::MustShowNextFrame()) {
      kit::platform::KeepPace();
      kit::FollowDensity(k);
      k.back.UseMemory(kit::platform::FrameMemory());
      kit::BeginFrame(k);
      return 0;
    }
    k.drawing.Replay(PainterOf(k));
    std::swap(k.drawing, k.shown);   // the lists' storage moves with them: nothing is allocated
    k.shownKnown = true;
  } else {
    k.shownKnown = false;            // drawn as it came, with no list to compare with
  }
  kit::platform::Present(k.back.data(), k.back.width(), k.back.height());
  kit::FollowDensity(k);
  k.back.UseMemory(kit::platform::FrameMemory());   // the next frame is drawn where the window shows from
  kit::BeginFrame(k);
  return 0;
}

//------------------------------------------------------------------------------
// Colours and font
//------------------------------------------------------------------------------
unsigned int GetColor(int red, int green, int blue) {
  auto channel = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
  return kit::pixel::Opaque(channel(red), channel(green), channel(blue));
}

int SetFontSize(int size) {
  TheKit().text.SetSize(size);
  return 0;
}

int SetFontThickness(int thickness) {
  TheKit().text.SetThickness(thickness);
  return 0;
}

int ChangeFontType(int fontType) {
  TheKit().text.SetType(fontType);
  return 0;
}

int GetFontSize() { return TheKit().text.size(); }
int GetFontThickness() { return TheKit().text.thickness(); }

//------------------------------------------------------------------------------
// Pictures
//------------------------------------------------------------------------------
int LoadGraph(const char* path, int /*notUse3DFlag*/) {
  if (!path) {
    std::fprintf(stderr, "kit: cannot load image: no path given\n");
    return -1;
  }
  kit::Image image;
  std::string reason;
  if (!TheKit().reader.Load(path, &image, &reason)) {
    std::fprintf(stderr, "kit: cannot load image \"%s\": %s\n", path, reason.c_str());
    return -1;
  }
  auto& k = TheKit();
  k.copiesOwed = true;
  return k.images.Add(std::move(image), path);
}

int DrawGraph(int x, int y, int handle, int transFlag) {
  auto& k = TheKit();
  const kit::Image* image = k.images.Find(handle);
  if (!image) return -1;
  kit::MakeOwedCopies(k);
  if (k.recording) {
    if (k.drawing.AddGraph(x, y, handle, transFlag != 0)) return 0;
    StopRecording(k);
  }
  PainterOf(k).Graph(x, y, handle, transFlag != 0);
  return 0;
}

//------------------------------------------------------------------------------
// Text
//------------------------------------------------------------------------------
int DrawString(int x, int y, const char* text, unsigned int color, unsigned int /*edgeColor*/) {
  if (!text) return -1;
  auto& k = TheKit();
  kit::MakeOwedCopies(k);
  if (k.recording) {
    if (k.drawing.AddText(x, y, text, color, kit::FontNow(k))) return 0;
    StopRecording(k);
  }
  PainterOf(k).Text(x, y, text, color);
  return 0;
}

int DrawFormatString(int x, int y, unsigned int color, const char* format, ...) {
  if (!format) return -1;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) return -1;
  return DrawString(x, y, buffer, color);
}

//------------------------------------------------------------------------------
// Keyboard
//------------------------------------------------------------------------------
int GetHitKeyStateAll(char* keyStateBuf) {
  if (!keyStateBuf) return -1;
  uint8_t down[256] = {};
  kit::platform::ReadKeys(down);
  for (int i = 0; i < 256; ++i) keyStateBuf[i] = down[i] ? 1 : 0;
  return 0;
}

int CheckHitKey(int keyCode) {
  if (keyCode < 0 || keyCode > 255) return 0;
  return kit::platform::IsKeyDown(keyCode) ? 1 : 0;
}

//------------------------------------------------------------------------------
// Random numbers
//------------------------------------------------------------------------------
int GetRand(int randMax) {
  if (int scripted; kit::platform::NextScriptedRand(&scripted)) return std::clamp(scripted, 0, std::max(randMax, 0));
  return TheKit().random.Uniform(randMax);
}
