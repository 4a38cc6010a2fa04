// The prologue: a quiet night sea behind, and a tall transparent sheet of text that the
// game scrolls up over it (1280 pixels in 100 seconds). The words live in
// assets/art/screens/prologue.txt, one line per line; an empty line is a pause.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/forge/pictures/screens/ScreenDraw.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge::screens {
namespace {

constexpr int kTextHeight = 1280;
constexpr double kFirstLine = 40;
constexpr double kLineStep = 34;
// An empty line advances less than a text line. Text, pause, text start at y = 40, 74 and 96.
constexpr double kPauseStep = 22;

void ForgeBackdrop(PictureSink& sink) {
  Canvas canvas(640, 480, false);
  cairo_t* cr = canvas.cr();
  // One generator feeds stars, glints, fog and red lights in turn, so adding or moving a draw
  // changes what comes after it.
  Rng rng(0x9801u);
  const double horizon = 318;
  VerticalGradient(cr, 0, horizon, {{0, 0x02040C}, {0.7, 0x0A1228}, {1, 0x18223C}});
  Stars(cr, rng, 640, horizon * 0.7, 140, 0.55);
  Glow(cr, 470, 90, 120, 0x8CA0C8, 0.12);
  // VerticalGradient paints everything inside the clip, so without this rectangle the sea would
  // cover the sky and stars.
  cairo_save(cr);
  cairo_rectangle(cr, 0, horizon, 640, 480 - horizon);
  cairo_clip(cr);
  VerticalGradient(cr, horizon, 480, {{0, 0x101A30}, {1, 0x03050C}});
  for (int i = 0; i < 500; ++i) {
    // Squaring d crowds the glints towards the horizon: d = 0.5 gives y = 360.5, a quarter of the
    // way down, with a 10 pixel dash.
    double d = rng.Uniform(), y = horizon + 2 + d * d * (480 - horizon), x = rng.Range(0, 640);
    SetHex(cr, 0x5A7FB5, rng.Range(0.05, 0.22) * (1 - d * 0.6));
    cairo_rectangle(cr, x, y, 3 + 14 * d, 1);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Fog lying on the western sea, faintly lit from within.
  CloudBank(cr, rng, -60, 320, horizon - 6, 22, 40, 0x8C96A8, 0.12);
  for (int i = 0; i < 4; ++i) Glow(cr, rng.Range(20, 220), horizon - rng.Range(2, 10), 5, kHuskRed, 0.35);
  Emit(sink, "prologue_back.png", canvas);
}

void ForgeText(PictureSink& sink, const std::vector<std::string>& lines) {
  Canvas canvas(640, kTextHeight, true);
  cairo_t* cr = canvas.cr();
  TextLook look;
  look.fill = 0xFFFFFF;
  look.outline = 0x050818;
  look.outlineWidth = 4;
  look.shadowOffset = 2;
  double y = kFirstLine;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) {
      y += kPauseStep;
      continue;
    }
    // ReadLines drops trailing empty lines, so the last entry is not empty and the highlight
    // cannot fall on a pause.
    const bool last = i + 1 == lines.size();
    TextLook lineLook = look;
    if (last) lineLook.fill = 0xFFE6A0;
    DrawText(cr, line, last ? "IPAGothic 18" : "IPAGothic 16", 320, y, Align::kCentre, lineLook);
    y += kLineStep;
  }
  // The title closes the scroll, centred in the last screenful.
  const double logoTop = std::max(y + 90, kTextHeight - 480 + 250.0);
  // logoTop is 1050 unless the text runs past y = 960. The gradient uses sheet coordinates, so it
  // must span the same 48 pixels as the capitals, and it must live until the logo is drawn.
  cairo_pattern_t* metal = cairo_pattern_create_linear(0, logoTop, 0, logoTop + 48);
  AddStop(metal, 0, 0xFFFFFF);
  AddStop(metal, 0.5, 0x8FA4C4);
  AddStop(metal, 1, 0xE8F0FF);
  LetteringLook logo;
  logo.fill = metal;
  logo.weight = 0.19;
  logo.outlineWidth = 2.5;
  logo.glow = kCanopyCyan;
  logo.glowAlpha = 0.3;
  logo.glowWidth = 14;
  DrawLetteringCentred(cr, "KESTRAN", 320, logoTop, 48, 6, logo, 0.14);
  cairo_pattern_destroy(metal);
  Emit(sink, "prologue.png", canvas);
}

std::vector<std::string> ReadLines(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  // Taken before the loop, because reaching the end of the file also puts the stream in a failed
  // state.
  ok = static_cast<bool>(in);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the carriage return of CRLF files, which would make an empty line look
    // like text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

// The backdrop goes out before the text is read, so a missing or blank file costs only the text
// sheet and leaves a message on stderr.
void ForgePrologue(const std::string& assetsDir, PictureSink& sink) {
  ForgeBackdrop(sink);
  bool ok = false;
  const std::string path = assetsDir + "/art/screens/prologue.txt";
  const std::vector<std::string> lines = ReadLines(path, ok);
  if (!ok || lines.empty()) {
    std::fprintf(stderr, "kestran-forge: no prologue text in %s\n", path.c_str());
    return;
  }
  ForgeText(sink, lines);
}

}  // namespace forge::screens
