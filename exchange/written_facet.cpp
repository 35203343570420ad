#include "exchange/written_facet.h"

#include <cmath>

bool CornersCoincide(const WrittenPoint& a, const WrittenPoint& b, const WrittenPoint& c) {
  return a == b || b == c || c == a;
}

Vector3 WrittenNormal(const WrittenPoint& a, const WrittenPoint& b, const WrittenPoint& c) {
  const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length == 0.0) return {0.0f, 0.0f, 0.0f};
  return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length), static_cast<float>(n[2] / length)};
}
