// The frame's drawing, kept as a list of commands until someone needs the
// pixels (the flip, a screenshot, a test reading the back buffer), then drawn
// by two threads at once, each into its own interleaved strips of the back
// buffer. Every pixel is drawn by one thread, with the commands in their
// order, so the picture is the same as drawing each command at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/raster.h"

namespace platform::raster {

struct DrawCommand {
  enum class Op : uint8_t { Clear, Sprite, RotatedSprite, Box, Line, Argb };
  Op op = Op::Clear;
  bool transparent = false, mirror = false, filled = false, reference = false;
  DrawState state;
  std::shared_ptr<const PixelBlock> block;  // keeps a released picture's pixels until drawn
  Picture picture;
  int x = 0, y = 0, x2 = 0, y2 = 0;  // Argb: x2, y2 are the width and height
  double scale = 1.0, angle = 0.0;
  uint32_t colour = 0;
  int thickness = 1;
  std::vector<uint32_t> argb;
};

// Adds a command to the end of the frame's list and returns it to be filled in.
// The reference lasts until the next command is added.
DrawCommand& queuedCommand();
// Draws every queued command into `pixels` and empties the list.
void drawQueued(uint32_t* pixels);
// Drops the queued commands undrawn (the graphics are being shut down).
void dropQueued();
// How many threads draw a frame: 1 or 2 (set with VELMORA_DRAW_THREADS, default
// 2 when the machine has two cores or more).
int drawThreads();
void setDrawThreads(int threads);

}  // namespace platform::raster
