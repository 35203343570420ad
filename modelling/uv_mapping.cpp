/*
 * Lays objects out on a curve or surface by mapping their coordinates, as seen in the active view,
 * onto the target's parameters. A MappingRun collects the items. Their horizontal and vertical
 * extents, or the ranges typed into Mapping, are scaled onto the spans of a B-spline patch built
 * from a padded net, and the depth coordinate becomes a distance along the normal. For a surface
 * that net is the surface's own; for a curve it is a two-column ribbon swept along it. DoUVMap
 * stores the options in the shared Mapping state, then either maps the selection onto every shown
 * curve and surface or waits for one to be picked.
 */
#include "modelling/uv_mapping.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/bspline_curve.h"
#include "kernel/curve_object.h"
#include "kernel/polyline_resample.h"
#include "kernel/section_placement.h"
#include "kernel/surface_evaluation.h"
#include "kernel/surface_object.h"
#include "kernel/surface_span_tables.h"
#include "kernel/surface_tessellation.h"
#include "modelling/mapping_run.h"
#include "scene/pick_callback_tool.h"
#include "scene/scene.h"
#include "scene/scene_views.h"
#include "scene/undo_history.h"
#include "scene/view_axis.h"
#include "services/layer_table.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

// One layout axis: the world axis and the sign it is shown with.
struct LayoutAxis {
  int axis = 0;
  float sign = 1.0f;
  float Of(const Vector3& p) const { return sign * AxisValue(p, axis); }
};

// The world axis and sign for screen direction 0, 1 or 2, used here as horizontal, vertical and
// depth.
LayoutAxis ViewAxis(int screen) {
  int sign = 1;
  const int axis = GetViewAxis(screen, &sign);
  return {axis, static_cast<float>(sign)};
}

// [lo, hi] seen along a negated axis.
void NegateInterval(float* lo, float* hi) {
  // Example: [2, 5] becomes [-5, -2], so lo stays below hi.
  const float oldLo = *lo;
  *lo = -*hi;
  *hi = -oldLo;
}

// The patches a mapping evaluates: the padded net's span tables.
struct TargetPatches {
  SurfaceSpanTables tables;
  int spansU = 0;
  int spansV = 0;
  int wrapU = 0;
  int wrapV = 0;
};

TargetPatches MakePatches(const Vector3* grid, int rows, int cols, int startU, int endU,
                          int closedU, int startV, int endV, int closedV) {
  TargetPatches patches;
  std::vector<Vector3> net;
  int netRows = 0, netCols = 0;
  ExtendSurfaceNet(grid, rows, cols, startU, endU, closedU, startV, endV, closedV, &net, &netRows,
                   &netCols);
  BuildSurfaceSpanTables(kBSplineBasis, kBSplineBasis, &patches.tables, net.data(), netRows,
                         netCols);
  if (!patches.tables.empty()) {
    // n padded rows give n - 3 spans, so 7 rows give 4; empty tables leave both counts at 0.
    patches.spansU = netRows - 3;
    patches.spansV = netCols - 3;
  }
  patches.wrapU = closedU;
  patches.wrapV = closedV;
  return patches;
}

// Places every item of the run at surface parameters (u, w) moved off along the normal; items
// with a frame turn with the surface: rows u-axis, w-axis and normal-axis of the layout take the
// frame's tangents and normal.
void PlaceItems(MappingRun* run, const TargetPatches& patches, LayoutAxis uAxis, LayoutAxis wAxis,
                LayoutAxis offsetAxis, float uLo, float uScale, float uOffset, float wLo,
                float wScale, float wOffset) {
  for (CPointBatch* item = run->items(); item != nullptr; item = item->next) {
    const Vector3 p = item->local;
    // The coordinate is scaled from the interval's start into span units: with uLo 0 and 4 spans
    // over [0, 10] with no offset, a coordinate of 5 lands at u 2.
    const double u = (uAxis.Of(p) - uLo) * uScale + uOffset;
    const double w = (wAxis.Of(p) - wLo) * wScale + wOffset;
    if (item->frame != nullptr) {
      Matrix4 G;
      SurfaceFrameAt(&G, patches.tables, patches.spansU, patches.spansV, u, w, 0, patches.wrapU,
                     patches.wrapV);
      // Rows of T that the frame does not set stay those of the identity; each row it does set
      // takes a frame vector times the layout axis's sign, so a negated view axis flips that
      // vector too.
      Matrix4 T = kIdentityMatrix;
      SetMatrixRow(&T, uAxis.axis, VecScale(MatrixRow(G, 0), uAxis.sign));
      SetMatrixRow(&T, wAxis.axis, VecScale(MatrixRow(G, 1), wAxis.sign));
      SetMatrixRow(&T, offsetAxis.axis, VecScale(MatrixRow(G, 2), offsetAxis.sign));
      *item->frame = MatMultiply(item->rotation, T);
    }
    Vector3 placed;
    // The depth coordinate, signed like the offset axis, is the distance moved along the normal at
    // (u, w).
    SurfaceOffsetPoint(&placed, patches.tables, patches.spansU, patches.spansV, u, w,
                       offsetAxis.Of(p), patches.wrapU, patches.wrapV);
    item->anchor.Set(placed);
    item->taken = true;
  }
}

