/*
 * Loads, blends and fills the game's pictures and holds the back buffer shared by the whole
 * process. Reading, blending and filling are the platform's work; added here are the unscrambling,
 * the opacity limit and the creation of an empty target.
 */
#include "game/graphics/Pictures.h"

#include "platform/system/Paths.h"

bool LoadPicture(std::string path, Picture& target) {
  target.Destroy();
  if (!platform::LoadPng(platform::ToNativePath(path), target)) return false;
  // ColumnMask takes every depth but 32 for 24, so other depths must stop before the unscrambling.
  if (target.Depth() != 24 && target.Depth() != 32) return false;
  UnscramblePicture(target);
  return true;
}

bool DrawPicture(const Picture& source, Picture& target, const Rect& sourceRect, const Rect& destRect, int opacity) {
  if (opacity == 255) opacity = 254;
  if (source.IsNull()) return false;
  if (target.IsNull() && !target.Create(source.Width(), source.Height(), 32)) return false;
  return platform::Blend(source, target, sourceRect, destRect, opacity);
}

bool FillPicture(Picture& picture, uint32_t colourBgr) { return platform::Fill(picture, colourBgr); }

Rect& MakeRect(int left, int top, int right, int bottom, Rect& rect) {
  rect = Rect{left, top, right, bottom};
  return rect;
}

// Division drops the fraction: a right edge of 641 becomes 320.
Rect HalveRect(const Rect& rect) { return Rect{rect.left / 2, rect.top / 2, rect.right / 2, rect.bottom / 2}; }

Picture& BackBuffer() {
  // Built on the first call; main makes that call before it builds the Game, so the buffer
  // outlives it.
  static Picture backBuffer;
  return backBuffer;
}
