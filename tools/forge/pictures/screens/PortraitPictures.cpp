// Character portraits: bust shots (320x420) and the small framed faces (120x120) of the
// message window. One parametric face in a clean cel-shaded style, dressed per character.
// All shapes are laid out in the bust's own 320x420 coordinates; the small portraits draw
// the same figure enlarged around the face.
#include <cmath>
#include <vector>

#include "tools/forge/pictures/screens/ScreenDraw.h"
#include "tools/forge/pictures/screens/ScreenFamilies.h"

namespace forge::screens {
namespace {

struct Pt {
  double x, y;
};

// In bust units, not pixels: the small portrait draws at 0.6 scale, and cairo scales line widths
// with the drawing. The goggle strap and the commander's hair keep the same 1.5 rim by hand, so
// they must follow a change here.
constexpr double kEdge = 1.5;  // outline width of every shape

// A closed outline whose straight edges bow outward by `bulge` of their length; corners
// stay sharp, which suits locks of hair and folds of cloth. Points go clockwise.
void BowedPath(cairo_t* cr, const std::vector<Pt>& pts, double bulge) {
  // Reads pts[0] without a check, so the list must hold at least one point. The path is added to
  // whatever is already on cr, so earlier paths must have been painted or cleared first.
  cairo_move_to(cr, pts[0].x, pts[0].y);
  // The index wraps at the end, so the last point gets a bowed edge back to the first and callers
  // must not repeat the first point.
  for (size_t i = 0; i < pts.size(); ++i) {
    const Pt a = pts[i], b = pts[(i + 1) % pts.size()];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double nx = -dy * bulge, ny = dx * bulge;  // left of the direction: outward when clockwise on screen
    // Both control points are pushed sideways by bulge times the edge length, and the curve
    // reaches three quarters of that. An edge 100 long with bulge 0.08 has its controls 8 off the
    // line and bows by 6 at its middle. Reversing the point order moves the bow to the other side.
    cairo_curve_to(cr, a.x + dx / 3 + nx, a.y + dy / 3 + ny, a.x + 2 * dx / 3 + nx, a.y + 2 * dy / 3 + ny, b.x, b.y);
  }
  cairo_close_path(cr);
}

// Paints the current path, so the caller builds it first. The fill must keep the path because the
// outline follows the same shape, and it comes second so the fill doesn't cover its inner half.
void FillOutline(cairo_t* cr, uint32_t fill, double edge = kEdge) {
  SetHex(cr, fill);
  cairo_fill_preserve(cr);
  SetHex(cr, kOutline);
  StrokeRound(cr, edge);
}

// y0 and y1 are in the coordinates in force at the call, not relative to the shape. Parts of the
// shape above y0 or below y1 keep the end colours.
void FillGradientOutline(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, double edge = kEdge) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(p, 0, top);
  AddStop(p, 1, bottom);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this gives up just ours. The next
  // colour set on cr releases the other.
  cairo_pattern_destroy(p);
  SetHex(cr, kOutline);
  StrokeRound(cr, edge);
}

// Cel shade: the part of `path` (drawn by the callback) not covered by the same path moved
// towards the light, i.e. a crescent on the lower right.
template <typename PathFn>
void CelShade(cairo_t* cr, PathFn path, double dx, double dy, uint32_t shade, double alpha = 1.0) {
  // The callback runs three times and must only add a path to cr, without painting or depending on
  // earlier calls. Any path the caller had pending is lost here, while colour, clip and transform
  // come back at the end.
  cairo_save(cr);
  cairo_new_path(cr);
  path();
  cairo_clip(cr);
  // The crescent is made on a separate layer, because clearing straight on the canvas would also
  // erase the skin or cloth already painted there.
  cairo_push_group(cr);
  path();
  SetHex(cr, shade, alpha);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_save(cr);
  // A point stays shaded when the point (dx, dy) further on lies outside the shape. For the face
  // with 14 and 8, (240, 130) looks at (254, 138), which is outside, so it is shaded; (80, 130)
  // looks at (94, 138), which is inside, so it is cleared.
  cairo_translate(cr, -dx, -dy);
  path();
  // Restoring the transform doesn't move the path, since its points were already placed when
  // added. The clear operator was set before the inner save, so it still applies to the fill
  // below.
  cairo_restore(cr);
  cairo_fill(cr);
  // Ending the layer also brings back the state from before it, including the normal operator, so
  // the paint below blends the crescent over the picture.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

// ---- The face -------------------------------------------------------------------------

enum class EyeStyle { kOpen, kNarrow, kSmile };
// kHidden draws no mouth at all and suits a face whose moustache is painted over that place
// afterwards.
enum class Mouth { kFirm, kSmile, kStern, kHidden };

// The four Draw functions fill this by position, so a field added, removed or moved here needs the
// same change in each of their initialisers. Several neighbours are plain numbers and would swap
// meaning without a compile error.
struct Look {
  uint32_t skin, skinShade;
  // The base of the iris gradient, which is darkened at the top and lightened at the bottom.
  // kSmile eyes are closed arcs and don't use it.
  uint32_t iris;
  EyeStyle eyes;
  // kNarrow takes 0.62 of this, so 26 gives an eye about 16 high. kSmile ignores it.
  double eyeHeight;  // open eyes: lid to lid
  uint32_t brow;
  double browTilt;   // positive: inner ends lower (determined, stern)
  double browThickness;
  Mouth mouth;
  bool lashes;       // a heavier upper lash with a flick
};

// Mirrored about x 160: a point at x on one side has its partner at 320 - x, as 74 and 246 or 112
// and 208. It only lays the path, because CelShade calls it repeatedly, and it spans y 58 to 269.
void FacePath(cairo_t* cr) {
  cairo_move_to(cr, 74, 130);
  cairo_curve_to(cr, 72, 190, 86, 222, 112, 246);
  cairo_curve_to(cr, 130, 262, 146, 269, 160, 269);
  cairo_curve_to(cr, 174, 269, 190, 262, 208, 246);
  cairo_curve_to(cr, 234, 222, 248, 190, 246, 130);
  cairo_curve_to(cr, 240, 80, 200, 58, 160, 58);
  cairo_curve_to(cr, 120, 58, 80, 80, 74, 130);
  cairo_close_path(cr);
}

// Must run before the face is painted, because the face covers the inner part of both ears. The
// right ear takes the shade colour, matching the face's crescent on the side away from the light.
void Ears(cairo_t* cr, const Look& look) {
  for (int s = -1; s <= 1; s += 2) {
    const double x = 160 + s * 86;
    // The scale turns a unit circle into an ellipse 22 wide and 42 high. It is undone before
    // painting; otherwise the 1.5 outline would be stretched to 16.5 across and 31.5 up and down.
    // The other ellipses in the portraits work the same way.
    cairo_save(cr);
    cairo_translate(cr, x, 190);
    cairo_scale(cr, 11, 21);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillOutline(cr, s < 0 ? look.skin : look.skinShade);
    cairo_save(cr);
    cairo_translate(cr, x + s * 2, 192);
    cairo_scale(cr, 5, 12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetHex(cr, look.skinShade);
    cairo_fill(cr);
  }
}

// Goes after the torso, since the neck runs down to y 318 over the clothes, and before Features,
// which would otherwise be covered by the skin. Anything meant to lie in front of the neck, such
// as a collar, is drawn after this.
void NeckAndFace(cairo_t* cr, const Look& look) {
  // Neck with the chin's shadow on it.
  cairo_rectangle(cr, 136, 228, 48, 90);
  FillOutline(cr, look.skin);
  // The shadow's upper edge sags to y 268.5 in the middle, just above the chin at 269. The face
  // painted later hides that edge, so no strip of lit skin shows under the chin.
  cairo_move_to(cr, 136, 246);
  cairo_curve_to(cr, 150, 276, 170, 276, 184, 246);
  cairo_line_to(cr, 184, 300);
  cairo_curve_to(cr, 170, 292, 150, 292, 136, 290);
  cairo_close_path(cr);
  SetHex(cr, look.skinShade);
  cairo_fill(cr);
  Ears(cr, look);
  FacePath(cr);
  FillOutline(cr, look.skin);
  CelShade(cr, [&] { FacePath(cr); }, 14, 8, look.skinShade);
}

// Multiplying horizontal offsets by side mirrors one construction for both eyes. With cx 122 and
// side -1 the outer corner is at x 102 and the inner at 140; with cx 198 and side 1 they are at
// 218 and 180.
void Eye(cairo_t* cr, const Look& look, double cx, double cy, int side) {
  // side -1: the eye on the viewer's left (outer corner to the left).
  const double w = 40, h = look.eyes == EyeStyle::kNarrow ? look.eyeHeight * 0.62 : look.eyeHeight;
  // The outer corner sits a little above cy and the inner one below it, which gives the eye its
  // slant. The inner end is also drawn in by 2, so the eye spans 38 rather than the full 40.
  const Pt outer{cx + side * w / 2, cy - h * 0.05}, inner{cx - side * w / 2 + side * 2, cy + h * 0.12};
  if (look.eyes == EyeStyle::kSmile) {
    cairo_move_to(cr, outer.x, cy + 4);
    // The ends lie at cy + 4 and the controls at cy - 10, so the closed lid arches up to cy - 6.5.
    cairo_curve_to(cr, cx + side * 8, cy - 10, cx - side * 8, cy - 10, inner.x, cy + 4);
    SetHex(cr, 0x2A1A14);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int k = 0; k < 2; ++k) {  // crow's feet
      cairo_move_to(cr, outer.x + side * 3, cy + 2 + k * 6);
      cairo_line_to(cr, outer.x + side * 10, cy - 1 + k * 9);
      SetHex(cr, look.skinShade);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    return;
  }
  // This is the height of the curve's control points, not of the lid itself. For an open eye of
  // height 26 at cy 190 it is 175, while the lid peaks near 178.3.
  const double topY = cy - h / 2 - (look.eyes == EyeStyle::kNarrow ? 0 : 2);
  // Kept as a function because the outline is needed twice: filling the white uses up the path,
  // and the clip then needs it again.
  auto eyeShape = [&] {
    cairo_move_to(cr, outer.x, outer.y);
    cairo_curve_to(cr, cx + side * w * 0.3, topY, cx - side * w * 0.2, topY, inner.x, inner.y - h * 0.2);
    cairo_line_to(cr, inner.x, inner.y);
    cairo_curve_to(cr, cx - side * w * 0.2, cy + h / 2, cx + side * w * 0.3, cy + h / 2, outer.x, outer.y);
    cairo_close_path(cr);
  };
  eyeShape();
  SetHex(cr, 0xFCFCFF);
  cairo_fill(cr);
  cairo_save(cr);
  eyeShape();
  cairo_clip(cr);
  // Iris with a dark top, a pupil and two glints; the lid's shadow across the top.
  const double ix = cx - side * 1.5, iy = cy + h * 0.06, rx = w * 0.27, ry = h * 0.52;
  // The iris is made taller than the opening so that the lids cut it. At height 26 and cy 190 it
  // runs from y 178.0 to 205.1, while the lids stand near 178.3 and 200. Without the clip it would
  // spill onto the cheek.
  cairo_save(cr);
  cairo_translate(cr, ix, iy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, iy - ry, 0, iy + ry);
  AddStop(p, 0, Mix(look.iris, 0x000000, 0.6));
  AddStop(p, 0.55, look.iris);
  AddStop(p, 1, Mix(look.iris, 0xFFFFFF, 0.45));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetHex(cr, Mix(look.iris, 0x000000, 0.7));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, ix, iy + 1);
  cairo_scale(cr, rx * 0.45, ry * 0.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetHex(cr, 0x0A0A14);
  cairo_fill(cr);
  // Twice the eye's width, relying on the clip to trim it to the eye. It comes before the glints
  // so that they stay bright on top of it.
  cairo_rectangle(cr, cx - w, topY, 2 * w, h * 0.22);
  SetHex(cr, 0x8890B0, 0.35);
  cairo_fill(cr);
  // The offset has no side factor, so both eyes carry the large glint at the upper left, as from a
  // single light.
  cairo_arc(cr, ix - rx * 0.35, iy - ry * 0.35, std::max(2.0, rx * 0.28), 0, 2 * kPi);
  SetHex(cr, 0xFFFFFF);
  cairo_fill(cr);
  cairo_arc(cr, ix + rx * 0.35, iy + ry * 0.4, 1.6, 0, 2 * kPi);
  SetHex(cr, 0xFFFFFF, 0.85);
  cairo_fill(cr);
  // The clip has to go before the lashes are drawn, because their strokes straddle the edge of the
  // eye and would lose their outer half.
  cairo_restore(cr);
  // Upper lash line, heavier at the outer corner, and a light lower lid.
  cairo_move_to(cr, outer.x - side * 1, outer.y + 1);
  // Uses the same control points and inner end as the upper lid in eyeShape; a change to one needs
  // the same change in the other, or the lash line leaves the edge of the white.
  cairo_curve_to(cr, cx + side * w * 0.3, topY, cx - side * w * 0.2, topY, inner.x, inner.y - h * 0.2);
  SetHex(cr, 0x14101A);
  cairo_set_line_width(cr, look.lashes ? 4.0 : 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The flick keeps the colour and round cap set for the lash line above. It runs 7 outwards and 5
  // up from the outer corner.
  if (look.lashes) {
    cairo_move_to(cr, outer.x, outer.y);
    cairo_line_to(cr, outer.x + side * 7, outer.y - 5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx + side * w * 0.42, cy + h * 0.34);
  cairo_curve_to(cr, cx + side * w * 0.2, cy + h / 2 + 1, cx - side * w * 0.1, cy + h / 2 + 1, inner.x, inner.y + 1);
  SetHex(cr, 0x5A3A34, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The inner end moves down by browTilt and the outer one up by 0.3 of it plus 2. With cy 164 and a
// tilt of 5 the inner end is at y 169 and the outer at 160.5; a tilt of -1 raises the inner end by
// 1 instead.
void Brow(cairo_t* cr, const Look& look, double cx, double cy, int side) {
  const double inX = cx - side * 18, outX = cx + side * 22;
  const double inY = cy + look.browTilt, outY = cy - look.browTilt * 0.3 - 2;
  const double t = look.browThickness;
  cairo_move_to(cr, inX, inY - t * 0.5);
  // The brow is browThickness deep at its inner end and closes to a point at the outer end, where
  // both curves meet.
  cairo_curve_to(cr, cx, cy - t - 3, cx + side * 10, outY - t * 0.6, outX, outY);
  cairo_curve_to(cr, cx + side * 10, outY + t * 0.2, cx, cy - 1, inX, inY + t * 0.5);
  cairo_close_path(cr);
  SetHex(cr, look.brow);
  cairo_fill_preserve(cr);
  SetHex(cr, kOutline, 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Features(cairo_t* cr, const Look& look) {
  for (int side = -1; side <= 1; side += 2) {
    Eye(cr, look, 160 + side * 38, 190, side);
  }
  // Nose: a short shaded edge and a hint of the tip.
  cairo_move_to(cr, 163, 206);
  cairo_curve_to(cr, 166, 216, 168, 222, 162, 228);
  SetHex(cr, look.skinShade);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, 155, 229);
  cairo_line_to(cr, 160, 230);
  SetHex(cr, Mix(look.skinShade, 0x000000, 0.3));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // The cases only lay a path, and the stroke after the switch paints it. The shape lies in the
  // middle against the corners: kSmile dips to about 250.9 from 245 and 244, while kStern rises to
  // about 247.8 from 250.
  switch (look.mouth) {
    case Mouth::kFirm:
      cairo_move_to(cr, 148, 248);
      cairo_curve_to(cr, 154, 250, 166, 250, 173, 247);
      break;
    case Mouth::kSmile:
      cairo_move_to(cr, 146, 245);
      cairo_curve_to(cr, 152, 253, 168, 253, 175, 244);
      break;
    case Mouth::kStern:
      cairo_move_to(cr, 146, 250);
      cairo_curve_to(cr, 154, 247, 166, 247, 175, 250);
      break;
    case Mouth::kHidden:
      // Leaves before the shared stroke; the nose strokes have already used up their path, so
      // nothing is left pending on cr.
      return;
  }
  SetHex(cr, 0x5A2A24);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

// The shoulders and chest outline that every costume fills.
void TorsoPath(cairo_t* cr) {
  // The hem lies on the bust's bottom edge at y 420. Nothing is painted here, so the same shape
  // also serves as the shade's outline and as a clip for a cloth pattern.
  cairo_move_to(cr, 130, 292);
  cairo_curve_to(cr, 90, 306, 44, 312, 24, 340);
  cairo_curve_to(cr, 10, 362, 6, 392, 4, 420);
  cairo_line_to(cr, 316, 420);
  cairo_curve_to(cr, 314, 392, 310, 362, 296, 340);
  cairo_curve_to(cr, 276, 312, 230, 306, 190, 292);
  cairo_close_path(cr);
}

// A quarter-strength black darkens whatever is already on the torso, so the place of this call
// decides which costume details are shaded.
void ShadeTorso(cairo_t* cr) {
  CelShade(cr, [&] { TorsoPath(cr); }, 26, 10, 0x000000, 0.25);
}

// ---- Characters -----------------------------------------------------------------------

// 翔: young pilot, dark spiky hair, navy flight suit with cyan trim.
void DrawShou(cairo_t* cr) {
  // In field order: skin and its shade, iris, eye style, eye height 26, brow colour, tilt 5,
  // thickness 5.5, mouth, lashes.
  const Look look{0xF2D2B6, 0xD9A88E, 0x3A6AA8, EyeStyle::kOpen, 26, 0x1A1C28, 5, 5.5, Mouth::kFirm, false};
  const uint32_t hair = 0x1C2030, hairLight = 0x3E4E78;
  const std::vector<Pt> back = {{172, 32},  {200, 34},  {232, 50},  {256, 80},  {278, 116}, {262, 128},
                                {276, 166}, {256, 176}, {264, 214}, {246, 210}, {244, 240}, {76, 240},
                                {74, 210},  {56, 214},  {64, 176},  {44, 166},  {58, 128},  {42, 116},
                                {64, 80},   {88, 50},   {124, 34},  {146, 32},  {152, 8}};
  // Back hair goes first so that the torso, neck and face cover its middle and leave it showing
  // around the head. The fringe is a separate shape laid over the face later.
  BowedPath(cr, back, 0.08);
  FillOutline(cr, hair);
  // Flight suit.
  TorsoPath(cr);
  FillGradientOutline(cr, 290, 420, 0x34466E, 0x1E2A48);
  // Called before the straps, piping and patch, so those keep their full colours here.
  ShadeTorso(cr);
  // Harness straps and the zip, the cyan piping along the shoulders.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 160 + s * 44, 300);
    cairo_curve_to(cr, 160 + s * 50, 340, 160 + s * 56, 380, 160 + s * 60, 420);
    SetHex(cr, 0x14161E);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // The buckle is 20 wide over a strap 16 wide, so it stands out by about 2 on either side.
    cairo_rectangle(cr, 160 + s * 57 - 10, 370, 20, 14);
    FillOutline(cr, 0x9AA4B4, 1);
    cairo_move_to(cr, 160 + s * 30, 296);
    cairo_curve_to(cr, 160 + s * 80, 308, 160 + s * 120, 316, 160 + s * 142, 346);
    SetHex(cr, kCanopyCyan);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 160, 300);
  cairo_line_to(cr, 160, 420);
  SetHex(cr, 0x0E1424);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Squadron patch: a hexagon with the kestrel.
  Hexagon(cr, 234, 362, 16, -kPi / 2);
  FillOutline(cr, 0x0B1330);
  Hexagon(cr, 234, 362, 13, -kPi / 2);
  SetHex(cr, kDuskOrange);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  SetHex(cr, kHullWhite);
  KestrelTopPath(cr, 234, 362, 9, 0.6);
  cairo_fill(cr);
  NeckAndFace(cr, look);
  // High collar of the suit in front of the neck.
  cairo_move_to(cr, 124, 290);
  // Drawn after the neck so that it hides the neck's square lower end at y 318; the collar's lower
  // edge sags to 319.5 in the middle.
  cairo_curve_to(cr, 136, 300, 148, 306, 160, 306);
  cairo_curve_to(cr, 172, 306, 184, 300, 196, 290);
  cairo_line_to(cr, 200, 312);
  cairo_curve_to(cr, 184, 322, 136, 322, 120, 312);
  cairo_close_path(cr);
  FillOutline(cr, 0x2A3A60);
  // The collar's lower edge again, followed from left to right. Both sets of points must change
  // together for the piping to stay on the edge.
  cairo_move_to(cr, 120, 312);
  cairo_curve_to(cr, 136, 322, 184, 322, 200, 312);
  SetHex(cr, kCanopyCyan);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Features(cr, look);
  // Bangs: pointed locks over the forehead.
  const std::vector<Pt> bangs = {{68, 150},  {74, 100},  {104, 66},  {160, 54},  {218, 66},  {248, 100},
                                 {254, 158}, {240, 150}, {234, 178}, {216, 140}, {204, 172}, {188, 132},
                                 {170, 170}, {158, 130}, {138, 174}, {126, 134}, {106, 168}, {98, 134},
                                 {80, 172},  {76, 148}};
  // Locks are made by alternating low tips, around y 168 to 178, with notches around 130 to 140.
  // Being drawn after the features, they lie over the top of the eyes.
  BowedPath(cr, bangs, 0.05);
  FillOutline(cr, hair);
  // A band of sheen across the crown.
  cairo_move_to(cr, 108, 92);
  cairo_curve_to(cr, 134, 74, 170, 72, 196, 80);
  SetHex(cr, hairLight, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Brows come after the fringe so that the expression stays readable through the hair.
  for (int side = -1; side <= 1; side += 2) Brow(cr, look, 160 + side * 38, 164, side);
}

// 凛: mechanic, short reddish bob, goggles pushed up, olive overalls over a dark top.
void DrawRin(cairo_t* cr) {
  const Look look{0xF7DAC6, 0xE2B09A, 0x2F9A6C, EyeStyle::kOpen, 30, 0x8A3A1E, -1, 4, Mouth::kSmile, true};
  const uint32_t hair = 0xC2522C, hairLight = 0xEE8A52;
  const std::vector<Pt> back = {{160, 46},  {210, 54},  {248, 84},  {266, 134}, {268, 200}, {262, 262},
                                {244, 250}, {230, 266}, {90, 266},  {76, 250},  {58, 262},  {52, 200},
                                {54, 134},  {72, 84},   {110, 54}};
  BowedPath(cr, back, 0.07);
  FillOutline(cr, hair);
  // Dark top, then the overalls' bib and straps.
  TorsoPath(cr);
  FillGradientOutline(cr, 290, 420, 0x2A2A30, 0x18181E);
  cairo_move_to(cr, 96, 360);
  cairo_line_to(cr, 224, 360);
  cairo_line_to(cr, 232, 420);
  cairo_line_to(cr, 88, 420);
  cairo_close_path(cr);
  FillGradientOutline(cr, 360, 420, 0x7E8458, 0x5A6040);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 160 + s * 58, 362);
    cairo_line_to(cr, 160 + s * 74, 300);
    cairo_line_to(cr, 160 + s * 98, 306);
    cairo_line_to(cr, 160 + s * 80, 364);
    cairo_close_path(cr);
    FillOutline(cr, 0x747A50);
    cairo_arc(cr, 160 + s * 66, 372, 5, 0, 2 * kPi);
    FillOutline(cr, 0xD8C070, 1);
  }
  // A wrench in the bib pocket and a grease smear.
  cairo_rectangle(cr, 120, 382, 40, 30);
  FillOutline(cr, 0x6A7048, 1);
  cairo_move_to(cr, 134, 386);
  cairo_line_to(cr, 128, 352);
  SetHex(cr, 0xA8B0BC);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, 127, 348, 6, 0, 2 * kPi);
  SetHex(cr, 0xA8B0BC);
  cairo_fill(cr);
  cairo_arc(cr, 125, 345, 2.5, 0, 2 * kPi);
  SetHex(cr, 0x6A7048);
  cairo_fill(cr);
  // Comes after the bib, straps and wrench, so the shade falls over the clothes and what is on
  // them alike.
  ShadeTorso(cr);
  NeckAndFace(cr, look);
  // Blush and a smudge of oil on the cheek.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, 160 + s * 44, 218);
    // The blush is laid on before the features, which keeps the eye, nose and mouth lines clear of
    // its tint.
    cairo_scale(cr, 14, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetHex(cr, 0xFF7A7A, 0.28);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 196, 232);
  cairo_curve_to(cr, 204, 228, 214, 230, 220, 226);
  SetHex(cr, 0x4A3A30, 0.3);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  Features(cr, look);
  const std::vector<Pt> bangs = {{66, 160},  {70, 108},  {100, 70},  {160, 54},  {222, 68},  {254, 110},
                                 {258, 176}, {248, 214}, {238, 152}, {222, 160}, {212, 126}, {190, 150},
                                 {176, 122}, {150, 154}, {138, 120}, {112, 158}, {100, 128}, {84, 196},
                                 {74, 150}};
  BowedPath(cr, bangs, 0.05);
  FillOutline(cr, hair);
  cairo_move_to(cr, 96, 118);
  cairo_curve_to(cr, 120, 96, 170, 90, 206, 104);
  SetHex(cr, hairLight, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) Brow(cr, look, 160 + side * 38, 162, side);
  // Goggles pushed up on the head: the strap, then two amber lenses.
  cairo_move_to(cr, 62, 128);
  cairo_curve_to(cr, 90, 82, 230, 82, 258, 128);
  SetHex(cr, kOutline);
  cairo_set_line_width(cr, 13);
  // The path is kept and stroked twice: 13 wide in the outline colour, then 10 wide in the
  // strap's, which leaves a rim of 1.5 on both sides. The goggles come last because they rest on
  // top of the fringe.
  cairo_stroke_preserve(cr);
  SetHex(cr, 0x3A3430);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  for (int s = -1; s <= 1; s += 2) {
    const double gx = 160 + s * 34, gy = 90;
    cairo_arc(cr, gx, gy, 22, 0, 2 * kPi);
    FillOutline(cr, 0x8A9098);
    // Radius 16 inside the frame's 22 leaves a ring 6 wide. The gradient runs corner to corner
    // around this lens's own centre, so both lenses are lit alike.
    cairo_arc(cr, gx, gy, 16, 0, 2 * kPi);
    cairo_pattern_t* glass = cairo_pattern_create_linear(gx - 16, gy - 16, gx + 16, gy + 16);
    AddStop(glass, 0, 0xFFE0A0);
    AddStop(glass, 0.4, 0xF0A040);
    AddStop(glass, 1, 0x8A4A10);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    SetHex(cr, kOutline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, gx - 5, gy - 6, 4, 0, 2 * kPi);
    SetHex(cr, 0xFFFFFF, 0.8);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 152, 84, 16, 10);
  FillOutline(cr, 0x6A7078, 1);
}

// 神崎: commander, swept-back dark hair going grey at the temples, dark uniform.
void DrawKanzaki(cairo_t* cr) {
  // The narrow style reduces the height of 26 to about 16, and the large tilt pulls the inner ends
  // of the brows down.
  const Look look{0xE6C0A0, 0xC6967A, 0x4A4E5E, EyeStyle::kNarrow, 26, 0x22222A, 6, 6.5, Mouth::kStern, false};
  const uint32_t hair = 0x26262E, grey = 0xA8AEB8;
  const std::vector<Pt> back = {{160, 44},  {210, 50},  {246, 78},  {260, 130}, {254, 196},
                                {66, 196},  {60, 130},  {74, 78},   {110, 50}};
  BowedPath(cr, back, 0.06);
  FillOutline(cr, hair);
  // Uniform jacket, shirt and tie, collar insignia, shoulder boards and ribbons.
  TorsoPath(cr);
  FillGradientOutline(cr, 290, 420, 0x262C40, 0x14182A);
  cairo_move_to(cr, 136, 300);
  cairo_line_to(cr, 184, 300);
  cairo_line_to(cr, 160, 380);
  cairo_close_path(cr);
  FillOutline(cr, 0xE8ECF0);
  cairo_move_to(cr, 154, 316);
  cairo_line_to(cr, 166, 316);
  cairo_line_to(cr, 170, 372);
  cairo_line_to(cr, 160, 384);
  cairo_line_to(cr, 150, 372);
  cairo_close_path(cr);
  FillOutline(cr, 0x1A2440, 1);
  // The lapels come after the shirt and tie so that they overlap their edges; the insignia and
  // shoulder boards then lie on the jacket.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 160 + s * 24, 296);
    cairo_line_to(cr, 160 + s * 54, 316);
    cairo_line_to(cr, 160 + s * 6, 396);
    cairo_line_to(cr, 160 + s * 2, 384);
    cairo_close_path(cr);
    FillOutline(cr, 0x30384E);
    Hexagon(cr, 160 + s * 38, 320, 6, 0);  // collar insignia
    FillOutline(cr, kGold, 1);
    cairo_move_to(cr, 160 + s * 96, 312);  // shoulder board
    cairo_line_to(cr, 160 + s * 146, 334);
    cairo_line_to(cr, 160 + s * 140, 348);
    cairo_line_to(cr, 160 + s * 90, 326);
    cairo_close_path(cr);
    FillOutline(cr, 0x1A1E2C);
    // The bars step 12 outwards and 5.3 down, the same slope as the board's edge, which falls 22
    // over 50.
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, 160 + s * (104 + k * 12), 320 + k * 5.3);
      cairo_line_to(cr, 160 + s * (100 + k * 12), 330 + k * 5.3);
      SetHex(cr, kGold);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  }
  const uint32_t ribbons[] = {0xC83A3A, 0x3A6AC8, 0xE8C040, 0x3A9A5A, 0xE8E8E8, 0x8A3AA8};
  // Three to a row: i 4 gives column 1 and row 1, so x 232 and y 366. The count must match the
  // number of colours in the array.
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, 218 + (i % 3) * 14, 358 + (i / 3) * 8, 13, 7);
    FillOutline(cr, ribbons[i], 0.8);
  }
  ShadeTorso(cr);
  NeckAndFace(cr, look);
  // Lines of age and command: under the eyes, beside the mouth.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 160 + s * 26, 205);
    cairo_curve_to(cr, 160 + s * 36, 209, 160 + s * 46, 208, 160 + s * 52, 203);
    // A second move starts a separate line in the same path, so one stroke paints both the line
    // under the eye and the one beside the mouth.
    cairo_move_to(cr, 160 + s * 16, 232);
    cairo_curve_to(cr, 160 + s * 22, 240, 160 + s * 24, 246, 160 + s * 22, 254);
    SetHex(cr, look.skinShade);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  Features(cr, look);
  // Hair swept back from a high hairline, grey at the temples.
  const std::vector<Pt> cap = {{74, 168},  {70, 118},  {90, 76},   {160, 50},  {230, 76},  {250, 118},
                               {246, 168}, {238, 128}, {222, 108}, {196, 104}, {170, 112}, {160, 104},
                               {146, 112}, {118, 104}, {98, 110},  {82, 128}};
  cairo_save(cr);
  BowedPath(cr, cap, 0.05);
  SetHex(cr, hair);
  cairo_fill_preserve(cr);
  // Grey temples and combed lines may overshoot the hair freely, since this clip trims them to the
  // cap until the restore below.
  cairo_clip_preserve(cr);
  // The clip kept the cap's path. Without clearing it, the first grey ellipse would be added to it
  // and the grey fill would cover the whole cap.
  cairo_new_path(cr);
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, 160 + s * 92, 150);
    cairo_scale(cr, 30, 60);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetHex(cr, grey);
    cairo_fill(cr);
  }
  SetHex(cr, 0x4A4C58, 0.9);
  cairo_set_line_width(cr, 1.6);
  // Lines fan outwards from the hairline: for i 2 the line goes from (196, 110) to (228, 52), and
  // for i 0 it stays at x 160.
  for (int i = -3; i <= 3; ++i) {  // combed lines
    cairo_move_to(cr, 160 + i * 18, 110);
    cairo_curve_to(cr, 160 + i * 24, 84, 160 + i * 30, 70, 160 + i * 34, 52);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The path is built again after the clip is gone, because the clip would cut off the outer half
  // of the outline. Coming after the grey and the combed lines, it also isn't covered by them.
  BowedPath(cr, cap, 0.05);
  SetHex(cr, kOutline);
  cairo_set_line_width(cr, kEdge);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) Brow(cr, look, 160 + side * 38, 168, side);
}

