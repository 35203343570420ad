#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kernel/matrix4.h"

// The visible design as the engine combines it, for callers that need the part's surface itself
// rather than its crossings along rays: every primitive's triangles as the tree places them, and
// the operations over them. A node of the engine's operation kPrimitive holds triangles; any
// other holds children in the tree's order, a subtraction's body first and then its cutter.
struct RenderSolid {
  std::uint8_t operation = 0;
  std::vector<RenderSolid> children;
  std::vector<std::array<Vector3, 3>> triangles;
};

// The solids BuildRenderTree(m, 0) makes in shading mode 2, surfaces tessellated as a scan would
// tessellate them. An empty union when nothing is visible. Throws std::bad_alloc.
RenderSolid BuildRenderSolids(const Matrix4& m);
