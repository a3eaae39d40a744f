// Pictures, handles, the draw state and the back buffer. Draw calls become
// commands of the frame's draw queue (draw_queue.h), drawn by the rasteriser
// (raster.h) when the pixels are needed.
//
// Pixels are 0x00RRGGBB. A handle is a rectangle of a shared pixel block, so cut
// handles cost no copies; the block goes when its last handle is released (or,
// when a queued command still uses it, once that is drawn). Handles carry a
// generation count, so a released handle number never draws a picture loaded
// later. useReferenceRaster switches to the rasteriser's plain loops, which must
// draw the very same pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "base/bmp_file.h"
#include "platform/draw_queue.h"
#include "platform/graphics_reference.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

// A fixed total reported by videoMemory, which reports free space as this budget minus bytesHeld,
// never below 0. For example, one 640x480 block holds 640*480*4 = 1,228,800 bytes of it.
constexpr int64_t kVideoMemoryBudget = 256LL * 1024 * 1024;
// A handle keeps the slot index in its low 16 bits and the generation above them. For example,
// generation 3 at slot 5 is (3 << 16) | 5 = 196613. The generation stays within 14 bits, so a
// valid handle is always positive.
constexpr int kIndexBits = 16;
constexpr int kIndexMask = (1 << kIndexBits) - 1;

using raster::DrawState;
using raster::OpaqueBounds;
using raster::PixelBlock;

// One handle's view: a rectangle of a block that may be shared with other slots (loadDivGraph,
// derivationGraph), and the generation that the handle must match.
struct Slot {
  std::shared_ptr<PixelBlock> block;  // null when free
  int x = 0, y = 0, w = 0, h = 0;
  int generation = 0;
  OpaqueBounds opaque;
};

struct GraphicsState {
  std::vector<Slot> slots{1};  // slot 0 unused, so no valid handle is 0
  // Released indexes, reused last-in first-out. live counts the slots that hold a block. bytesHeld
  // goes up in makeBlock and comes down only in the block's deleter.
  std::vector<int> freeSlots;
  int live = 0;
  int64_t bytesHeld = 0;
  DrawState draw;
  std::vector<uint32_t> backBuffer = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
};

// A function-local static, so the state exists on first use, whatever the order of start-up.
GraphicsState& gfx() {
  static GraphicsState state;
  return state;
}

// Rejects index 0, indexes past the table, freed slots and stale generations. For example, handle
// 65541 is generation 1 at slot 5; once slot 5 is freed and reused, its generation is 2 and 65541
// gives null.
Slot* slotOf(GraphHandle handle) {
  if (handle <= 0) return nullptr;
  GraphicsState& g = gfx();
  const int index = handle & kIndexMask;
  const int generation = handle >> kIndexBits;
  if (index <= 0 || index >= static_cast<int>(g.slots.size())) return nullptr;
  Slot& slot = g.slots[static_cast<size_t>(index)];
  if (!slot.block || slot.generation != generation) return nullptr;
  return &slot;
}

GraphHandle newHandle(std::shared_ptr<PixelBlock> block, int x, int y, int w, int h) {
  GraphicsState& g = gfx();
  int index;
  if (!g.freeSlots.empty()) {
    index = g.freeSlots.back();
    g.freeSlots.pop_back();
  } else {
    // Indexes run from 1 to 65535, so once 65536 slots exist and none is free, loading fails with
    // -1.
    if (static_cast<int>(g.slots.size()) > kIndexMask) return -1;
    index = static_cast<int>(g.slots.size());
    g.slots.emplace_back();
  }
  Slot& slot = g.slots[static_cast<size_t>(index)];
  // Generations cycle from 1 to 16383 and skip 0, so a handle value repeats only after its index
  // has been reused 16383 times.
  slot.generation = (slot.generation + 1) & 0x3FFF;
  if (slot.generation == 0) slot.generation = 1;
  slot.block = std::move(block);
  // Cached bounds belong to the old rectangle and are worked out again on the next transparent
  // draw.
  slot.opaque = OpaqueBounds{};
  slot.x = x;
  slot.y = y;
  slot.w = w;
  slot.h = h;
  g.live += 1;
  return (slot.generation << kIndexBits) | index;
}

