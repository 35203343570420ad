#pragma once

#include <vector>

#include "kernel/vector3.h"

class CSurfaceObject;

// The control net of a copy of a surface that lies d along its normals. Its control points pass
// through the surface's points (the knots, and the middle of an end span whose end is no knot)
// moved by d along the unit normal there; where the surface bends too much for that to hold d
// between them, the copy's net has twice the spans in that direction (the same surface, refined)
// until it does, up to a limit. A pole moves as one point along the axis of the surface around
// it, by d at a smooth pole and by d / sin a at a cone's apex of half-angle a. Empty for a grid
// below 2 x 2; tooDense when the surface has no normal where the copy must pass, its control
// points lying too close together to give one.
struct OffsetNet {
  int rows = 0;
  int columns = 0;
  // The source's net at that size, and each point's move for the distance asked; the copy on
  // the other side moves the same way back.
  std::vector<Vector3> points;
  std::vector<Vector3> moves;
  bool tooDense = false;
};
OffsetNet OffsetSurfaceNet(const CSurfaceObject& surface, float d);

// For every selected surface of at least 2 x 2: a copy moved by distance along the normals on
// the outside (side 1), the inside (-1) or, as two copies, both (0). The outside follows the
// surface's orientation. A surface too dense to offset gets no copy, and the command says so
// once.
void DoOffsetSurface(float distance, int side);
