// Pictures, handles and the software rasteriser that draws them into the back
// buffer.
//
// Pixels are 0x00RRGGBB. A handle is a rectangle of a shared pixel block, so cut
// handles cost no copies; the block goes when its last handle is released.
// Handles carry a generation count, so a released handle number never draws a
// picture loaded later. Transparent draws visit only the rows and runs inside a
// picture's opaque bounds; useReferenceRaster switches to the plain loops, which
// must draw the very same pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "platform/graphics_reference.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

constexpr int64_t kVideoMemoryBudget = 256LL * 1024 * 1024;
constexpr int kIndexBits = 16;
constexpr int kIndexMask = (1 << kIndexBits) - 1;

struct PixelBlock {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
};

// The smallest rectangle of a picture holding all its non-black pixels, in the
// picture's own coordinates; empty (x1 > x2) for an all-black picture. Worked
// out on the first transparent draw: the pixels never change after loading.
struct OpaqueBounds {
  bool known = false;
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive
};

struct Slot {
  std::shared_ptr<PixelBlock> block;  // null when free
  int x = 0, y = 0, w = 0, h = 0;
  int generation = 0;
  OpaqueBounds opaque;
};

struct DrawState {
  int blendMode = kBlendNone;
  int blendParam = 255;
  int brightR = 255, brightG = 255, brightB = 255;
  int clipX1 = 0, clipY1 = 0, clipX2 = kScreenWidth, clipY2 = kScreenHeight;
};

struct GraphicsState {
  std::vector<Slot> slots{1};  // slot 0 unused, so no valid handle is 0
  std::vector<int> freeSlots;
  int live = 0;
  int64_t bytesHeld = 0;
  DrawState draw;
  std::vector<uint32_t> backBuffer = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
};

GraphicsState& gfx() {
  static GraphicsState state;
  return state;
}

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
    if (static_cast<int>(g.slots.size()) > kIndexMask) return -1;
    index = static_cast<int>(g.slots.size());
    g.slots.emplace_back();
  }
  Slot& slot = g.slots[static_cast<size_t>(index)];
  slot.generation = (slot.generation + 1) & 0x3FFF;
  if (slot.generation == 0) slot.generation = 1;
  slot.block = std::move(block);
  slot.opaque = OpaqueBounds{};
  slot.x = x;
  slot.y = y;
  slot.w = w;
  slot.h = h;
  g.live += 1;
  return (slot.generation << kIndexBits) | index;
}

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
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
    uint32_t* out = block->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb->w);
    for (int x = 0; x < rgb->w; ++x) out[x] = row[x] & 0x00FFFFFFu;
  }
  SDL_FreeSurface(rgb);
  return block;
}

// ---------------------------------------------------------------------------
// Pixel arithmetic

inline uint32_t tint(uint32_t c, const DrawState& d) {
  if (d.brightR == 255 && d.brightG == 255 && d.brightB == 255) return c;
  const uint32_t r = ((c >> 16) & 0xFF) * static_cast<uint32_t>(d.brightR) / 255;
  const uint32_t g = ((c >> 8) & 0xFF) * static_cast<uint32_t>(d.brightG) / 255;
  const uint32_t b = (c & 0xFF) * static_cast<uint32_t>(d.brightB) / 255;
  return (r << 16) | (g << 8) | b;
}

// Mixes `src` into `dst` with coverage `a` (0..255) under the blend mode.
inline uint32_t blend(uint32_t dst, uint32_t src, int mode, uint32_t a) {
  if (mode == kBlendAdd) {
    const uint32_t r = std::min<uint32_t>(255, ((dst >> 16) & 0xFF) + ((src >> 16) & 0xFF) * a / 255);
    const uint32_t g = std::min<uint32_t>(255, ((dst >> 8) & 0xFF) + ((src >> 8) & 0xFF) * a / 255);
    const uint32_t b = std::min<uint32_t>(255, (dst & 0xFF) + (src & 0xFF) * a / 255);
    return (r << 16) | (g << 8) | b;
  }
  if (a >= 255) return src;
  const uint32_t ia = 255 - a;
  const uint32_t r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * ia) / 255;
  const uint32_t g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * ia) / 255;
  const uint32_t b = ((src & 0xFF) * a + (dst & 0xFF) * ia) / 255;
  return (r << 16) | (g << 8) | b;
}

