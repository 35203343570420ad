#pragma once

#include <cmath>

// Steps that the engine's int rows and columns still take.
inline constexpr double kMostGridSteps = 1 << 30;

// A step below this is refused: the grid would be too fine to scan.
inline constexpr double kLeastGridStep = 0.00001;

inline bool GridStepUsable(double step) { return std::isfinite(step) && step >= kLeastGridStep; }

// ceil(|extent| / step) computed in double; -1 when it is not a count the engine can scan.
inline double GridCount(double extent, double step) {
  const double count = std::ceil(std::fabs(extent) / step);
  return std::isfinite(count) && count <= kMostGridSteps ? count : -1;
}

// What the engine scans in a second or two: rays cast, and rows (or layers), each of which costs far
// more than a ray. Even through empty space a ray costs some nanoseconds and a row a quarter of a
// microsecond, so a few far-apart triangles at the finest steps would scan for seconds to minutes;
// these stay far beyond any piece (a 100 mm ring sliced every 0.01 mm at 0.0254 mm is 4 x 10^7
// rays).
inline constexpr double kMostGridRays = 1 << 27;
inline constexpr double kMostGridRows = 1 << 22;

// Whether a scan of rows of columns rays, both counts from GridCount, is one to start.
inline bool GridScanUsable(double columns, double rows) {
  return columns >= 0 && rows >= 0 && rows <= kMostGridRows && columns * rows <= kMostGridRays;
}
