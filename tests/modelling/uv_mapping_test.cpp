/*
 * Tests mapping curves laid out in a flat rectangle onto a picked surface or curve. The fixture
 * builds a flat 4 by 4 surface on y = 0 and sets the shared Mapping options. Each test adds item
 * curves to the scene, maps them, and compares their points with grid corners, B-spline values or
 * sampled arc lengths. Later tests run the command over all shown targets and check one copy per
 * target, its undo, the redraw through a recording pane, and what a clone failure partway through
 * leaves in TheScene. Looping tests call ResetScene and SetUp so each pass starts from a fresh
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <memory>
#include <new>
#include <vector>

#include "curve_fixture.h"
#include "kernel/surface_object.h"
#include "modelling/mapping_items.h"
#include "modelling/uv_mapping.h"
#include "recording_canvas.h"
#include "scene/drawing_context.h"
#include "scene/undo_history.h"

namespace {

class UvMappingTest : public CurveTest {
 protected:
  // Grid point (r, c) sits at (3r, 0, 2c), so the surface covers x from 0 to 9 and z from 0 to 6.
  // The document is cleared after the add so the adding is not left in it.
  CSurfaceObject* AddFlatSurface(int state) {
    auto surface = std::make_unique<CSurfaceObject>();
    std::vector<Vector3> grid;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) grid.push_back({3.0f * r, 0.0f, 2.0f * c});
    }
    EXPECT_TRUE(surface->SetGrid(4, 4, grid));
    CSurfaceObject* added = AddObject(surface, 1);
    added->ObjectState = state;
    document.Clear();
    return added;
  }
  // Every test maps from the 10 by 10 source rectangle at the origin; only the direction and the
  // uniform flag vary.
  void SetOptions(int direction, int uniform) {
    Mapping.uvDirection = direction;
    Mapping.uvUniform = uniform;
    Mapping.x0 = 0;
    Mapping.x1 = 10;
    Mapping.y0 = 0;
    Mapping.y1 = 10;
  }
};

// The flat surface's corner of grid point (r, c), and its unit normal (0, -1, 0).
Vector3 Corner(int r, int c, float offset = 0) { return {3.0f * r, -offset, 2.0f * c}; }

TEST_F(UvMappingTest, LayoutRectangleSpansTheSurfaceInEveryView) {
  struct Case {
    const char* name;
    int axes[3];
    int signs[3];
  };
  // Each view's axes and signs turn the lambda's horizontal, vertical and depth values into world
  // coordinates, so one layout is placed in the front, top and back views.
  const Case cases[] = {
      {"Front", {0, 1, 2}, {1, 1, 1}}, {"Top", {0, 2, 1}, {1, 1, -1}}, {"Back", {0, 1, 2}, {-1, 1, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarting the fixture means each case sees only its own surface and item.
    ResetScene();
    SetUp();
    view.SetAxes(c.axes[0], c.axes[1], c.axes[2], c.signs[0], c.signs[1], c.signs[2]);
    const auto world = [&](float h, float v, float d) {
      Vector3 p;
      const float values[3] = {h, v, d};
      for (int i = 0; i < 3; ++i) SetAxisValue(&p, c.axes[i], values[i] * c.signs[i]);
      return p;
    };
    CSurfaceObject* target = AddFlatSurface(kStateShown);
    CCurveObject* item =
        AddCurve({world(0, 0, 0), world(10, 0, 0), world(0, 10, 0), world(10, 10, 1), world(5, 0, 0)});
    SetOptions(0, 1);
    UvMapPicked(target);
    // Horizontal runs along the first grid index (x up to 9) and vertical along the second (z up
    // to 6). Depth 1 moves the fourth point one unit along the normal. The fifth point, 5 of 10
    // across, lands at 0.5 × 9 = 4.5.
    ExpectNear(item->points[0], Corner(0, 0), 1e-4f);
    ExpectNear(item->points[1], Corner(3, 0), 1e-4f);
    ExpectNear(item->points[2], Corner(0, 3), 1e-4f);
    ExpectNear(item->points[3], Corner(3, 3, 1), 1e-4f);
    ExpectNear(item->points[4], Vector3{4.5f, 0, 0}, 1e-4f);
  }
}

TEST_F(UvMappingTest, TallLayoutExchangesTheAxes) {
  CSurfaceObject* target = AddFlatSurface(kStateShown);
  // Items two units wide and ten tall.
  CCurveObject* item = AddCurve({{0, 0, 0}, {2, 0, 0}, {0, 10, 0}, {2, 10, 0}});
  SetOptions(-1, 1);
  UvMapPicked(target);
  // With direction -1 the vertical side follows the first grid index, and the horizontal side runs
  // back along the second: from z = 6 at x = 0 to z = 0 at x = 2.
  ExpectNear(item->points[0], Corner(0, 3), 1e-4f);
  ExpectNear(item->points[1], Corner(0, 0), 1e-4f);
  ExpectNear(item->points[2], Corner(3, 3), 1e-4f);
  ExpectNear(item->points[3], Corner(3, 0), 1e-4f);
}

TEST_F(UvMappingTest, CurveRibbonSpacesByArcLengthOrByParameter) {
  // The uneven control spacing makes the curve's parameter and its arc length disagree, so the two
  // spacings give different points.
  const std::vector<Vector3> control = {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}, {10, 0, 0}};
  // The B-spline's knots with phantom end points, in double precision.
  std::vector<double> ext = {-1};
  for (const Vector3& p : control) ext.push_back(p.x);
  // The phantom end points mirror each end's neighbour about the end: 2 × 0 − 1 = −1 and 2 × 10 −
  // 6 = 14.
  ext.push_back(14);
  for (const int uniform : {1, 0}) {
    SCOPED_TRACE(uniform ? "uniform" : "by parameter");
    ResetScene();
    SetUp();
    CCurveObject* target = AddCurve(control, kStateShown);
    target->stepsPerSpan = 8;
    CCurveObject* item =
        AddCurve({{0, 0, 0}, {2.5f, 0, 0}, {5, 0, 0}, {7.5f, 0, 0}, {10, 0, 0}, {5, 0, 1}, {5, 0.5f, 0}});
    SetOptions(0, uniform);
    UvMapPicked(target);
    for (int k = 0; k < 5; ++k) {
      const double expected =
          uniform ? 2.5 * k : (ext[k] + 4 * ext[k + 1] + ext[k + 2]) / 6;
      EXPECT_NEAR(item->points[k].x, expected, uniform ? 2e-3 : 1e-4) << k;
    }
    // The ribbon coordinate moves an item that many units across, the third one off the ribbon.
    const Vector3 across = VecSub(item->points[5], item->points[2]);
    const Vector3 off = VecSub(item->points[6], item->points[2]);
    EXPECT_NEAR(std::sqrt(VecDot(across, across)), 1.0f, 1e-3);
    EXPECT_NEAR(std::sqrt(VecDot(off, off)), 0.5f, 1e-3);
    // The across direction is perpendicular both to the curve, which runs along x, and to the off
    // direction.
    EXPECT_NEAR(across.x, 0.0f, 1e-3);
    EXPECT_NEAR(VecDot(across, off), 0.0f, 1e-3);
  }
}

// Items one unit apart over the whole source interval, mapped evenly onto a closed ring curve of
// uneven control points: each lands on the curve, and the arc from each to the next, the last to
// the first included, is the same, the curve's length over their count.
TEST_F(UvMappingTest, EvenSpacingGoesAllTheWayRoundAClosedCurve) {
  std::vector<Vector3> control;
  // Uneven radii, and angles shifted by (k mod 3) × 0.1, make the spans of the closed curve
  // unequal in length.
  const double radii[] = {5.4, 5.0, 5.6, 5.2, 5.5, 5.1, 5.4, 5.3};
  for (int k = 0; k < 8; ++k) {
    const double a = k * std::numbers::pi / 4 + (k % 3) * 0.1;
    control.push_back({static_cast<float>(radii[k] * std::cos(a)), static_cast<float>(radii[k] * std::sin(a)), 0});
  }
  CCurveObject* target = AddCurve(control, kStateShown);
  target->closed = 1;
  target->stepsPerSpan = 8;
  constexpr int kItems = 20;
  std::vector<Vector3> items;
  for (int i = 0; i < kItems; ++i) items.push_back({static_cast<float>(i), 0, 0});
  CCurveObject* item = AddCurve(items);
  SetOptions(0, 1);
  // Twenty items one unit apart over the interval 0 to 20, so the gap after the last item matches
  // the others.
  Mapping.x1 = kItems;
  UvMapPicked(target);

  // The curve densely in double, with the arc length at every sample.
  std::vector<std::array<double, 3>> dense;  // x, y, arc
  double arc = 0;
  constexpr int kSteps = 2000;
  for (int span = 0; span < 8; ++span) {
    for (int s = 0; s < kSteps; ++s) {
      const double t = double(s) / kSteps;
      // The uniform cubic B-spline basis. Span s blends control points s − 1 to s + 2, taken
      // modulo 8 because the curve is closed.
      const double w[4] = {(1 - t) * (1 - t) * (1 - t) / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
                           (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
      double x = 0, y = 0;
      for (int k = 0; k < 4; ++k) {
        x += w[k] * control[(span + 7 + k) % 8].x;
        y += w[k] * control[(span + 7 + k) % 8].y;
      }
      // Arc length is summed over chords between samples 1/2000 of a span apart.
      if (!dense.empty()) arc += std::hypot(x - dense.back()[0], y - dense.back()[1]);
      dense.push_back({x, y, arc});
    }
  }
  // The closing chord from the last sample back to the first completes the loop.
  const double length = arc + std::hypot(dense.front()[0] - dense.back()[0], dense.front()[1] - dense.back()[1]);
  std::vector<double> at;
  for (int i = 0; i < kItems; ++i) {
    const Vector3 p = item->points[i];
    const auto nearest = std::min_element(dense.begin(), dense.end(), [&](const auto& a, const auto& b) {
      return std::hypot(a[0] - p.x, a[1] - p.y) < std::hypot(b[0] - p.x, b[1] - p.y);
    });
    // Each item must lie within 0.01 of the curve, z included.
    EXPECT_LT(std::hypot((*nearest)[0] - p.x, (*nearest)[1] - p.y, double{p.z}), 0.01) << i;
    at.push_back((*nearest)[2]);
  }
  for (int i = 0; i < kItems; ++i) {
    // Adding the length before fmod turns the wrap from the last item back to the first into a
    // positive step.
    const double step = std::fmod(at[(i + 1) % kItems] - at[i] + length, length);
    EXPECT_NEAR(step, length / kItems, 0.01 * length / kItems) << i;
  }
}

TEST_F(UvMappingTest, AllGivesEveryTargetItsOwnCopy) {
  CSurfaceObject* first = AddFlatSurface(kStateShown);
  // A second surface lifted to y = 5 tells its copy apart from the first surface's copy.
  CSurfaceObject* second = AddFlatSurface(kStateShown);
  for (Vector3& p : second->points) p.y = 5;
  second->MarkChanged();
  CCurveObject* source = AddCurve({{1, 1, 0}, {4, 2, 0}});
  // A shown one-point curve counts as a target too.
  CCurveObject* other = AddCurve({{0, 0, 9}}, kStateShown);
  other->stepsPerSpan = 8;
  // Kept to check that undo restores the source exactly.
  const std::vector<Vector3> before = source->points;
  SetActiveView(&view);
  DoUVMap(0, 1, 1, 0, 10, 0, 10);

  // The source is left at state −1, and the copies are the only objects at state 1.
  EXPECT_EQ(source->ObjectState, -1);
  std::vector<CGeomObject*> copies;
  for (CGeomObject* object = TheScene.head; object != nullptr; object = object->next) {
    EXPECT_TRUE(object->ObjectState == 0 || object->ObjectState == 1 || object == source);
    if (object->ObjectState == 1) copies.push_back(object);
  }
  // One copy on each surface, one on the shown curve.
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NEAR(static_cast<CCurveObject*>(copies[0])->points[0].y, 0.0f, 1e-4);
  EXPECT_NEAR(static_cast<CCurveObject*>(copies[1])->points[0].y, 5.0f, 1e-4);
  EXPECT_EQ(first->ObjectState, 0);

  // Undo brings back the source with its original points and takes away the three copies, leaving
  // the two surfaces, the shown curve and the source.
  EXPECT_EQ(UndoCommand(), 1);
  EXPECT_EQ(source->ObjectState, 1);
  EXPECT_EQ(source->points, before);
  int remaining = 0;
  for (CGeomObject* object = TheScene.head; object != nullptr; object = object->next) {
    remaining += object->ObjectState >= 0 ? 1 : 0;
  }
  EXPECT_EQ(remaining, 4);
}

// A pane that draws at once when asked to redraw, as the program's views do, and keeps the
// drawing.
class DrawingPane : public CViewport, public CanvasView {
 public:
  // Clears the global drawing view if it still points here, so nothing is left pointing at a
  // destroyed pane.
  ~DrawingPane() override {
    if (GetDrawingView() == this) SetDrawingView(nullptr);
  }
  DeviceContext& DrawingCanvas() override { return canvas; }
  CanvasView* WindowImageView() override { return this; }
  // Redraws at once into a fresh canvas, so the canvas holds just the latest full drawing.
  void InvalidateViewportRect() override {
    canvas = RecordingCanvas();
    RedrawView(this);
  }
  RecordingCanvas canvas;
};

TEST_F(UvMappingTest, TheViewsDrawEveryObjectAfterMappingOntoAll) {
  DrawingPane pane;
  ShowTenPixelsPerUnit(pane);
  // The pane becomes the document's only view and the active one, so the command's own redraw
  // lands in pane.canvas.
  pane.documentHistory = &document;
  document.views = {&pane};
  SetActiveView(&pane);
  AddFlatSurface(kStateShown);
  CSurfaceObject* second = AddFlatSurface(kStateShown);
  for (Vector3& p : second->points) p.y = 5;
  second->MarkChanged();
  AddCurve({{1, 1, 0}, {4, 2, 0}});
  DoUVMap(0, 1, 1, 0, 10, 0, 10);
  // What the command's own redraw drew.
  const std::vector<RecordingCanvas::Polyline> drawn = pane.canvas.polylines;

  int shown = 0;
  for (const CGeomObject* object = TheScene.head; object != nullptr; object = object->next) {
    shown += object->ObjectState == kStateShown || object->ObjectState == kStateSelected ? 1 : 0;
  }
  ASSERT_EQ(shown, 4);  // the two surfaces and a copy on each
  // Each of the four shown objects draws at least one polyline.
  EXPECT_GE(drawn.size(), 4u);
  // A redraw once the command is over draws every shown object: the same picture.
  pane.InvalidateViewportRect();
  ASSERT_EQ(drawn.size(), pane.canvas.polylines.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].color, pane.canvas.polylines[i].color);
    EXPECT_EQ(drawn[i].vertices, pane.canvas.polylines[i].vertices);
  }
  // Points the document back at the fixture's view before the pane goes out of scope.
  document.views = {&view};
  SetActiveView(&view);
}

}  // namespace

namespace {

// A curve whose clones fail from a chosen call on, as an exhausted heap would.
class FailingCloneCurve : public CCurveObject {
 public:
  // Counts every clone across all instances and throws bad_alloc on call number failAt. The
  // default −1 never matches, because the count starts at 1.
  std::unique_ptr<CGeomObject> Clone() const override {
    if (++clones == failAt) throw std::bad_alloc();
    return CCurveObject::Clone();
  }
  static inline int clones = 0;
  static inline int failAt = -1;
};

// The clone count of the passing run, read by the failing run that follows, so the false pass must
// come first.
int lastRunClones = 0;

TEST_F(UvMappingTest, AFailureInTheSecondTargetLeavesNoTemporaryStateOrHalfMappedCopy) {
  for (const bool fail : {false, true}) {
    ResetScene();
    SetUp();
    AddFlatSurface(kStateShown);
    CSurfaceObject* second = AddFlatSurface(kStateShown);
    for (Vector3& p : second->points) p.y = 5;
    std::vector<CCurveObject*> sources;
    for (int i = 0; i < 2; ++i) {
      auto curve = std::make_unique<FailingCloneCurve>();
      curve->SetPoints(2, {{1.0f + i, 1, 0}, {4, 2.0f + i, 0}});
      sources.push_back(AddObject(curve, 1));
    }
    document.Clear();
    // Counting restarts for each pass so the failing pass meets the same clone sequence as the
    // passing one.
    FailingCloneCurve::clones = 0;
    // The last clone of a full run is made while the second target's copies are collected.
    FailingCloneCurve::failAt = fail ? lastRunClones : -1;
    SetOptions(0, 1);
    if (fail) {
      EXPECT_THROW(UvMapOntoAll(), std::bad_alloc);
    } else {
      UvMapOntoAll();
      lastRunClones = FailingCloneCurve::clones;
    }
    // Reset before inspecting, so no later clone throws.
    FailingCloneCurve::failAt = -1;
    for (CGeomObject* object = TheScene.head; object != nullptr; object = object->next) {
      EXPECT_TRUE(object->ObjectState == 0 || object->ObjectState == 1 || object->ObjectState == -1);
      // Selected objects, copies and sources alike, are checked only in the failing pass; a source
      // passes as untouched.
      if (!fail || object->ObjectState != kStateSelected) continue;
      // A copy is either mapped onto the first surface (y = 0) or untouched, like its source.
      const auto* copy = static_cast<const CCurveObject*>(object);
      const bool onFirst = std::fabs(copy->points[0].y) < 1e-4f && std::fabs(copy->points[1].y) < 1e-4f;
      const bool untouched = copy->points == sources[0]->points || copy->points == sources[1]->points;
      EXPECT_TRUE(onFirst || untouched);
    }
  }
}

}  // namespace
