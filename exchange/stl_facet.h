#pragma once

#include "kernel/matrix4.h"
#include "kernel/vector3.h"

// A coordinate on the 0.0001 grid of the object writers.
float RoundToExportGrid(float x);

// The object writers' corners of a walk triangle: placed by the matrix and rounded. False when a
// value is not a finite number, which no reader takes.
bool PlaceExportCorners(Vector3 v1, Vector3 v2, Vector3 v3, const Matrix4& placement, Vector3 (&corners)[3]);
