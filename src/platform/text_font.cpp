// The platform font (a Japanese-capable outline font through SDL2_ttf) and the
// CP932 <-> UTF-8 conversion (iconv).
#include <SDL.h>
#include <SDL_ttf.h>
#include <iconv.h>

#include <cerrno>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "platform/platform_internal.h"

namespace platform {

// ---------------------------------------------------------------------------
// Encoding

namespace {

// Converts between CP932 and UTF-8 through iconv, putting a replacement in for each byte that
// cannot be converted, and draws platform text with SDL_ttf. drawString converts its text to UTF-8
// and asks render, which looks the string, size and colours up in a most-recently-used cache and
// otherwise builds a straight-alpha ARGB image from a fill, plus an outline when an edge colour is
// given, merged with stamp. Fonts are opened once per size and kept, failures included. initFont
// must run first to find the font file and set ready; shutdownFont closes every font and empties
// the cache.
std::string convert(const char* to, const char* from, const std::string& in, const char* replacement) {
  iconv_t cd = iconv_open(to, from);
  // When iconv cannot convert between the two encodings, the input comes back unchanged.
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  std::string out;
  out.reserve(in.size() * 3 / 2 + 4);
  char buffer[256];
  // iconv takes a non-const pointer to the input but does not write through it.
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // Converts at most 256 output bytes per pass; whatever it wrote is appended before any error
    // is looked at.
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1)) {
      // A full buffer is not an error: the loop runs again with an empty one.
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: mark it and go on after its first byte.
      out += replacement;
      // Skipping a single byte lets conversion pick up at the next one, so a lone lead byte at the
      // end of the input gives exactly one replacement.
      ++src;
      --srcLeft;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string cp932ToUtf8(const std::string& cp932) { return convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD"); }

std::string utf8ToCp932(const std::string& utf8) { return convert("CP932", "UTF-8", utf8, "?"); }

// ---------------------------------------------------------------------------
// Font

namespace {

// w * h pixels, row by row, each 0xAARRGGBB with straight alpha.
struct RenderedText {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
};

using TextKey = std::tuple<std::string, int, uint32_t, uint32_t>;

struct FontState {
  bool ready = false;
  std::string fontFile;
  int size = 16;
  // Sizes that failed to open are kept as null, so they are not tried again.
  std::map<int, TTF_Font*> fonts;    // by pixel size
  std::map<int, TTF_Font*> outlines; // the same with a 1-pixel outline
  // Recently drawn strings, so a menu does not re-render its text every frame.
  std::list<std::pair<TextKey, RenderedText>> cache;
  // Maps each key to its node in cache; splicing nodes to the front keeps these iterators valid.
  std::map<TextKey, std::list<std::pair<TextKey, RenderedText>>::iterator> index;
};

FontState& fontState() {
  static FontState state;
  return state;
}

// With 256 strings held, the 257th evicts the one used least recently.
constexpr size_t kCacheEntries = 256;


TTF_Font* fontAt(int size, bool outline) {
  FontState& f = fontState();
  auto& table = outline ? f.outlines : f.fonts;
  auto it = table.find(size);
  if (it != table.end()) return it->second;
  TTF_Font* font = f.fontFile.empty() ? nullptr : TTF_OpenFont(f.fontFile.c_str(), size);
  // The outlined glyphs are a pixel larger on every side, which is why render adds a one-pixel
  // margin.
  if (font && outline) TTF_SetFontOutline(font, 1);
  table[size] = font;
  return font;
}

// Copies an SDL surface into straight-alpha ARGB at (ox, oy) of `out`, keeping
// what is already there where the surface is clear.
void stamp(RenderedText& out, SDL_Surface* surface, int ox, int oy) {
  // Converting first makes the 24/16/8/0 shifts below right whatever format SDL_ttf returns.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= out.w || ty >= out.h) continue;
      const uint32_t s = row[x];
      const uint32_t a = s >> 24;
      if (a == 0) continue;
      uint32_t& d = out.argb[static_cast<size_t>(ty) * static_cast<size_t>(out.w) + static_cast<size_t>(tx)];
      const uint32_t da = d >> 24;
      // Straight-alpha "over".
      const uint32_t outA = a + da * (255 - a) / 255;
      auto channel = [&](int shift) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return outA == 0 ? 0u : (sc * a + dc * da * (255 - a) / 255) / outA;
      };
      d = (outA << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
  SDL_FreeSurface(argb);
}

// Returns a pointer into the cache that lasts until that entry is evicted or shutdownFont clears
// it; null with no font or an empty string.
const RenderedText* render(const std::string& utf8, int size, uint32_t colour, uint32_t edge) {
  FontState& f = fontState();
  const TextKey key{utf8, size, colour, edge};
  auto found = f.index.find(key);
  if (found != f.index.end()) {
    f.cache.splice(f.cache.begin(), f.cache, found->second);
    return &found->second->second;
  }
  TTF_Font* font = fontAt(size, false);
  if (!font || utf8.empty()) return nullptr;
  auto sdlColour = [](uint32_t c) {
    // Takes 0xRRGGBB and forces full opacity.
    return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255};
  };
  SDL_Surface* fill = TTF_RenderUTF8_Blended(font, utf8.c_str(), sdlColour(colour));
  if (!fill) return nullptr;
  RenderedText text;
  const bool withEdge = edge != kNoEdge;
  const int margin = withEdge ? 1 : 0;
  // A 40 x 18 fill with an edge makes a 42 x 20 image, the fill stamped at (1, 1) over the outline
  // at (0, 0).
  text.w = fill->w + 2 * margin;
  text.h = fill->h + 2 * margin;
  text.argb.assign(static_cast<size_t>(text.w) * static_cast<size_t>(text.h), 0);
  if (withEdge) {
    if (TTF_Font* outline = fontAt(size, true)) {
      if (SDL_Surface* rim = TTF_RenderUTF8_Blended(outline, utf8.c_str(), sdlColour(edge))) {
        // The outline goes in first so the fill is blended over it.
        stamp(text, rim, 0, 0);
        SDL_FreeSurface(rim);
      }
    }
  }
  stamp(text, fill, margin, margin);
  SDL_FreeSurface(fill);

  f.cache.emplace_front(key, std::move(text));
  f.index[key] = f.cache.begin();
  // Evicts from the back, the least recently used entry, after the new one is in.
  if (f.cache.size() > kCacheEntries) {
    f.index.erase(f.cache.back().first);
    f.cache.pop_back();
  }
  return &f.cache.front().second;
}

}  // namespace

// Zero or negative sizes fall back to 16.
void setFontSize(int pixels) { fontState().size = pixels > 0 ? pixels : 16; }

int fontSize() { return fontState().size; }

void drawString(int x, int y, const char* cp932Text, uint32_t colour, uint32_t edgeColour) {
  if (!cp932Text || !*cp932Text || !fontState().ready) return;
  // The colour's top byte is masked off, so colours differing only there share a cache entry.
  const RenderedText* text = render(cp932ToUtf8(cp932Text), fontState().size, colour & 0xFFFFFF, edgeColour);
  if (!text) return;
  // Moves back by the margin so the fill itself lands at (x, y).
  const int margin = edgeColour != kNoEdge ? 1 : 0;
  internal::blendArgb(text->argb.data(), text->w, text->h, text->w, x - margin, y - margin);
}

// The fill's width only, without any outline margin; 0 when not ready, given no text, or with no
// font.
int stringWidth(const char* cp932Text) {
  if (!cp932Text || !*cp932Text || !fontState().ready) return 0;
  TTF_Font* font = fontAt(fontState().size, false);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, cp932ToUtf8(cp932Text).c_str(), &w, &h) != 0) return 0;
  return w;
}

namespace internal {

std::string platformFontFile() {
  // The game's own font directory is tried before the system paths; the first file that opens
  // wins.
  const std::string candidates[] = {
      hostPath("font\\ipag.ttf"),
      "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
  };
  for (const std::string& file : candidates) {
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      SDL_RWclose(rw);
      return file;
    }
  }
  return {};
}

bool initFont() {
  FontState& f = fontState();
  if (TTF_Init() != 0) return false;
  f.fontFile = platformFontFile();
  if (f.fontFile.empty()) SDL_Log("No Japanese font found; platform text will not be drawn.");
  // Ready even without a font file, so drawing calls go on and simply draw nothing.
  f.ready = true;
  return true;
}

void shutdownFont() {
  FontState& f = fontState();
  if (!f.ready) return;
  f.cache.clear();
  f.index.clear();
  // Null entries left by failed opens are skipped.
  for (auto* table : {&f.fonts, &f.outlines}) {
    for (auto& entry : *table) {
      if (entry.second) TTF_CloseFont(entry.second);
    }
    table->clear();
  }
  TTF_Quit();
  f.ready = false;
}

}  // namespace internal

}  // namespace platform