// Coverage of the current blend mode (kBlendNone draws fully).
inline uint32_t modeCoverage(const DrawState& d) {
  if (d.blendMode == kBlendNone) return 255;
  return static_cast<uint32_t>(std::clamp(d.blendParam, 0, 255));
}

inline void plot(int x, int y, uint32_t colour) {
  GraphicsState& g = gfx();
  const DrawState& d = g.draw;
  if (x < d.clipX1 || x >= d.clipX2 || y < d.clipY1 || y >= d.clipY2) return;
  uint32_t& dst = g.backBuffer[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
  dst = blend(dst, tint(colour, d), d.blendMode, modeCoverage(d));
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

GraphHandle derivationGraph(int x, int y, int w, int h, GraphHandle source) {
  Slot* slot = slotOf(source);
  if (!slot || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > slot->w || y + h > slot->h) return -1;
  return newHandle(slot->block, slot->x + x, slot->y + y, w, h);
}

GraphHandle makeGraph(int w, int h) {
  if (w <= 0 || h <= 0) return -1;
  return newHandle(makeBlock(w, h), 0, 0, w, h);
}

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
  d.clipX2 = std::clamp(x2, d.clipX1, kScreenWidth);
  d.clipY2 = std::clamp(y2, d.clipY1, kScreenHeight);
}

uint32_t getColor(int r, int g, int b) {
  return (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) | (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
         static_cast<uint32_t>(std::clamp(b, 0, 255));
}

void clearDrawScreen() { std::fill(gfx().backBuffer.begin(), gfx().backBuffer.end(), 0u); }

void screenFlip() { internal::presentBackBuffer(gfx().backBuffer.data()); }

const uint32_t* backBuffer() { return gfx().backBuffer.data(); }

// ---------------------------------------------------------------------------
// Pictures

namespace {

bool referenceRaster = false;  // see internal::useReferenceRaster

// Whether p0 + k * dp for k in [0, steps] stays more than a pixel outside [from, to).
bool rowMisses(double p0, double dp, int steps, int from, int to) {
  const double p1 = p0 + steps * dp;
  return std::max(p0, p1) < from - 1.0 || std::min(p0, p1) > to + 1.0;
}

// How a source pixel goes into the back buffer. The per-draw choices (blend
// mode, tint, colour key) are template parameters, so the pixel loops below
// carry no branches for them.
template <int Mode, bool Tinted, bool Transparent>
struct PixelWriter {
  uint32_t coverage;
  DrawState draw;
  void put(uint32_t& dst, uint32_t src) const {
    if (Transparent && src == 0) return;
    if (Tinted) src = tint(src, draw);
    dst = Mode == kBlendNone ? src : blend(dst, src, Mode, coverage);
  }
};

// Calls `f` with the writer for the current draw state.
template <class F>
void withWriter(bool transparent, F&& f) {
  const DrawState& d = gfx().draw;
  const uint32_t a = modeCoverage(d);
  const bool tinted = d.brightR != 255 || d.brightG != 255 || d.brightB != 255;
  // Alpha at full strength replaces the pixel, as drawing without blending does.
  const int useMode = d.blendMode == kBlendAlpha && a >= 255 && !referenceRaster ? kBlendNone : d.blendMode;
  auto pick = [&](auto mode) {
    constexpr int m = decltype(mode)::value;
    if (tinted) {
      if (transparent) {
        f(PixelWriter<m, true, true>{a, d});
      } else {
        f(PixelWriter<m, true, false>{a, d});
      }
    } else if (transparent) {
      f(PixelWriter<m, false, true>{a, d});
    } else {
      f(PixelWriter<m, false, false>{a, d});
    }
  };
  if (useMode == kBlendAlpha) {
    pick(std::integral_constant<int, kBlendAlpha>{});
  } else if (useMode == kBlendAdd) {
    pick(std::integral_constant<int, kBlendAdd>{});
  } else {
    pick(std::integral_constant<int, kBlendNone>{});
  }
}

// Narrows [lo, hi) to the steps k for which p0 + k * dp lies in [0, limit).
void narrowSpan(double p0, double dp, double limit, double& lo, double& hi) {
  if (dp == 0.0) {
    if (p0 < 0.0 || p0 >= limit) hi = lo;
    return;
  }
  double k1 = -p0 / dp, k2 = (limit - p0) / dp;
  if (dp < 0.0) std::swap(k1, k2);
  lo = std::max(lo, k1);
  hi = std::min(hi, k2);
}

const OpaqueBounds& opaqueBounds(Slot& slot) {
  OpaqueBounds& b = slot.opaque;
  if (b.known) return b;
  b = OpaqueBounds{true, slot.w, slot.h, -1, -1};
  const PixelBlock& block = *slot.block;
  for (int v = 0; v < slot.h; ++v) {
    const uint32_t* row =
        block.pixels.data() + static_cast<size_t>(slot.y + v) * static_cast<size_t>(block.w) + static_cast<size_t>(slot.x);
    for (int u = 0; u < slot.w; ++u) {
      if (row[u] == 0) continue;
      b.x1 = std::min(b.x1, u);
      b.x2 = std::max(b.x2, u);
      b.y1 = std::min(b.y1, v);
      b.y2 = std::max(b.y2, v);
    }
  }
  return b;
}

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Narrows the steps [lo, hi) to those j for which p0 + j * dp lies in
// [from, to): the exact integer form of the per-pixel test.
void narrowSteps(int64_t p0, int64_t dp, int64_t from, int64_t to, int64_t& lo, int64_t& hi) {
  if (dp == 0) {
    if (p0 < from || p0 >= to) hi = lo;
    return;
  }
  if (dp > 0) {
    lo = std::max(lo, floorDiv(from - p0 + dp - 1, dp));
    hi = std::min(hi, floorDiv(to - 1 - p0, dp) + 1);
  } else {
    lo = std::max(lo, floorDiv(p0 - to, -dp) + 1);
    hi = std::min(hi, floorDiv(p0 - from, -dp) + 1);
  }
}

}  // namespace

namespace internal {
void useReferenceRaster(bool on) { referenceRaster = on; }
}  // namespace internal

void drawGraph(int x, int y, GraphHandle handle, bool transparent) {
  Slot* slot = slotOf(handle);
  if (!slot) return;
  GraphicsState& g = gfx();
  const DrawState& d = g.draw;
  // Black is skipped when drawing transparently, so only the opaque bounds count.
  OpaqueBounds b{true, 0, 0, slot->w - 1, slot->h - 1};
  if (transparent && !referenceRaster) b = opaqueBounds(*slot);
  const int x1 = std::max(x + b.x1, d.clipX1), y1 = std::max(y + b.y1, d.clipY1);
  const int x2 = std::min(x + b.x2 + 1, d.clipX2), y2 = std::min(y + b.y2 + 1, d.clipY2);
  if (x1 >= x2 || y1 >= y2) return;
  const PixelBlock& block = *slot->block;
  withWriter(transparent, [&](const auto& writer) {
    for (int py = y1; py < y2; ++py) {
      const uint32_t* src = block.pixels.data() +
                            static_cast<size_t>(slot->y + py - y) * static_cast<size_t>(block.w) +
                            static_cast<size_t>(slot->x + x1 - x);
      uint32_t* dst = g.backBuffer.data() + static_cast<size_t>(py) * kScreenWidth + static_cast<size_t>(x1);
      for (int px = x1; px < x2; ++px) writer.put(*dst++, *src++);
    }
  });
}

void drawRotaGraph(int x, int y, double scale, double angle, GraphHandle handle, bool transparent, bool mirror) {
  Slot* slot = slotOf(handle);
  if (!slot || !(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return;
  // The picture's reference point is the corner at (w/2, h/2) (integer halves),
  // the exact centre for even sizes; at scale 1 and no rotation this is a plain
  // blit with its top-left corner at (x - w/2, y - h/2).
  const int halfW = slot->w / 2, halfH = slot->h / 2;
  if (angle == 0.0 && scale == 1.0 && !mirror) {
    drawGraph(x - halfW, y - halfH, handle, transparent);
    return;
  }
  GraphicsState& g = gfx();
  const DrawState& d = g.draw;
  const double c = std::cos(angle), s = std::sin(angle);
  // Bounding box of the rotated, scaled picture.
  const double ex = (std::fabs(c) * slot->w + std::fabs(s) * slot->h) * scale * 0.5 + 2.0;
  const double ey = (std::fabs(s) * slot->w + std::fabs(c) * slot->h) * scale * 0.5 + 2.0;
  const int x1 = std::max(d.clipX1, static_cast<int>(std::floor(x - ex)));
  const int y1 = std::max(d.clipY1, static_cast<int>(std::floor(y - ey)));
  const int x2 = std::min(d.clipX2, static_cast<int>(std::ceil(x + ex)));
  const int y2 = std::min(d.clipY2, static_cast<int>(std::ceil(y + ey)));
  if (x1 >= x2 || y1 >= y2) return;
  // Inverse mapping: screen offset (X, Y) from the centre -> picture (u, v),
  // stepped along each row in 16.16 fixed point.
  const double inv = 1.0 / scale;
  const double duDx = c * inv, dvDx = -s * inv;
  const double duDy = s * inv, dvDy = c * inv;
  const int64_t stepU = std::llround(duDx * 65536.0), stepV = std::llround(dvDx * 65536.0);
  const int w = slot->w, h = slot->h;
  const PixelBlock& block = *slot->block;
  const uint32_t* base = block.pixels.data() + static_cast<size_t>(slot->y) * static_cast<size_t>(block.w) +
                         static_cast<size_t>(slot->x);
  const size_t stride = static_cast<size_t>(block.w);
  // Black is skipped when drawing transparently, so only the opaque bounds count.
  const OpaqueBounds bounds = transparent ? opaqueBounds(*slot) : OpaqueBounds{true, 0, 0, w - 1, h - 1};
  if (bounds.x1 > bounds.x2) return;
  // The opaque bounds as ranges of (u, v) before mirroring.
  const int uFrom = mirror ? w - 1 - bounds.x2 : bounds.x1, uTo = mirror ? w - bounds.x1 : bounds.x2 + 1;
  const int vFrom = bounds.y1, vTo = bounds.y2 + 1;
  withWriter(transparent, [&](const auto& writer) {
    for (int py = y1; py < y2; ++py) {
      const double Y = py + 0.5 - y;
      const double X0 = x1 + 0.5 - x;
      const double u0 = X0 * duDx + Y * duDy + halfW;
      const double v0 = X0 * dvDx + Y * dvDy + halfH;
      // A row that passes more than a pixel clear of the opaque bounds draws
      // nothing (the fixed-point steps below stray far less than that).
      if (!referenceRaster && (rowMisses(u0, duDx, x2 - x1, uFrom, uTo) || rowMisses(v0, dvDx, x2 - x1, vFrom, vTo))) {
        continue;
      }
      // Only the part of the row that maps inside the picture.
      double lo = 0.0, hi = x2 - x1;
      narrowSpan(u0, duDx, w, lo, hi);
      narrowSpan(v0, dvDx, h, lo, hi);
      if (!(hi > lo)) continue;
      const int kStart = std::max(0, static_cast<int>(std::floor(lo)));
      const int kEnd = std::min(x2 - x1, static_cast<int>(std::ceil(hi)) + 1);
      int64_t u = std::llround((u0 + kStart * duDx) * 65536.0);
      int64_t v = std::llround((v0 + kStart * dvDx) * 65536.0);
      uint32_t* dst = g.backBuffer.data() + static_cast<size_t>(py) * kScreenWidth + static_cast<size_t>(x1 + kStart);
      if (!referenceRaster) {
        // The steps whose (u, v) falls inside the picture, or inside its
        // opaque bounds when black is skipped anyway: worked out exactly in
        // integers, so the loop below needs no tests and skips empty margins.
        int64_t first = 0, last = kEnd - kStart;
        narrowSteps(u, stepU, int64_t{uFrom} << 16, int64_t{uTo} << 16, first, last);
        narrowSteps(v, stepV, int64_t{vFrom} << 16, int64_t{vTo} << 16, first, last);
        if (first >= last) continue;
        u += first * stepU;
        v += first * stepV;
        dst += first;
        for (int64_t j = first; j < last; ++j, ++dst, u += stepU, v += stepV) {
          const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
          writer.put(*dst, base[static_cast<size_t>(iv) * stride + static_cast<size_t>(mirror ? w - 1 - iu : iu)]);
        }
        continue;
      }
      for (int k = kStart; k < kEnd; ++k, ++dst, u += stepU, v += stepV) {
        // The span is worked out in floating point; the exact test stays here.
        if (u < 0 || v < 0) continue;
        int iu = static_cast<int>(u >> 16);
        const int iv = static_cast<int>(v >> 16);
        if (iu >= w || iv >= h) continue;
        if (mirror) iu = w - 1 - iu;
        writer.put(*dst, base[static_cast<size_t>(iv) * stride + static_cast<size_t>(iu)]);
      }
    }
  });
}

// ---------------------------------------------------------------------------
// Shapes

void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!filled) {
    for (int x = x1; x < x2; ++x) {
      plot(x, y1, colour);
      if (y2 - 1 > y1) plot(x, y2 - 1, colour);
    }
    for (int y = y1 + 1; y < y2 - 1; ++y) {
      plot(x1, y, colour);
      if (x2 - 1 > x1) plot(x2 - 1, y, colour);
    }
    return;
  }
  const DrawState& d = gfx().draw;
  const int cx1 = std::max(x1, d.clipX1), cy1 = std::max(y1, d.clipY1);
  const int cx2 = std::min(x2, d.clipX2), cy2 = std::min(y2, d.clipY2);
  for (int y = cy1; y < cy2; ++y) {
    for (int x = cx1; x < cx2; ++x) plot(x, y, colour);
  }
}

void drawLine(int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  if (thickness <= 1) {
    // Bresenham, end point excluded.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
      plot(x, y, colour);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
    return;
  }
  // Thick line: every pixel whose centre lies within thickness/2 of the segment,
  // each drawn once so translucent lines stay even.
  const DrawState& d = gfx().draw;
  const double r = thickness * 0.5;
  const int bx1 = std::max(d.clipX1, static_cast<int>(std::floor(std::min(x1, x2) - r)));
  const int by1 = std::max(d.clipY1, static_cast<int>(std::floor(std::min(y1, y2) - r)));
  const int bx2 = std::min(d.clipX2, static_cast<int>(std::ceil(std::max(x1, x2) + r)) + 1);
  const int by2 = std::min(d.clipY2, static_cast<int>(std::ceil(std::max(y1, y2) + r)) + 1);
  const double vx = x2 - x1, vy = y2 - y1;
  const double len2 = vx * vx + vy * vy;
  for (int py = by1; py < by2; ++py) {
    for (int px = bx1; px < bx2; ++px) {
      const double wx = px + 0.5 - x1, wy = py + 0.5 - y1;
      double t = len2 > 0.0 ? (wx * vx + wy * vy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double ddx = wx - t * vx, ddy = wy - t * vy;
      if (ddx * ddx + ddy * ddy <= r * r) plot(px, py, colour);
    }
  }
}

namespace internal {

// Composites straight-alpha ARGB pixels (the platform font's output) at (x, y),
// under the clip area, the tint and the blend mode.
void blendArgb(const uint32_t* argb, int w, int h, int pitchPixels, int x, int y) {
  GraphicsState& g = gfx();
  const DrawState& d = g.draw;
  const uint32_t modeA = modeCoverage(d);
  const int mode = d.blendMode == kBlendAdd ? kBlendAdd : kBlendAlpha;
  for (int py = std::max(y, d.clipY1); py < std::min(y + h, d.clipY2); ++py) {
    for (int px = std::max(x, d.clipX1); px < std::min(x + w, d.clipX2); ++px) {
      const uint32_t s = argb[static_cast<size_t>(py - y) * static_cast<size_t>(pitchPixels) + static_cast<size_t>(px - x)];
      const uint32_t a = (s >> 24) * modeA / 255;
      if (a == 0) continue;
      uint32_t& dst = g.backBuffer[static_cast<size_t>(py) * kScreenWidth + static_cast<size_t>(px)];
      dst = blend(dst, tint(s & 0xFFFFFF, d), mode, a);
    }
  }
}

bool initGraphics() {
  clearDrawScreen();
  gfx().draw = DrawState{};
  return true;
}

void shutdownGraphics() {
  deleteAllGraphs();
  gfx().draw = DrawState{};
}

}  // namespace internal

// ---------------------------------------------------------------------------
// Screenshots and figures

bool saveDrawScreen(int x1, int y1, int x2, int y2, const char* gamePath) {
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return false;
  const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(54 + imageBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(w), 4);
  put(static_cast<uint32_t>(h), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(imageBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  const auto& buffer = gfx().backBuffer;
  for (int y = y2 - 1; y >= y1; --y) {
    for (int x = x1; x < x2; ++x) {
      const uint32_t p = buffer[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
      out.push_back(static_cast<uint8_t>(p));
      out.push_back(static_cast<uint8_t>(p >> 8));
      out.push_back(static_cast<uint8_t>(p >> 16));
    }
    for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return writeFileAtomic(gamePath, out.data(), out.size());
}

void videoMemory(int64_t* totalBytes, int64_t* freeBytes) {
  if (totalBytes) *totalBytes = kVideoMemoryBudget;
  if (freeBytes) *freeBytes = std::max<int64_t>(0, kVideoMemoryBudget - gfx().bytesHeld);
}

}  // namespace platform
