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

// What the engine scans in reasonable time (seconds, not hours): rays cast, and rows (or layers),
// each of which costs far more than a ray.
inline constexpr double kMostGridRays = 1 << 30;
inline constexpr double kMostGridRows = 1 << 24;

// Whether a scan of rows of columns rays, both counts from GridCount, is one to start.
inline bool GridScanUsable(double columns, double rows) {
  return columns >= 0 && rows >= 0 && rows <= kMostGridRows && columns * rows <= kMostGridRays;
}
