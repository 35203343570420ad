#pragma once

#include "kernel/matrix4.h"
#include "scene/transform_matrix.h"

// Transform references of the tools: the matrix acts in world space (0) or in each object's own
// frame (1 Object Axis, 2 Object Origin).
inline constexpr int kReferenceWorldOrigin = 0;
inline constexpr int kReferenceObjectAxis = 1;
inline constexpr int kReferenceObjectOrigin = 2;

// copies 0: on visible, pickable layers, every selected object is transformed whole and every
// other shown one in its marked control points, each with an undo record; a shown one with no
// marked point it shows is left alone. copies n >= 1: each selected object gains n - 1
// duplicates, moved by M, M squared and so on; the originals stay.
void ApplyTransformToObjects(int reference, const Matrix4& M, int copies);

// The numeric transform commands: the record's matrix applied to the selection, then every view
// redrawn.
void ApplyTransformToSelection(int flags, int reference, const TransformRecord& record, int copies);
