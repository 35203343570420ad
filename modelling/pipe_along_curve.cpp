#include "modelling/pipe_along_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kernel/bspline_curve.h"
#include "kernel/curve_object.h"
#include "kernel/knot_moves.h"
#include "kernel/section_placement.h"
#include "kernel/surface_tessellation.h"
#include "modelling/curve_edits.h"

namespace {

// The pipe's distance from the path is checked at every quarter span of both directions and held
// to the section's own within this share; the six-point circle itself runs 0.4 % inside its
// radius between its points, which leaves the pipe within 1 %.
constexpr int kCheckSteps = 4;
constexpr double kRadiusTolerance = 0.004;
constexpr int kMaxRefinements = 3;

struct PathCurve {
  std::vector<Vector3> points;
  int closed = 0;
  int startAttribute = 0;
  int endAttribute = 0;

  int Count() const { return static_cast<int>(points.size()); }
  std::vector<Vector3> Extended() const {
    return ExtendCurveEnds(Count(), points.data(), startAttribute, endAttribute, closed);
  }
};

// The derivative of the curve of extended control points at its point `at` of `steps` per span.
Vector3 CurveTangentAt(const std::vector<Vector3>& extended, int steps, int at) {
  const int spans = static_cast<int>(extended.size()) - 3;
  const int span = std::min(at / steps, spans - 1);
  const float t = static_cast<float>(at - span * steps) / static_cast<float>(steps);
  const float w[4] = {-(1 - t) * (1 - t) / 2, (3 * t * t - 4 * t) / 2, (-3 * t * t + 2 * t + 1) / 2, t * t / 2};
  return Blend4(&extended[static_cast<std::size_t>(span)], 1, w);
}

// Every row the section across the path's curve where it passes for that control point, at its
// knot or mid-span beside an end that is no knot, facing the way the curve runs there (not the
// chord between neighbouring knots); then each column solved to pass through its placed points.
std::vector<Vector3> PlaceRows(const PathCurve& path, const std::vector<Vector3>& section) {
  const int rows = path.Count();
  const int columns = static_cast<int>(section.size());
  const std::vector<Vector3> extended = path.Extended();
  const std::vector<Vector3> curve = EvaluateCurvePoints(extended.data(), static_cast<int>(extended.size()), 2);
  std::vector<Vector3> knots = path.points;
  std::vector<Vector3> tangents(knots.size(), Vector3{0, 0, 0});
  for (int k = 0; k < rows; ++k) {
    const int at = PassingPointIndex(k, rows, path.closed, path.startAttribute, path.endAttribute);
    if (at < 0 || at >= static_cast<int>(curve.size())) continue;
    knots[static_cast<std::size_t>(k)] = curve[static_cast<std::size_t>(at)];
    tangents[static_cast<std::size_t>(k)] = CurveTangentAt(extended, 2, at);
  }
  for (int k = 0; k < rows; ++k) {
    // Where the curve stands still (three control points on one), the chord between its
    // neighbours, else the tangent before.
    Vector3& t = tangents[static_cast<std::size_t>(k)];
    if (IsDegenerateTangent(t)) {
      t = VecSub(knots[static_cast<std::size_t>(std::min(k + 1, rows - 1))], knots[static_cast<std::size_t>(std::max(k - 1, 0))]);
    }
    if (IsDegenerateTangent(t) && k > 0) t = tangents[static_cast<std::size_t>(k - 1)];
    t = Normalize(t);
  }
  std::vector<Vector3> grid;
  grid.reserve(static_cast<std::size_t>(rows) * section.size());
  for (int r = 0; r < rows; ++r) grid.insert(grid.end(), section.begin(), section.end());
  PlaceSectionsAcrossTangents(columns, rows, path.closed, grid.data(), knots.data(), tangents.data());
  for (int k = 0; k < columns; ++k) {
    PassingPointsToControlPoints(&grid[static_cast<std::size_t>(k)], rows, columns, path.closed, path.startAttribute,
                                 path.endAttribute);
  }
  return grid;
}

// How far the pipe strays from the section's radius about the path, as a share of that radius:
// at every quarter span of both, the pipe's point less the path's point there, across the path's
// tangent, against the section's own distance from its centre at the same place round it.
double RadiusStray(const PathCurve& path, const CCurveObject& sectionCurve, const std::vector<Vector3>& section,
                   const std::vector<Vector3>& grid) {
  const int rows = path.Count();
  const int columns = static_cast<int>(section.size());
  std::vector<Vector3> net, samples;
  int netRows = 0, netColumns = 0, sampleRows = 0, sampleColumns = 0;
  ExtendSurfaceNet(grid.data(), rows, columns, path.startAttribute, path.endAttribute, path.closed,
                   sectionCurve.startAttribute, sectionCurve.endAttribute, sectionCurve.closed, &net, &netRows,
                   &netColumns);
  TessellateSurface(kBSplineBasis, net.data(), netRows, netColumns, &samples, nullptr, nullptr, &sampleRows,
                    &sampleColumns, kCheckSteps, kCheckSteps, 0);
  const std::vector<Vector3> extended = path.Extended();
  const std::vector<Vector3> along = EvaluateCurvePoints(extended.data(), static_cast<int>(extended.size()), kCheckSteps);
  const std::vector<Vector3> round =
      ExtendCurveEnds(columns, section.data(), sectionCurve.startAttribute, sectionCurve.endAttribute, sectionCurve.closed);
  const std::vector<Vector3> ring = EvaluateCurvePoints(round.data(), static_cast<int>(round.size()), kCheckSteps);
  if (samples.empty() || static_cast<int>(along.size()) != sampleRows || static_cast<int>(ring.size()) != sampleColumns) {
    return 0.0;
  }
  double stray = 0.0;
  for (int i = 0; i < sampleRows; ++i) {
    const Vector3 t = Normalize(CurveTangentAt(extended, kCheckSteps, i));
    for (int j = 0; j < sampleColumns; ++j) {
      const Vector3 away = VecSub(samples[static_cast<std::size_t>(i) * sampleColumns + j], along[static_cast<std::size_t>(i)]);
      const Vector3 across = VecSub(away, VecScale(t, VecDot(away, t)));
      const Vector3 s = ring[static_cast<std::size_t>(j)];
      const double wanted = std::hypot(double{s.x}, double{s.y});
      if (wanted <= 0.0) continue;
      stray = std::max(stray, std::fabs(std::sqrt(double{VecDot(across, across)}) / wanted - 1.0));
    }
  }
  return stray;
}

}  // namespace

PipeNet PipeAlongPathCurve(const CCurveObject& path, const CCurveObject& section,
                           const std::vector<Vector3>& sectionPoints) {
  if (path.PointCount() < 2 || sectionPoints.empty()) return {};
  PathCurve curve{path.points, path.closed, path.startAttribute, path.endAttribute};
  for (int refined = 0;; ++refined) {
    std::vector<Vector3> grid = PlaceRows(curve, sectionPoints);
    if (refined == kMaxRefinements || RadiusStray(curve, section, sectionPoints, grid) <= kRadiusTolerance) {
      return {curve.Count(), std::move(grid)};
    }
    std::vector<Vector3> finer =
        RefineControlLine(curve.Count(), curve.points.data(), 1, curve.startAttribute, curve.endAttribute, curve.closed, 2);
    if (finer.empty()) return {curve.Count(), std::move(grid)};
    curve.points = std::move(finer);
  }
}