float Scale(int spans, float lo, float hi) {
  // An interval narrower than 0.0001 gives scale 0, which puts every item at the start offset; a
  // reversed interval gives a negative scale.
  return std::fabs(hi - lo) > 0.0001f ? static_cast<float>(spans) / (hi - lo) : 0.0f;
}

MappingRun::Options UvOptions() {
  MappingRun::Options options;
  options.skipGroup = TheScene.pickedGroup;
  return options;
}

}  // namespace

void UVMapOntoSurface(CGeomObject* target) {
  if (target->GetKind() != kKindSurface) return;
  auto* surface = static_cast<CSurfaceObject*>(target);
  LayoutAxis h = ViewAxis(0);
  LayoutAxis v = ViewAxis(1);
  LayoutAxis d = ViewAxis(2);
  // The view's axes are recorded in the shared Mapping state before the items are collected.
  Mapping.sweepAxis = h.axis;
  Mapping.crossAxis = v.axis;
  Mapping.depthAxis = d.axis;
  MappingRun run(UvOptions());
  CollectUvItems2D(&run, target);
  if (run.empty()) return;
  const float xmin = run.lo, xmax = run.hi, ymin = run.crossLo, ymax = run.crossHi;
  float x0 = xmin, x1 = xmax, y0 = ymin, y1 = ymax;
  // Typed ranges replace the collected extents. Under a negated view axis they are flipped here
  // and, unless that sign changes below, flipped back before use: [0, 10] becomes [-10, 0] and
  // then [0, 10] again.
  if (Mapping.uvDirection != -1) {
    x0 = Mapping.x0;
    x1 = Mapping.x1;
    y0 = Mapping.y0;
    y1 = Mapping.y1;
    if (h.sign < 0) NegateInterval(&x0, &x1);
    if (v.sign < 0) NegateInterval(&y0, &y1);
  }
  // wide means fewer rows than columns, so a square grid counts as not wide.
  const bool wide = surface->rows < surface->columns;
  // In automatic mode the vertical direction is taken only when its extent is strictly larger;
  // otherwise direction 1 means vertical.
  const bool alongV =
      Mapping.uvDirection == -1 ? (ymax - ymin > xmax - xmin) : (Mapping.uvDirection == 1);
  // On a wide surface the horizontal and depth signs flip before any swap.
  if (wide) {
    h.sign = -h.sign;
    d.sign = -d.sign;
  }
  // The swap puts the chosen layout direction on the grid side with more rows or columns. For an 8
  // x 4 surface (not wide) with a vertical layout, vertical becomes the u axis, which runs over
  // the rows.
  if (alongV != wide) {
    const LayoutAxis oldH = h;
    h = {v.axis, v.sign};
    // The old horizontal comes back as the vertical with its sign negated.
    v = {oldH.axis, -oldH.sign};
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  if (h.sign < 0) NegateInterval(&x0, &x1);
  if (v.sign < 0) NegateInterval(&y0, &y1);
  if (!surface->GridFitsPoints()) return;
  const TargetPatches patches =
      MakePatches(surface->points.data(), surface->rows, surface->columns,
                  surface->startAttributeU, surface->endAttributeU, surface->closedU,
                  surface->startAttributeV, surface->endAttributeV, surface->closedV);
  // A grid below 4 x 4 padded gives no patches: nothing is mapped.
  if (patches.tables.empty()) return;
  // A closed direction shifts its parameter by -0.5 of a span; w spans the columns as u spans the
  // rows.
  PlaceItems(&run, patches, h, v, d, x0, Scale(patches.spansU, x0, x1),
             surface->closedU ? -0.5f : 0.0f, y0, Scale(patches.spansV, y0, y1),
             surface->closedV ? -0.5f : 0.0f);
  run.Finish();
}

namespace {

// The path the ribbon follows: points equally spaced by arc length, or the control points.
std::vector<Vector3> RibbonPath(const CCurveObject& curve, bool uniform) {
  // When not uniform, the control points themselves form the path, spaced as they are.
  if (!uniform) return curve.points;
  std::vector<Vector3> polygon =
      ExtendCurveEnds(curve.PointCount(), curve.points.data(), curve.startAttribute,
                      curve.endAttribute, curve.closed, 1);
  // A closed curve's points run once round it and end on the first again, so the path spaced
  // along them closes with a step like every other.
  if (curve.closed != 0 && !polygon.empty()) polygon = SampleCurve(polygon.data(), static_cast<int>(polygon.size()), 2);
  // The polygon is evaluated at the curve's own steps per span, then resampled to 2m - 1 points: 5
  // evaluated points give 9, or 8 for a closed curve, whose repeated first point is dropped.
  const std::vector<Vector3> points =
      EvaluateCurvePoints(polygon.data(), static_cast<int>(polygon.size()), curve.stepsPerSpan);
  const int m = static_cast<int>(points.size());
  // With no evaluated points the path is empty, and the caller refuses it as shorter than 2.
  if (m < 1) return {};
  std::vector<Vector3> path(static_cast<std::size_t>(2 * m - 1));
  ResamplePolyline(points.data(), path.data(), m, 2 * m - 1);
  if (curve.closed != 0 && path.size() > 1) path.pop_back();
  return path;
}

}  // namespace

void UVMapOntoCurve(CGeomObject* target) {
  if (target->GetKind() != kKindCurve) return;
  const auto* curve = static_cast<const CCurveObject*>(target);
  const LayoutAxis h = ViewAxis(0);
  const LayoutAxis v = ViewAxis(1);
  const LayoutAxis d = ViewAxis(2);
  MappingRun run(UvOptions());
  LayoutAxis along;
  LayoutAxis third;
  float lo = 0.0f, hi = 0.0f;
  // Direction -1 chooses the axis from the collected extents; 1 maps the vertical along the curve,
  // and any other value maps the horizontal.
  const int direction = Mapping.uvDirection;
  if (direction == -1) {
    Mapping.sweepAxis = h.axis;
    Mapping.crossAxis = v.axis;
    CollectUvItems2D(&run, target);
    if (run.empty()) return;
    // A tie of extents takes v.
    if (run.crossHi - run.crossLo < run.hi - run.lo) {
      along = h;
      third = v;
      lo = run.lo;
      hi = run.hi;
    } else {
      along = v;
      // When the vertical runs along the curve, the horizontal becomes the third axis with its
      // sign negated.
      third = {h.axis, -h.sign};
      lo = run.crossLo;
      hi = run.crossHi;
    }
  } else {
    along = direction == 1 ? v : h;
    third = direction == 1 ? LayoutAxis{h.axis, -h.sign} : v;
    Mapping.sweepAxis = along.axis;
    // With a set direction only the sweep axis is recorded, the items come from CollectUvItems
    // rather than its 2D form, and the typed range for that direction gives lo and hi.
    CollectUvItems(&run, target);
    if (run.empty()) return;
    lo = direction == 1 ? Mapping.y0 : Mapping.x0;
    hi = direction == 1 ? Mapping.y1 : Mapping.x1;
  }
  if (along.sign < 0) NegateInterval(&lo, &hi);

  const bool uniform = Mapping.uvUniform != 0;
  const std::vector<Vector3> path = RibbonPath(*curve, uniform);
  const int count = static_cast<int>(path.size());
  if (count < 2) return;
  std::vector<Vector3> ribbon(static_cast<std::size_t>(count) * 2);
  // Each path point gets a pair of points; the second starts at (1, 0, 0) before
  // PlaceSectionsAlongPathB places the pairs along the path.
  for (int i = 0; i < count; ++i) ribbon[std::size_t(i) * 2 + 1] = {1.0f, 0.0f, 0.0f};
  PlaceSectionsAlongPathB(2, count, curve->closed, ribbon.data(), path.data());
  // The ribbon runs across along the second layout direction, whatever the reference gave.
  if (d.Of(VecSub(ribbon[1], ribbon[0])) < 0.0f) {
    for (int i = 0; i < count; ++i) {
      Vector3& second = ribbon[std::size_t(i) * 2 + 1];
      // The second of each pair is mirrored through its first, so first (0, 0, 0) and second (0,
      // 0, -1) give (0, 0, 1). Only the first pair's depth decides, and all pairs flip together.
      second = VecSub(VecScale(ribbon[std::size_t(i) * 2], 2.0f), second);
    }
  }
  // A uniform path has already been extended by ExtendCurveEnds, so its patches take no end
  // attributes; a path of control points keeps the curve's own.
  const int ends = uniform ? 0 : 1;
  // The ribbon forms a net of count rows by 2 columns, open across.
  const TargetPatches patches = MakePatches(
      ribbon.data(), count, 2, ends ? curve->startAttribute : 0, ends ? curve->endAttribute : 0,
      curve->closed, 0, 0, 0);
  if (patches.tables.empty()) return;
  // Only a closed curve mapped through its control points shifts u by half a span; a resampled
  // closed path does not.
  const float offset = (!uniform && curve->closed != 0) ? -0.5f : 0.0f;
  // Across the ribbon, w is the item's depth coordinate unscaled: wLo 0, scale 1, no offset.
  PlaceItems(&run, patches, along, d, third, lo, Scale(patches.spansU, lo, hi), offset, 0.0f, 1.0f,
             0.0f);
  run.Finish();
}

namespace {

// Every object at one temporary state goes to another.
void ChangeStates(int from, int to) {
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, from, 0)) object->ObjectState = to;
}

