// The system's faces on Linux: the default face asked of fontconfig, whose
// configuration is loaded on the first match and kept until the object goes
// (loading it is the slow part of a lookup).
#include <fontconfig/fontconfig.h>

#include <memory>

#include "kit/text/faces.h"

namespace kit::font {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A face that cannot show these is no use for the game's menus.
bool ShowsJapanese(const FcPattern* match) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  return FcCharSetHasChar(charset, U'プ') && FcCharSetHasChar(charset, U'漢');
}

}  // namespace

const char* PackageFaceFolder() { return "/usr/share/fonts/opentype/noto"; }
bool ShipsFaces() { return false; }

struct SystemFaces::State {
  FcConfig* config = nullptr;
  bool loadFailed = false;
  ~State() {
    if (config) FcConfigDestroy(config);
  }
};

SystemFaces::SystemFaces(const std::string&) : state_(std::make_unique<State>()) {}
SystemFaces::~SystemFaces() = default;

std::optional<FaceFile> SystemFaces::Match(int weight) {
  FcConfig*& config = state_->config;
  if (!config && !state_->loadFailed) {
    config = FcInitLoadConfigAndFonts();
    state_->loadFailed = config == nullptr;
  }
  if (!config) return std::nullopt;

  Pattern pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kDefaultFamily));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FaceFile{reinterpret_cast<const char*>(file), index, ShowsJapanese(match.get())};
}

}  // namespace kit::font
