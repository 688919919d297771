/*
 * Records drawing calls as plain values, so that two frames can be compared without drawing
 * either. Each Add method asks Room first, then appends one Call; the bytes of texts gather in one
 * shared buffer. Reset starts a new recording, and Replay walks the calls in order through a
 * Painter.
 */
#include "kit/display/display_list.h"

#include "kit/display/painter.h"
#include "kit/text/text.h"

namespace kit {

DisplayList::DisplayList() {
  calls_.reserve(kMaxCalls);
  text_.reserve(kMaxTextBytes);
}

void DisplayList::Reset() {
  calls_.clear();   // keeps the capacity: nothing is allocated again
  text_.clear();
}

bool DisplayList::Room(size_t textBytes) const {
  // The subtraction cannot wrap, since text_ grows only after this check: with 65530 of 65536
  // bytes held, 6 more fit and 7 do not.
  return calls_.size() < kMaxCalls && textBytes <= kMaxTextBytes - text_.size();
}

bool DisplayList::AddClear(const KitRect* rect) {
  if (!Room(0)) return false;
  // A new Call is already a whole-target Clear, so a null rect needs no fields set.
  Call call;
  if (rect) {
    call.kind = Kind::ClearRect;
    call.x = rect->left;
    call.y = rect->top;
    call.right = rect->right;
    call.bottom = rect->bottom;
  }
  calls_.push_back(call);
  return true;
}

bool DisplayList::AddGraph(int x, int y, int handle, bool useAlpha) {
  if (!Room(0)) return false;
  Call call;
  call.kind = Kind::Graph;
  call.x = x;
  call.y = y;
  call.handle = handle;
  call.useAlpha = useAlpha;
  calls_.push_back(call);
  return true;
}

bool DisplayList::AddText(int x, int y, std::string_view utf8, uint32_t color, const FontSettings& font) {
  if (!Room(utf8.size())) return false;
  Call call;
  call.kind = Kind::Text;
  call.x = x;
  call.y = y;
  call.color = color;
  call.font = font;
  // Taken before the insert, so it marks where this text begins: "ab" then "cde" get offsets 0 and
  // 2.
  call.textOffset = static_cast<uint32_t>(text_.size());
  call.textLength = static_cast<uint32_t>(utf8.size());
  text_.insert(text_.end(), utf8.begin(), utf8.end());
  calls_.push_back(call);
  return true;
}

bool DisplayList::StandsAlone() const { return !calls_.empty() && calls_.front().kind == Kind::Clear; }

bool DisplayList::operator==(const DisplayList& other) const {
  // Calls hold only offsets and lengths, so "10" and "11" drawn alike differ in text_ alone.
  return calls_ == other.calls_ && text_ == other.text_;
}

void DisplayList::Replay(const Painter& painter) const {
  TextRenderer& text = painter.text;
  const FontSettings before{text.size(), text.thickness(), text.type()};
  FontSettings now = before;
  // Touches the renderer only when the font changes; now must mirror its settings for the early
  // return to be right.
  const auto useFont = [&](const FontSettings& font) {
    if (font == now) return;
    text.SetSize(font.size);
    text.SetThickness(font.thickness);
    text.SetType(font.type);
    now = font;
  };
  for (const Call& call : calls_) {
    switch (call.kind) {
      case Kind::Clear: painter.Clear(nullptr); break;
      case Kind::ClearRect: {
        const KitRect rect{call.x, call.y, call.right, call.bottom};
        painter.Clear(&rect);
        break;
      }
      case Kind::Graph: painter.Graph(call.x, call.y, call.handle, call.useAlpha); break;
      case Kind::Text:
        useFont(call.font);
        painter.Text(call.x, call.y, std::string_view(text_.data() + call.textOffset, call.textLength), call.color);
        break;
    }
  }
  useFont(before);
}

}  // namespace kit
