#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontFiles.h"
#include "platform/picture/Picture.h"
#include "platform/picture/Rect.h"

namespace platform::ui {

// The kit's text: one FreeType face (found as FontFiles.h says), rendered at one pixel size,
// with the glyphs kept once rendered. A font that cannot be opened measures and draws
// nothing, so a machine without fonts still runs.
class Font {
 public:
  // pattern: a fontconfig pattern ("sans-serif:lang=ja"); pixelSize: the em height.
  Font(const std::string& pattern, int pixelSize);
  // The face in a given font file.
  Font(const FontFile& file, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsOpen() const { return face_ != nullptr; }
  int LineHeight() const { return lineHeight_; }
  int Width(std::string_view utf8);
  // Draws one line with its box's top at y, clipped to `clip`; colour 0xRRGGBB.
  // Returns the x after the last glyph.
  int Draw(Picture& target, int x, int y, std::string_view utf8, uint32_t colour, const Rect& clip);

  // The kit's shared font for menus and dialogs; while a font is installed, that one.
  static Font& Ui();
  // Makes `font` the one Ui() gives, until it is destroyed or nullptr is installed. The
  // layout of menus already made stays as it was measured.
  static void InstallUi(Font* font);

 private:
  struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<uint8_t> coverage;
  };
  void Open(const FontFile& file, int pixelSize);
  const Glyph& GlyphOf(uint32_t codepoint);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int ascender_ = 0;
  int lineHeight_ = 0;
  std::map<uint32_t, Glyph> glyphs_;
};

// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace platform::ui
