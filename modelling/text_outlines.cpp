/*
 * Turns a string into outlines of its glyphs in the scene. Each code point decoded from UTF-8 is
 * fetched from a glyph source, and its contours are flattened into point lists in model units on
 * two chosen view axes. Those lists are either added as closed curves or gathered into one block
 * per glyph. GlyphPlacement carries the pen, the running sum of glyph advances, so the glyphs sit
 * side by side. The overload without a glyph source picks the font, asking for one when none is
 * set, then opens its glyphs; the other overload does the work and redraws the views once at the
 * end.
 */
#include "modelling/text_outlines.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "kernel/bspline_curve.h"
#include "kernel/curve_object.h"
#include "modelling/block_commands.h"
#include "modelling/block_dialog.h"
#include "modelling/text_command.h"
#include "platform/glyph_outline.h"
#include "platform/text_encoding.h"
#include "scene/scene.h"
#include "scene/scene_views.h"

namespace {

// Glyph pixels to model units on the view's axes, the pen's offset added along the horizontal.
class GlyphPlacement {
 public:
  GlyphPlacement(int horizontal, int vertical) : horizontal_(horizontal), vertical_(vertical) {}
  void SetPen(float pen) { pen_ = pen; }
  Vector3 operator()(GlyphPoint p) const {
    Vector3 v;
    // The pen shifts the glyph before scaling: with pen 12 and a point at x 3, the model
    // coordinate is 15 * kTextModelUnitsPerPixel.
    Coordinate(v, horizontal_) = (p.x + pen_) * kTextModelUnitsPerPixel;
    Coordinate(v, vertical_) = p.y * kTextModelUnitsPerPixel;
    return v;
  }

 private:
  // Axis 0 picks x, 1 picks y and any other value z.
  static float& Coordinate(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
  int horizontal_;
  int vertical_;
  float pen_ = 0.0f;
};

// The contour's points: every line point, and each spline evaluated at 4 steps per span from
// where the previous record ended. Consecutive points within 0.0001 are merged, and a last point
// on the first is dropped, the curve being closed.
std::vector<Vector3> ContourPoints(const GlyphContour& contour, const GlyphPlacement& place) {
  std::vector<Vector3> points = {place(contour.start)};
  for (const GlyphRecord& record : contour.records) {
    if (record.points.empty()) continue;
    if (record.kind == GlyphRecord::Kind::kLine) {
      for (const GlyphPoint& p : record.points) points.push_back(place(p));
      continue;
    }
    // A spline record continues from the last point already gathered, which is where its curve
    // begins.
    const Vector3 end = points.back();
    std::vector<Vector3> controls;
    controls.reserve(record.points.size() + 3);
    for (const GlyphPoint& p : record.points) controls.push_back(place(p));
    const Vector3 last = controls.back();
    const Vector3 beforeLast = controls.size() > 1 ? controls[controls.size() - 2] : end;
    // A point is mirrored through each end of the controls: from end (0,0) with controls (1,1),
    // (2,0), the list becomes (-1,-1), (0,0), (1,1), (2,0), (3,-1). With a single control, the
    // last point is mirrored through end.
    controls.insert(controls.begin(), {VecSub(VecScale(end, 2.0f), controls.front()), end});
    controls.push_back(VecSub(VecScale(last, 2.0f), beforeLast));
    const std::vector<Vector3> curve = EvaluateCurvePoints(controls.data(), static_cast<int>(controls.size()), 4);
    points.insert(points.end(), curve.begin(), curve.end());
  }
  std::vector<Vector3> kept;
  for (const Vector3& p : points) {
    if (kept.empty() || !VectorsEqual(p, kept.back())) kept.push_back(p);
  }
  if (kept.size() > 1 && VectorsEqual(kept.back(), kept.front())) kept.pop_back();
  return kept;
}

}  // namespace

void ReversePoints(std::span<Vector3> points) { std::reverse(points.begin(), points.end()); }

void AddOutlineCurve(std::vector<Vector3> points) {
  auto curve = std::make_unique<CCurveObject>();
  // The count is read before the call, since the order in which the arguments are evaluated is
  // unspecified and the move could otherwise come first.
  const int count = static_cast<int>(points.size());
  curve->SetPoints(count, std::move(points));
  curve->closed = 1;
  curve->stepsPerSpan = 0;
  curve->controlPointsHidden = 1;
  AddObject(curve, 1);
}

void MakeTextOutlines(const std::string& text, int block, int horizontalAxis, int verticalAxis, int depthAxis) {
  if (text.empty()) return;
  // With no font family set, the user is asked for one; a refused choice makes nothing.
  if (TextFont.family.empty() && !ChooseTextFont()) return;
  const std::unique_ptr<GlyphSource> glyphs = OpenFontGlyphs(TextFont);
  MakeTextOutlines(text, block, horizontalAxis, verticalAxis, depthAxis, *glyphs);
}

void MakeTextOutlines(const std::string& text, int block, int horizontalAxis, int verticalAxis, int depthAxis,
                      GlyphSource& glyphs) {
  const BlockFromCurvesParams params = GetBlockFromCurvesParams();
  GlyphPlacement place(horizontalAxis, verticalAxis);
  float pen = 0.0f;
  // DecodeUtf8 advances pos past each code point it reads, so the loop ends once every byte is
  // consumed.
  std::size_t pos = 0;
  while (pos < text.size()) {
    const GlyphOutline glyph = glyphs.Glyph(DecodeUtf8(text, &pos));
    place.SetPen(pen);
    std::vector<CBlockObject::Profile> profiles;
    for (const GlyphContour& contour : glyph.contours) {
      std::vector<Vector3> points = ContourPoints(contour, place);
      // A contour that merges down to fewer than 2 points gives neither a curve nor a profile.
      if (points.size() < 2) continue;
      // The points are reversed, so each outline runs opposite to the contour's own order.
      ReversePoints(points);
      if (block != 0) {
        profiles.push_back({std::move(points), 0});
      } else {
        AddOutlineCurve(std::move(points));
      }
    }
    // All profiles of one glyph go into a single block.
    if (!profiles.empty()) {
      CreateBlockFromOutlines(std::move(profiles), params.frontEndType, params.backEndType, params.radius,
                              params.thickness, horizontalAxis, verticalAxis, depthAxis);
    }
    // The advance moves the pen for the next glyph, also after a glyph that gave no contours.
    pen += glyph.advance;
  }
  RedrawAllViews();
}
