/*
 * Renders characters through FreeType and caches them by cell height, then by character. A lookup
 * first goes through SizeFor, which finds or builds the size and makes it the face's active one;
 * only then may Render load a glyph, because all sizes share one face. A null face marks the font
 * as unavailable, and lookups then give zero or an empty glyph.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/text/FontFiles.h"
#include "platform/text/GlyphBitmap.h"

namespace platform {

struct FontFace::Impl {
  struct Size {
    FT_Size size = nullptr;
    int ascent = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
  };

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::map<int, Size> sizes;
  Glyph empty;

  // Returns null for an unavailable face, a height of zero or less, or a size FreeType refuses;
  // failures are not cached.
  Size* SizeFor(int cellHeight) {
    if (!face || cellHeight <= 0) return nullptr;
    auto it = sizes.find(cellHeight);
    if (it != sizes.end()) {
      FT_Activate_Size(it->second.size);
      return &it->second;
    }
    Size entry;
    if (FT_New_Size(face, &entry.size) != 0) return nullptr;
    // FT_Set_Char_Size changes the face's active size, so the new one must be active first.
    FT_Activate_Size(entry.size);
    // Ascender plus descender fill the cell, as a character-cell height asks.
    const double extent = static_cast<double>(face->ascender) - face->descender;
    // With ascender 1800, descender -600 and 2000 units per em, a 24-pixel cell gives an em of 20
    // and an ascent of 18.
    const double em = extent > 0 ? cellHeight * face->units_per_EM / extent : cellHeight;
    // Sizes count in 64ths of a point, and at 72 dpi a point is one pixel.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) {
      FT_Done_Size(entry.size);
      return nullptr;
    }
    entry.ascent = static_cast<int>(std::lround(face->ascender * em / face->units_per_EM));
    return &sizes.emplace(cellHeight, std::move(entry)).first->second;
  }

  Glyph Render(char32_t code) {
    Glyph glyph;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    // Rounds 64ths of a pixel to whole pixels: 608 (9.5 pixels) becomes 10.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (!CoverageOf(slot->bitmap, glyph.coverage)) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    return glyph;
  }
};

namespace {

FontFace* installedFace = nullptr;

}  // namespace

FontFace& FontFace::Gothic() {
  if (installedFace) return *installedFace;
  static FontFace face;
  return face;
}

void FontFace::Install(FontFace* face) { installedFace = face; }

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {
  FontFile file;
  if (FindGothicFont(file)) Open(file);
}

FontFace::FontFace(const FontFile& file) : impl_(std::make_unique<Impl>()) { Open(file); }

void FontFace::Open(const FontFile& file) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    return;
  }
  if (FT_New_Face(impl_->library, file.path.c_str(), file.index, &impl_->face) != 0) impl_->face = nullptr;
}

FontFace::~FontFace() {
  // Gothic() would otherwise keep returning a destroyed face.
  if (installedFace == this) installedFace = nullptr;
  // The face must go before the library that created it.
  if (impl_->face) FT_Done_Face(impl_->face);  // releases its sizes too
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool FontFace::Available() const { return impl_->face != nullptr; }

int FontFace::Ascent(int cellHeight) {
  Impl::Size* size = impl_->SizeFor(cellHeight);
  return size ? size->ascent : 0;
}

const Glyph& FontFace::GlyphFor(int cellHeight, char32_t code) {
  Impl::Size* size = impl_->SizeFor(cellHeight);
  if (!size) return impl_->empty;
  auto it = size->glyphs.find(code);
  // A failed render is stored too, as an empty glyph, and not retried. Map growth does not move
  // entries, so returned references last as long as the face.
  if (it == size->glyphs.end()) it = size->glyphs.emplace(code, impl_->Render(code)).first;
  return it->second;
}

}  // namespace platform
