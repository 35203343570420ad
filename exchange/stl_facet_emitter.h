#pragma once

#include "exchange/export_stack.h"
#include "exchange/stl_facet.h"
#include "exchange/triangle_export_walk.h"

// The STL families' emitter: each triangle placed by the top of the stack and rounded, and the
// corners that are numbers handed to Write.
class StlFacetEmitter : public TriangleEmitter {
 public:
  explicit StlFacetEmitter(const ExportStack& stack) : stack_(stack) {}

  void EmitTriangle(Vector3 v1, Vector3 v2, Vector3 v3) final {
    Vector3 corners[3];
    if (PlaceExportCorners(v1, v2, v3, stack_.top->matrix, corners)) Write(corners[0], corners[1], corners[2]);
  }

 protected:
  ~StlFacetEmitter() = default;
  virtual void Write(Vector3 v1, Vector3 v2, Vector3 v3) = 0;

 private:
  const ExportStack& stack_;
};
