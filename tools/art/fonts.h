// The three typefaces of the pictures, read from named font files through a
// private fontconfig setup, so that the lettering depends on those files and
// on nothing else installed on the machine.
#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string>

namespace art {

enum class Face {
  kLatinBold,      // DejaVu Sans Bold: digits, the logo, English labels
  kJapanese,       // Noto Sans CJK JP Regular: running Japanese text
  kJapaneseBold,   // Noto Sans CJK JP Bold: Japanese headings and key names
};

struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

class Fonts {
 public:
  // Loads the font files; on failure returns null with the reason (which names
  // the Debian package that brings the missing file).
  static std::unique_ptr<Fonts> Open(std::string* error);
  ~Fonts();

  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // A layout of UTF-8 text at a pixel size, ready to be shown or turned into
  // a path on cr. wrapWidth > 0 breaks lines at that many pixels; markup
  // reads the text as Pango markup (<span foreground=...>, <b>).
  LayoutPtr Layout(cairo_t* cr, const std::string& text, Face face, double px,
                   double wrapWidth = 0, bool markup = false) const;

 private:
  Fonts() = default;
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
};

}  // namespace art