// 親父: old arms dealer, bald, white beard, leather apron, a cigarette.
void DrawOyaji(cairo_t* cr) {
  // With smiling eyes and a hidden mouth, the iris colour and the eye height have no effect here;
  // the brows' colour, tilt and thickness do.
  const Look look{0xDCAA82, 0xB88460, 0x3A3A40, EyeStyle::kSmile, 22, 0xECECEC, 3, 9, Mouth::kHidden, false};
  // Shirt, then the apron with its neck strap and pocket.
  TorsoPath(cr);
  FillGradientOutline(cr, 290, 420, 0x6A7C8E, 0x4A5A6A);
  // The lines of the check run straight from y 300 to 420 and ignore the shoulders, so the torso
  // serves as a clip. It is lifted before the apron, whose outline should not be trimmed.
  cairo_save(cr);
  TorsoPath(cr);
  cairo_clip(cr);
  for (int i = 0; i < 7; ++i) {  // a faded check on the shirt
    cairo_move_to(cr, 20 + i * 46, 300);
    cairo_line_to(cr, 10 + i * 46, 420);
    SetHex(cr, 0x8A9CAE, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_move_to(cr, 92, 330);
  cairo_line_to(cr, 228, 330);
  cairo_line_to(cr, 244, 420);
  cairo_line_to(cr, 76, 420);
  cairo_close_path(cr);
  FillGradientOutline(cr, 330, 420, 0x7A5230, 0x4E321C);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 160 + s * 64, 332);
    cairo_line_to(cr, 160 + s * 44, 286);
    SetHex(cr, 0x5A3A20);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 176, 360, 44, 36);
  FillOutline(cr, 0x6A4628, 1);
  cairo_move_to(cr, 186, 364);  // pencil and screwdriver
  cairo_line_to(cr, 184, 340);
  SetHex(cr, 0xE8B830);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, 204, 364);
  cairo_line_to(cr, 208, 344);
  SetHex(cr, 0xC83A3A);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  ShadeTorso(cr);
  NeckAndFace(cr, look);
  // The bald crown's shine and a few forehead lines.
  cairo_save(cr);
  cairo_translate(cr, 128, 92);
  // Transforms act on the circle in reverse order: it is stretched to 24 by 10, then turned, then
  // moved. Scaling before rotating in the code would skew the highlight instead of tilting it.
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, 24, 10);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetHex(cr, 0xFFFFFF, 0.45);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 124, 126 + i * 9);
    cairo_curve_to(cr, 146, 120 + i * 9, 174, 120 + i * 9, 196, 126 + i * 9);
    SetHex(cr, look.skinShade);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // White tufts above the ears.
  for (int s = -1; s <= 1; s += 2) {
    std::vector<Pt> tuft = {{160 + s * 74.0, 140}, {160 + s * 94.0, 150}, {160 + s * 88.0, 168},
                            {160 + s * 96.0, 186}, {160 + s * 84.0, 206}, {160 + s * 74.0, 196}};
    // Mirroring by s reverses the direction in which the points run. Turning the right tuft's list
    // round gives both the same direction, so their edges bow to the same side of the outline.
    if (s > 0) tuft = std::vector<Pt>(tuft.rbegin(), tuft.rend());
    BowedPath(cr, tuft, 0.06);
    FillOutline(cr, 0xE6E6E6);
  }
  Features(cr, look);
  for (int side = -1; side <= 1; side += 2) Brow(cr, look, 160 + side * 38, 170, side);
  // Beard from cheek to cheek, then the moustache over the mouth.
  const std::vector<Pt> beard = {{226, 214}, {236, 250}, {222, 292}, {200, 316}, {178, 330}, {160, 340},
                                 {142, 330}, {120, 316}, {98, 292},  {84, 250},  {94, 214},  {110, 236},
                                 {160, 258}, {210, 236}};
  BowedPath(cr, beard, 0.06);
  FillGradientOutline(cr, 214, 340, 0xF4F4F4, 0xC8CCD4);
  SetHex(cr, 0xB0B4BE, 0.8);
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 9; ++i) {
    double x = 104 + i * 14;
    // The strands are longest in the middle and shorten towards the cheeks. For i 4 one runs from
    // y 270 to 318 at x 160; for i 0 it starts at (104, 258) and ends at (98, 298), leaning
    // outwards.
    cairo_move_to(cr, x, 270 + std::abs(i - 4) * -3);
    cairo_curve_to(cr, x + 2, 290, x + 4, 300, x + (i - 4) * 1.5, 318 - std::abs(i - 4) * 5);
    cairo_stroke(cr);
  }
  // Cigarette from the corner of the mouth, with a curl of smoke.
  cairo_move_to(cr, 176, 246);
  cairo_line_to(cr, 220, 258);
  SetHex(cr, kOutline);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_move_to(cr, 176, 246);
  // Narrower than the dark stroke beneath by 1 on both sides, and 2 shorter in x, so a dark edge
  // remains around the paper. The ember then covers the tip.
  cairo_line_to(cr, 218, 257.5);
  SetHex(cr, 0xF4F0E8);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, 214, 256.5);
  cairo_line_to(cr, 220, 258);
  SetHex(cr, 0xFF6A2A);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  Glow(cr, 221, 258, 7, 0xFF8A2A, 0.6);
  cairo_move_to(cr, 222, 252);
  cairo_curve_to(cr, 236, 236, 214, 220, 232, 200);
  cairo_curve_to(cr, 246, 186, 230, 170, 244, 150);
  SetHex(cr, 0xD8DCE4, 0.5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const std::vector<Pt> moustache = {{160, 236}, {184, 232}, {200, 240}, {206, 256}, {188, 250},
                                     {160, 246}, {132, 250}, {114, 256}, {120, 240}, {136, 232}};
  // Painted last so that it covers the cigarette's inner end at (176, 246), which makes it seem to
  // come out from under the moustache.
  BowedPath(cr, moustache, 0.08);
  FillOutline(cr, 0xFAFAFA);
}

