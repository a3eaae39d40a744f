#include "app_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "draw.h"
#include "pictures_sprites.h"

namespace assets {

namespace {

using namespace draw;

// One icon of size x size pixels. Below 32 pixels the sky keeps only its
// colour: stars and glow would blur the ship at that size.
void drawIcon(cairo_t* cr, int size) {
  const double s = size;
  const bool small = size < 32;
  // A rounded tile of night sky, violet at the top, deep navy below.
  roundRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.18);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.22, 0.12, 0.42);
  cairo_pattern_add_color_stop_rgb(sky, 1, kOutline.r, kOutline.g, kOutline.b);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  setColor(cr, kNeonCyan, 0.8);
  cairo_set_line_width(cr, std::max(1.0, s / 48));
  cairo_stroke(cr);
  if (!small) {
    constexpr double kStars[][3] = {{0.2, 0.22, 1.0}, {0.78, 0.16, 0.8}, {0.14, 0.62, 0.7},
                                    {0.84, 0.58, 1.0}, {0.3, 0.84, 0.6}, {0.7, 0.86, 0.8}};
    for (const auto& st : kStars) {
      star(cr, st[0] * s, st[1] * s, s * 0.025 * st[2], s * 0.008 * st[2], 4, 0);
      setColor(cr, kCoolWhite, 0.9);
      cairo_fill(cr);
    }
    glow(cr, s / 2, s * 0.5, s * 0.36, kNeonCyan, 0.35);
  }
  // The ship's 64 x 64 sprite cell, scaled to fill most of the tile.
  const double cell = 64, scale = s * 0.82 / cell;
  cairo_save(cr);
  cairo_translate(cr, (s - cell * scale) / 2, s * 0.07);
  cairo_scale(cr, scale, scale);
  const sprites::Frame frame{core::layout::GraphicTable::Ship, 0, 0, 4, cell, cell, 0, 0};
  sprites::drawShipFrame(cr, frame);
  cairo_restore(cr);
}

}  // namespace

bool writeAppIcons(const std::string& iconDir) {
  namespace fs = std::filesystem;
  for (const int size : kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path file = fs::path(iconDir) / name / "apps" / "velmora4.png";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) {
      std::fprintf(stderr, "velmora-assets: cannot write %s\n", file.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace assets