// The deleter takes the block's bytes off bytesHeld when the last owner lets go. That can be after
// deleteGraph, while a queued command still holds the block. New pixels are 0, which is black.
std::shared_ptr<PixelBlock> makeBlock(int w, int h) {
  auto block = std::shared_ptr<PixelBlock>(new PixelBlock, [](PixelBlock* b) {
    gfx().bytesHeld -= static_cast<int64_t>(b->w) * b->h * 4;
    delete b;
  });
  block->w = w;
  block->h = h;
  block->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  gfx().bytesHeld += static_cast<int64_t>(w) * h * 4;
  return block;
}

// Returns null on any failure. SDL closes the memory stream itself, because of the 1 passed to
// SDL_LoadBMP_RW. The RGB888 surface keeps one pixel per 32 bits, and its unused top byte is
// masked to 0.
std::shared_ptr<PixelBlock> decodeBmp(const char* gamePath) {
  std::vector<uint8_t> bytes;
  if (!readResource(gamePath, bytes) || bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return nullptr;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return nullptr;
  auto block = makeBlock(rgb->w, rgb->h);
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are found through pitch because a surface row may be padded past w*4 bytes.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
    uint32_t* out = block->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb->w);
    for (int x = 0; x < rgb->w; ++x) out[x] = row[x] & 0x00FFFFFFu;
  }
  SDL_FreeSurface(rgb);
  return block;
}

// Opaque bounds are worked out on the first transparent draw: the pixels never
// change after loading.
const OpaqueBounds& opaqueBounds(Slot& slot) {
  if (!slot.opaque.known) slot.opaque = raster::findOpaqueBounds(*slot.block, slot.x, slot.y, slot.w, slot.h);
  return slot.opaque;
}

// Copied into each command as it is queued, so switching it changes only commands queued
// afterwards.
bool referenceRaster = false;  // see internal::useReferenceRaster

// A new command at the end of the frame's list, for the caller to fill in
// before it queues another.
raster::DrawCommand& command(raster::DrawCommand::Op op) {
  raster::DrawCommand& c = raster::queuedCommand();
  c.op = op;
  // The draw state is copied into the command, so setDraw* calls made later never change commands
  // already queued.
  c.state = gfx().draw;
  c.reference = referenceRaster;
  return c;
}

raster::DrawCommand& pictureCommand(raster::DrawCommand::Op op, Slot& slot, bool transparent) {
  raster::DrawCommand& c = command(op);
  c.transparent = transparent;
  // The shared pointer keeps the pixels alive until the command is drawn, even if every handle is
  // deleted first. The picture itself holds only a raw pointer.
  c.block = slot.block;
  c.picture = raster::Picture{slot.block.get(), slot.x, slot.y, slot.w, slot.h,
                              transparent ? opaqueBounds(slot) : OpaqueBounds{}};
  return c;
}

// The back buffer with every queued command drawn.
std::vector<uint32_t>& drawnBackBuffer() {
  GraphicsState& g = gfx();
  // Every read of the back buffer goes through here (screenFlip, backBuffer, saveDrawScreen), so
  // commands are drawn only when pixels are needed.
  raster::drawQueued(g.backBuffer.data());
  return g.backBuffer;
}

}  // namespace

// ---------------------------------------------------------------------------
// Handles

GraphHandle loadGraph(const char* gamePath) {
  auto block = decodeBmp(gamePath);
  if (!block) return -1;
  const int w = block->w, h = block->h;
  return newHandle(std::move(block), 0, 0, w, h);
}

// Cells are cut row by row, and all of them share one block. For example, with xCount 3 and 32x16
// cells, cell 4 starts at x = (4 % 3) * 32 = 32 and y = (4 / 3) * 16 = 16. The whole grid must fit
// inside the picture.
int loadDivGraph(const char* gamePath, int count, int xCount, int yCount, int w, int h, GraphHandle* out) {
  if (count <= 0 || xCount <= 0 || yCount <= 0 || w <= 0 || h <= 0 || !out) return -1;
  if (count > xCount * yCount) return -1;
  auto block = decodeBmp(gamePath);
  if (!block) return -1;
  if (xCount * w > block->w || yCount * h > block->h) return -1;
  for (int i = 0; i < count; ++i) {
    out[i] = newHandle(block, (i % xCount) * w, (i / xCount) * h, w, h);
  }
  return 0;
}

