// A Cairo image to draw a picture on, and the two ways it leaves the program:
// PNG (with or without alpha) and JPEG at a fixed quality. Neither file holds
// a time stamp or anything else that changes from run to run.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();

  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // withAlpha false drops the alpha channel: for pictures the game draws opaque.
  bool WritePng(const std::string& path, bool withAlpha, std::string* error) const;
  bool WriteJpeg(const std::string& path, std::string* error) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace art