// The temporary states of a run come back however it ends.
struct TemporaryStates {
  // State 9999 marks objects hidden for a run, and 1000 marks what was selected after an earlier
  // target; both go back when the guard leaves scope, also on an early return.
  ~TemporaryStates() {
    ChangeStates(9999, kStateShown);
    ChangeStates(1000, kStateSelected);
  }
};

bool IsMappingTarget(const CGeomObject& object) {
  return object.GetKind() == kKindCurve || object.GetKind() == kKindSurface;
}

void MapOnto(CGeomObject* target) {
  // Anything that is not a curve goes to the surface mapping, which ignores other kinds.
  if (target->GetKind() == kKindCurve) {
    UVMapOntoCurve(target);
  } else {
    UVMapOntoSurface(target);
  }
}

void UvMapPickedTool(CPickCallbackTool* tool) {
  if (tool->picked != nullptr) UvMapPicked(tool->picked);
}

}  // namespace

void UvMapOntoAll() {
  // The inverse of the active view's matrix is stored as the sweep reference before any mapping.
  SweepReferenceMatrix = MatInverse(GetActiveViewMatrix());
  WaitCursor wait;
  int sources = 0;
  int targets = 0;
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, -1, 0)) {
    if (object->ObjectState == kStateSelected) ++sources;
    if (object->ObjectState == kStateShown && IsMappingTarget(*object)) ++targets;
  }
  // Nothing happens unless there is at least one selected object and at least one shown curve or
  // surface.
  if (sources == 0 || targets == 0) return;
  PushDeletedLevel();
  std::vector<CGeomObject*> sourceList;
  cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, kStateSelected, 0)) {
    // After a new deleted level is pushed, each source is recorded for undo with mode 2, set to
    // state -1 and listed.
    RecordUndo(object, 2);
    object->ObjectState = -1;
    sourceList.push_back(object);
  }
  {
    TemporaryStates restore;
    std::vector<CGeomObject*> targetList;
    cursor = nullptr;
    while (CGeomObject* object = NextObject(cursor, kStateShown, 0)) {
      // Every shown object goes to 9999 for the run, targets included, so none stays shown while
      // targets are mapped.
      object->ObjectState = 9999;
      if (IsMappingTarget(*object)) targetList.push_back(object);
    }
    // With no picked group, the runs skip none.
    TheScene.pickedGroup = nullptr;
    for (CGeomObject* target : targetList) {
      // Each target gets fresh duplicates of every source. After mapping, whatever is selected
      // moves to 1000, so the next target's run starts with nothing selected.
      for (const CGeomObject* source : sourceList) DuplicateObject(source);
      MapOnto(target);
      ChangeStates(kStateSelected, 1000);
    }
  }
  // Drawn while the objects still had their temporary states, the views would show none of them.
  RedrawAllViews();
}

void UvMapPicked(CGeomObject* target) {
  SweepReferenceMatrix = MatInverse(GetActiveViewMatrix());
  WaitCursor wait;
  MapOnto(target);
  RedrawAllViews();
}

void DoUVMap(int direction, int uniform, int all, float x0, float x1, float y0, float y1) {
  // The options go into the shared Mapping state that both mapping routines read.
  Mapping.uvDirection = direction;
  Mapping.uvUniform = uniform;
  Mapping.x0 = x0;
  Mapping.x1 = x1;
  Mapping.y0 = y0;
  Mapping.y1 = y1;
  if (all != 0) {
    UvMapOntoAll();
    return;
  }
  // Without all, a prompt from the string table is shown and a pick tool waits for one curve or
  // surface, mapping it through UvMapPickedTool.
  ShowStatusText(GetLocalizedString(10075));
  StartCallbackTool(UvMapPickedTool, kKindCurve, kKindSurface);
  SetToolCursor();
}

// Automatic direction, uniform spacing, one picked target and ranges [0, 10] on both axes.
void DoUVMapDefaults() { DoUVMap(-1, 1, 0, 0.0f, 10.0f, 0.0f, 10.0f); }
