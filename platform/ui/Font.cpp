/*
 * Opens one FreeType face at a fixed pixel size, keeps each rendered glyph by code point and
 * blends UTF-8 text into a picture. If opening fails, face_ stays null: Width then gives 0 and
 * Draw returns x unchanged, so text is missing but callers need no check. Width and Draw add up
 * the same cached advances, so measured and drawn text agree.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/text/FontFiles.h"
#include "platform/text/GlyphBitmap.h"

namespace platform::ui {
namespace {

// Not owned: whoever installs a font keeps it alive, and its destructor clears this pointer.
Font* installedUi = nullptr;

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = c;
    if (c >= 0x80) {
      // The high bits of the lead byte give the length, and its low bits start the code point. E3
      // 81 82 starts with 3, then (3 << 6) | 1 = 193 and (193 << 6) | 2 = 0x3042.
      if ((c >> 5) == 6) extra = 1, cp = c & 0x1F;
      else if ((c >> 4) == 14) extra = 2, cp = c & 0x0F;
      else if ((c >> 3) == 30) extra = 3, cp = c & 0x07;
      else extra = -1;
    }
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(s[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += cp;
    i += 1 + extra;
  }
  return out;
}

Font::Font(const std::string& pattern, int pixelSize) {
  FontFile file;
  if (FindUiFont(pattern, file)) Open(file, pixelSize);
}

Font::Font(const FontFile& file, int pixelSize) { Open(file, pixelSize); }

void Font::Open(const FontFile& file, int pixelSize) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return;
  // Stored before the face is opened, so the destructor releases the library even when a later
  // step fails.
  library_ = library;
  FT_Face face;
  if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return;
  if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
    // face_ is not set yet, so the destructor would not release this face.
    FT_Done_Face(face);
    return;
  }
  face_ = face;
  ascender_ = static_cast<int>(face->size->metrics.ascender >> 6);
  // Metrics are in 64ths of a pixel and the descender is negative, so subtracting it adds the
  // depth: (704 + 128) >> 6 = 13 pixels.
  lineHeight_ = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
}

Font::~Font() {
  if (installedUi == this) installedUi = nullptr;
  // The face must go first: closing the library frees its faces, and releasing one after that
  // would free it twice.
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::InstallUi(Font* font) { installedUi = font; }

Font& Font::Ui() {
  if (installedUi) return *installedUi;
  // Built on the first call that finds no installed font, then kept. A font installed later still
  // takes precedence.
  static Font font("IPAPGothic,IPAGothic,sans-serif:lang=ja", 12);
  return font;
}

// Needs an open face, which Width and Draw check first. A code point that fails to load is stored
// as well, so it is not tried again at each draw.
const Font::Glyph& Font::GlyphOf(uint32_t codepoint) {
  auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end()) return found->second;
  Glyph g;
  FT_Face face = static_cast<FT_Face>(face_);
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<int>(slot->advance.x >> 6);
    // A glyph without pixels, such as a space, keeps its advance and skips the bitmap's position
    // and size.
    if (CoverageOf(slot->bitmap, g.coverage)) {
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(slot->bitmap.width);
      g.rows = static_cast<int>(slot->bitmap.rows);
    }
  }
  return glyphs_.emplace(codepoint, std::move(g)).first->second;
}

int Font::Width(std::string_view utf8) {
  if (!face_) return 0;
  int width = 0;
  for (char32_t cp : DecodeUtf8(utf8)) width += GlyphOf(cp).advance;
  return width;
}

int Font::Draw(Picture& target, int x, int y, std::string_view utf8, uint32_t colour, const Rect& clip) {
  if (!face_ || target.IsNull()) return x;
  const int clipL = std::max(clip.left, 0), clipT = std::max(clip.top, 0);
  const int clipR = std::min(clip.right, target.Width()), clipB = std::min(clip.bottom, target.Height());
  const uint32_t cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
  for (char32_t cp : DecodeUtf8(utf8)) {
    const Glyph& g = GlyphOf(cp);
    // y is the top of the line, so the baseline is ascender_ below it, and g.top counts upwards
    // from there.
    const int gx = x + g.left, gy = y + ascender_ - g.top;
    for (int r = 0; r < g.rows; ++r) {
      const int py = gy + r;
      if (py < clipT || py >= clipB) continue;
      uint32_t* row = target.Row(py);
      for (int c = 0; c < g.width; ++c) {
        const int px = gx + c;
        const uint32_t a = g.coverage[r * g.width + c];
        if (px < clipL || px >= clipR || a == 0) continue;
        const uint32_t d = row[px];
        auto mix = [a](uint32_t dst, uint32_t src) { return (src * a + dst * (255 - a) + 127) / 255; };
        const uint32_t da = d >> 24;
        // Coverage 128 over a transparent pixel gives alpha 128, and over an opaque one 128 + 127
        // = 255, so opaque pixels stay opaque.
        const uint32_t outA = a + (da * (255 - a) + 127) / 255;
        row[px] = (outA << 24) | (mix((d >> 16) & 0xFF, cr) << 16) | (mix((d >> 8) & 0xFF, cg) << 8) |
                  mix(d & 0xFF, cb);
      }
    }
    x += g.advance;
  }
  // The pen position after the text, which moves on even for glyphs that were clipped away.
  return x;
}

}  // namespace platform::ui
