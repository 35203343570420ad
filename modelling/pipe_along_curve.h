#pragma once

#include <vector>

#include "kernel/vector3.h"

class CCurveObject;

// The control net of a pipe whose section is centred on its path, the circular pipe: a row per
// control point of the path's curve, each the section (x and y across the path, z along it) placed
// across the curve where it passes for that control point, and the rows solved to pass there.
// Where the path bends too much between its points for the pipe to hold the section's radius
// about the path within 0.4 %, the same curve is refined (its spans doubled), up to three times,
// so the net may have more rows than the path has points. Empty for a path below 2 points.
struct PipeNet {
  int rows = 0;
  std::vector<Vector3> points;
};
PipeNet PipeAlongPathCurve(const CCurveObject& path, const CCurveObject& section,
                           const std::vector<Vector3>& sectionPoints);
