#include "fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <sys/stat.h>

namespace art {
namespace {

struct FontFile {
  const char* path;
  const char* package;
};

constexpr FontFile kFontFiles[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "fonts-noto-cjk"},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"},
};

bool FileExists(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// A fontconfig setup that knows only our files and applies none of the
// machine's rules (hinting, substitutions, preferred families).
FcConfig* PrivateConfig(std::string* error) {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) {
    *error = "fontconfig could not create a configuration";
    return nullptr;
  }
  for (const FontFile& file : kFontFiles) {
    if (!FileExists(file.path) ||
        !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.path))) {
      *error = std::string("cannot read the font ") + file.path + " (install the package " +
               file.package + ")";
      FcConfigDestroy(config);
      return nullptr;
    }
  }
  return config;
}

// Unhinted outlines with grey anti-aliasing: the same shapes at any position.
void SetFixedRendering(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_language(context, pango_language_from_string("ja"));
}

const char* FamilyOf(Face face) {
  return face == Face::kLatinBold ? "DejaVu Sans" : "Noto Sans CJK JP";
}

PangoWeight WeightOf(Face face) {
  return face == Face::kJapanese ? PANGO_WEIGHT_NORMAL : PANGO_WEIGHT_BOLD;
}

}  // namespace

std::unique_ptr<Fonts> Fonts::Open(std::string* error) {
  FcConfig* config = PrivateConfig(error);
  if (config == nullptr) return nullptr;
  // Anything that asks fontconfig for "the" configuration gets ours as well.
  FcConfigSetCurrent(config);

  std::unique_ptr<Fonts> fonts(new Fonts);
  fonts->fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (fonts->fontMap_ == nullptr || !PANGO_IS_FC_FONT_MAP(fonts->fontMap_)) {
    *error = "pango has no fontconfig font map";
    FcConfigDestroy(config);
    return nullptr;
  }
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts->fontMap_), config);
  FcConfigDestroy(config);  // the font map and the current setting hold their own references
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fonts->fontMap_), 72.0);
  fonts->context_ = pango_font_map_create_context(fonts->fontMap_);
  SetFixedRendering(fonts->context_);
  return fonts;
}

Fonts::~Fonts() {
  if (context_ != nullptr) g_object_unref(context_);
  if (fontMap_ != nullptr) {
    // The font map keeps its reference to our setup even when it is freed,
    // unless it is handed another one first.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), nullptr);
    g_object_unref(fontMap_);
  }
  // Our setup is also fontconfig's current one: let go of that, and of the
  // faces that Cairo still caches from it.
  cairo_debug_reset_static_data();
  FcFini();
}

LayoutPtr Fonts::Layout(cairo_t* cr, const std::string& text, Face face, double px,
                        double wrapWidth, bool markup) const {
  pango_cairo_update_context(cr, context_);
  LayoutPtr layout(pango_layout_new(context_));
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, FamilyOf(face));
  pango_font_description_set_weight(description, WeightOf(face));
  pango_font_description_set_absolute_size(description, px * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  if (markup) {
    pango_layout_set_markup(layout.get(), text.c_str(), -1);
  } else {
    pango_layout_set_text(layout.get(), text.c_str(), -1);
  }
  return layout;
}

}  // namespace art