// x and y are relative to the source's own rectangle, so offsets add up through chains of derived
// handles. For example, a source at (32,16) with x=4, y=2 gives a new rectangle at (36,18).
GraphHandle derivationGraph(int x, int y, int w, int h, GraphHandle source) {
  Slot* slot = slotOf(source);
  if (!slot || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > slot->w || y + h > slot->h) return -1;
  return newHandle(slot->block, slot->x + x, slot->y + y, w, h);
}

GraphHandle makeGraph(int w, int h) {
  if (w <= 0 || h <= 0) return -1;
  return newHandle(makeBlock(w, h), 0, 0, w, h);
}

// Only the slot is freed here. Its generation changes when newHandle reuses the index, and until
// then the null block makes the old handle invalid.
int deleteGraph(GraphHandle handle) {
  Slot* slot = slotOf(handle);
  if (!slot) return -1;
  slot->block.reset();
  gfx().freeSlots.push_back(handle & kIndexMask);
  gfx().live -= 1;
  return 0;
}

void deleteAllGraphs() {
  GraphicsState& g = gfx();
  // Starts at 1 because slot 0 never holds a picture.
  for (size_t i = 1; i < g.slots.size(); ++i) {
    if (g.slots[i].block) {
      g.slots[i].block.reset();
      g.freeSlots.push_back(static_cast<int>(i));
    }
  }
  g.live = 0;
}

int liveGraphCount() { return gfx().live; }

bool graphSize(GraphHandle handle, int* w, int* h) {
  Slot* slot = slotOf(handle);
  if (!slot) return false;
  if (w) *w = slot->w;
  if (h) *h = slot->h;
  return true;
}

// Coordinates are relative to the handle's rectangle, and rows step by the whole block's width. A
// bad handle or an outside point gives 0, which reads the same as black.
uint32_t graphPixel(GraphHandle handle, int x, int y) {
  Slot* slot = slotOf(handle);
  if (!slot || x < 0 || y < 0 || x >= slot->w || y >= slot->h) return 0;
  return slot->block->pixels[static_cast<size_t>(slot->y + y) * static_cast<size_t>(slot->block->w) +
                             static_cast<size_t>(slot->x + x)];
}

// ---------------------------------------------------------------------------
// Draw state

void setDrawBlendMode(int mode, int param) {
  DrawState& d = gfx().draw;
  // Any mode other than alpha or add becomes kBlendNone. The parameter is clamped to 0..255.
  d.blendMode = (mode == kBlendAlpha || mode == kBlendAdd) ? mode : kBlendNone;
  d.blendParam = std::clamp(param, 0, 255);
}

void setDrawBright(int r, int g, int b) {
  DrawState& d = gfx().draw;
  d.brightR = std::clamp(r, 0, 255);
  d.brightG = std::clamp(g, 0, 255);
  d.brightB = std::clamp(b, 0, 255);
}

void setDrawArea(int x1, int y1, int x2, int y2) {
  DrawState& d = gfx().draw;
  d.clipX1 = std::clamp(x1, 0, kScreenWidth);
  d.clipY1 = std::clamp(y1, 0, kScreenHeight);
  // The far edges are clamped to at least the near ones, so a reversed area becomes empty. For
  // example, setDrawArea(100, 0, 50, 480) clips to x 100..100, which is zero width.
  d.clipX2 = std::clamp(x2, d.clipX1, kScreenWidth);
  d.clipY2 = std::clamp(y2, d.clipY1, kScreenHeight);
}

