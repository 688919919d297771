// A frame as the kit's drawing calls that make it, with their arguments:
// recorded while the game draws, compared with the frame the window shows,
// and drawn into the back buffer only when it differs. Its storage is
// reserved once; a frame of more calls or text than it holds is not kept
// (the caller draws it at once instead).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/types/types.h"

namespace kit {

struct Painter;
class TextRenderer;

// The default font's settings at the moment of a text's call.
struct FontSettings {
  int size = 0;
  int thickness = 0;
  int type = 0;
  bool operator==(const FontSettings&) const = default;
};

class DisplayList {
 public:
  static constexpr size_t kMaxCalls = 8192;
  static constexpr size_t kMaxTextBytes = size_t{64} << 10;

  DisplayList();

  void Reset();                                  // no calls, room for a frame again

  // Each adds one call; false, adding nothing, when the list is full.
  bool AddClear(const KitRect* rect);            // null: the whole target
  bool AddGraph(int x, int y, int handle, bool useAlpha);
  bool AddText(int x, int y, std::string_view utf8, uint32_t color, const FontSettings& font);

  // The frame stands on its own: it begins by clearing the whole target, so
  // what it shows does not depend on what was there before.
  bool StandsAlone() const;
  bool empty() const { return calls_.empty(); }

  bool operator==(const DisplayList& other) const;

  // Draws the calls in order, as the kit's operations would have, through
  // the painter (at its density). Texts are drawn with the font settings of
  // their call; the renderer's settings are put back afterwards.
  void Replay(const Painter& painter) const;

 private:
  enum class Kind : uint8_t { Clear, ClearRect, Graph, Text };
  struct Call {
    Kind kind = Kind::Clear;
    bool useAlpha = false;
    int x = 0, y = 0;                            // position; a rectangle's left and top
    int right = 0, bottom = 0;                   // a rectangle's
    int handle = 0;                              // a picture's
    uint32_t color = 0;
    FontSettings font;
    uint32_t textOffset = 0, textLength = 0;     // into text_
    bool operator==(const Call&) const = default;
  };

  bool Room(size_t textBytes) const;

  std::vector<Call> calls_;
  std::vector<char> text_;
};

}  // namespace kit