using DrawFn = void (*)(cairo_t*);

struct Character {
  const char* bust;
  const char* mini;
  // Draws in bust coordinates on a context that may already be scaled and clipped, so it must not
  // reset the transform or the clip. It may leave colour, line width and cap changed.
  DrawFn draw;
  // The bust doesn't use this. The small portrait lightens it by a quarter near the upper left and
  // darkens it by half towards the rim.
  uint32_t backdrop;  // colour behind the small portrait
};

// One row yields both a bust and a small portrait, so a new character needs a Draw function and a
// row here.
const Character kCharacters[] = {
    {"chara_shou.png", "shou_futuu_mini.png", DrawShou, 0x1E3A6A},
    {"chara_rin.png", "rin_mini.png", DrawRin, 0x3A4A3A},
    {"chara_kanzaki.png", "kanzaki_mini.png", DrawKanzaki, 0x2A2A44},
    {"chara_oyaji.png", "oyaji_futuu_mini.png", DrawOyaji, 0x4A3020},
};

void ForgeBust(PictureSink& sink, const Character& c) {
  Canvas canvas(320, 420, true);
  c.draw(canvas.cr());
  Emit(sink, c.bust, canvas);
}

// The face close up inside a round-cornered frame; it stays readable even when the stage
// shrinks it to a 21x21 face in the corner of the screen.
void ForgeMini(PictureSink& sink, const Character& c) {
  Canvas canvas(120, 120, true);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 1, 1, 118, 118, 12);
  cairo_pattern_t* bg = cairo_pattern_create_radial(50, 40, 10, 60, 60, 90);
  AddStop(bg, 0, Mix(c.backdrop, 0xFFFFFF, 0.25));
  AddStop(bg, 1, Mix(c.backdrop, 0x000000, 0.5));
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  // Keeps the clip and the enlargement to the figure alone; the frame below is measured in the
  // tile's own 120x120 coordinates.
  cairo_save(cr);
  RoundedRect(cr, 3, 3, 114, 114, 10);
  cairo_clip(cr);
  // Bust coordinates: the face runs from about y 60 to 270 around x 160.
  const double scale = 120.0 / 200.0;
  // Read together, the three steps place bust point (160, 180) at (60, 64) and shrink around it by
  // 0.6. The tile thus shows x 60 to 260 and y about 73 to 273 of the bust: the eyes at y 190 land
  // at 70 and the chin at 269 lands at 117.4.
  cairo_translate(cr, 60, 64);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -160, -180);
  c.draw(cr);
  cairo_restore(cr);
  // Drawn after the figure to hide the edge of its clip, 3 in from the tile's side. The dark line
  // covers 0 to 3 and the cyan one 1.75 to 3.25, leaving a dark rim outside the cyan.
  RoundedRect(cr, 1.5, 1.5, 117, 117, 12);
  SetHex(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundedRect(cr, 2.5, 2.5, 115, 115, 11);
  SetHex(cr, kBorderCyan);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Emit(sink, c.mini, canvas);
}

}  // namespace

// The sink receives the four busts first and then the four small portraits. A small portrait is
// drawn afresh from the shapes rather than shrunk from the finished bust, so its lines stay sharp.
void ForgePortraits(PictureSink& sink) {
  for (const Character& c : kCharacters) ForgeBust(sink, c);
  for (const Character& c : kCharacters) ForgeMini(sink, c);
}

}  // namespace forge::screens
