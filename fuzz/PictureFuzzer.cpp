// Any bytes as a picture file: LoadPicture either refuses it or gives a 24/32-bit picture
// that can be drawn anywhere without touching memory outside either picture.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFolder.h"
#include "game/graphics/Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFolder();
  WriteFuzzFile("pict/fuzz.png", data, size);
  Picture picture;
  if (!LoadPicture("pict\\fuzz.png", picture)) return 0;
  if (picture.Depth() != 24 && picture.Depth() != 32) std::abort();
  static Picture target;
  if (target.IsNull()) target.Create(64, 48, 24);
  DrawPicture(picture, target, MakeRect(0, 0, picture.Width(), picture.Height()), MakeRect(-7, -5, 70, 50), 200);
  DrawPicture(picture, target, MakeRect(-3, -3, picture.Width() + 9, 4), MakeRect(10, 10, 30, 20), 255);
  return 0;
}
