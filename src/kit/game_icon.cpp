/*
 * Runs the built-in PNG through the kit's ordinary picture decoder and writes to the icon only
 * once that has succeeded.
 */
#include "kit/game_icon.h"

#include <utility>

#include "kit/image/image.h"

namespace kit {

bool DecodeGameIcon(GameIcon* icon, std::string* reason) {
  const std::span<const unsigned char> png = GameIconPng();
  Image image;
  if (!DecodeImage(png.data(), png.size(), &image, reason)) return false;
  icon->width = image.width;
  icon->height = image.height;
  icon->pixels = std::move(image.pixels);
  return true;
}

}  // namespace kit
