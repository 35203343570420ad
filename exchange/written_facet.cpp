/*
 * Supplies the two per-facet values the triangle writers share: whether two written corners
 * coincide, and the unit normal, taken from the float cross product first and recomputed in double
 * only when that product is too short or not finite.
 */
#include "exchange/written_facet.h"

#include <cmath>

bool CornersCoincide(const WrittenPoint& a, const WrittenPoint& b, const WrittenPoint& c) {
  return a == b || b == c || c == a;
}

Vector3 FacetNormal(Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 n = VecCross(VecSub(b, a), VecSub(c, a));
  // Normalize leaves a vector this short as it is.
  const float squared = VecDot(n, n);
  // An overflowing float product fails the isfinite test as well and falls through to the double
  // path, whose wider range can still give it a direction.
  if (squared > 1e-10f && std::isfinite(squared)) return Normalize(n);
  const double e1[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
  const double e2[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
  const double d[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length == 0.0) return {0.0f, 0.0f, 0.0f};
  return {static_cast<float>(d[0] / length), static_cast<float>(d[1] / length), static_cast<float>(d[2] / length)};
}
