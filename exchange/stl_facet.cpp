#include "exchange/stl_facet.h"

#include <cmath>

// Computed in double from the float, then stored as float. The binary files' bytes depend on this
// choice, so it is made once, here.
float RoundToExportGrid(float x) {
  return static_cast<float>(std::floor(static_cast<double>(x) * 10000.0 + 0.5) * 0.0001);
}

bool PlaceExportCorners(Vector3 v1, Vector3 v2, Vector3 v3, const Matrix4& placement, Vector3 (&corners)[3]) {
  const Vector3 given[3] = {v1, v2, v3};
  for (int k = 0; k < 3; ++k) {
    const Vector3 p = TransformPoint(given[k], placement);
    corners[k] = {RoundToExportGrid(p.x), RoundToExportGrid(p.y), RoundToExportGrid(p.z)};
    if (!IsFiniteVector(corners[k])) return false;
  }
  return true;
}