// Each channel is clamped before packing. For example, getColor(300, 128, -5) gives 0x00FF8000.
uint32_t getColor(int r, int g, int b) {
  return (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) | (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
         static_cast<uint32_t>(std::clamp(b, 0, 255));
}

// Like every draw call, this is only queued; the screen is cleared when the queue is drawn.
void clearDrawScreen() { command(raster::DrawCommand::Op::Clear); }

void screenFlip() { internal::presentBackBuffer(drawnBackBuffer().data()); }

const uint32_t* backBuffer() { return drawnBackBuffer().data(); }

// ---------------------------------------------------------------------------
// Pictures

namespace internal {
void useReferenceRaster(bool on) { referenceRaster = on; }
void useVectorRuns(bool on) { raster::useVectorRuns(on); }
void useDrawThreads(int threads) { raster::setDrawThreads(threads); }
}  // namespace internal

void drawGraph(int x, int y, GraphHandle handle, bool transparent) {
  Slot* slot = slotOf(handle);
  if (!slot) return;
  raster::DrawCommand& c = pictureCommand(raster::DrawCommand::Op::Sprite, *slot, transparent);
  c.x = x;
  c.y = y;
}

void drawRotaGraph(int x, int y, double scale, double angle, GraphHandle handle, bool transparent, bool mirror) {
  Slot* slot = slotOf(handle);
  // !(scale > 0.0) also rejects NaN. A bad handle, or a scale or angle that is not finite, quietly
  // draws nothing.
  if (!slot || !(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return;
  raster::DrawCommand& c = pictureCommand(raster::DrawCommand::Op::RotatedSprite, *slot, transparent);
  c.x = x;
  c.y = y;
  c.scale = scale;
  c.angle = angle;
  c.mirror = mirror;
}

// ---------------------------------------------------------------------------
// Shapes

void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
  raster::DrawCommand& c = command(raster::DrawCommand::Op::Box);
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  c.filled = filled;
}

void drawLine(int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  raster::DrawCommand& c = command(raster::DrawCommand::Op::Line);
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  c.thickness = thickness;
}

namespace internal {

// Composites straight-alpha ARGB pixels (the platform font's output) at (x, y),
// under the clip area, the tint and the blend mode.
void blendArgb(const uint32_t* argb, int w, int h, int pitchPixels, int x, int y) {
  // The pixels are copied because the caller's buffer may be gone before the queue is drawn.
  // pitchPixels lets source rows be wider than w. For this command, x2 and y2 carry the width and
  // height.
  if (w <= 0 || h <= 0) return;
  raster::DrawCommand& c = command(raster::DrawCommand::Op::Argb);
  c.x = x;
  c.y = y;
  c.x2 = w;
  c.y2 = h;
  c.argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row) {
    std::memcpy(c.argb.data() + static_cast<size_t>(row) * static_cast<size_t>(w),
                argb + static_cast<size_t>(row) * static_cast<size_t>(pitchPixels), static_cast<size_t>(w) * 4);
  }
}

bool initGraphics() {
  // Queued commands are dropped without being drawn. Handles are left as they are.
  raster::dropQueued();
  std::fill(gfx().backBuffer.begin(), gfx().backBuffer.end(), 0u);
  gfx().draw = DrawState{};
  return true;
}

void shutdownGraphics() {
  // The queue is dropped before the handles are released, so blocks held only by undrawn commands
  // are freed as well.
  raster::dropQueued();
  deleteAllGraphs();
  gfx().draw = DrawState{};
}

}  // namespace internal

// ---------------------------------------------------------------------------
// Screenshots and figures

bool saveDrawScreen(int x1, int y1, int x2, int y2, const char* gamePath) {
  // x2 and y2 are exclusive ends. Rows are written from y2 - 1 down to y1, bottom row first as BMP
  // files store them; for example, (0,0,320,240) writes rows 239 down to 0.
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> out;
  out.reserve(base::kBmpHeaderSize + base::bmpRowBytes(w) * static_cast<uint32_t>(h));
  base::ByteWriter writer(out);
  base::writeBmpHeader(writer, w, h, base::kBmpPixelsPerMetre);
  const auto& buffer = drawnBackBuffer();
  for (int y = y2 - 1; y >= y1; --y) {
    base::writeBmpRow(writer, &buffer[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x1)], w);
  }
  return writeFileAtomic(gamePath, out.data(), out.size());
}

void videoMemory(int64_t* totalBytes, int64_t* freeBytes) {
  if (totalBytes) *totalBytes = kVideoMemoryBudget;
  if (freeBytes) *freeBytes = std::max<int64_t>(0, kVideoMemoryBudget - gfx().bytesHeld);
}

}  // namespace platform
