#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/import_result.h"
#include "kernel/vector3.h"

// The faces read for one DXF layer name: 3DFACE corners as new points, polyface meshes as their
// vertices and faces. Every face is a triangle whose indices name points of this layer mesh.
struct DxfLayerMesh {
  std::string name;
  std::vector<Vector3> points;
  std::vector<std::int32_t> faceSizes;
  std::vector<std::int32_t> faceIndices;
};

// The program keeps the layer meshes of the import under way, and the layer name of the last
// group code 8 read. That name carries over from entity to entity and from one import to the
// next, so an entity without its own layer joins the one read before it. This resets both.
void ResetDxfImportState();

// Reads the entities of an ASCII DXF file (a binary one gives nothing) into the scene, selected
// on the current layer: 3DFACE entities and polyface meshes become one welded smooth-shaded mesh
// per DXF layer name (the layer met last is added first), LINE, 3DLINE, CIRCLE, ARC and 3D
// polylines (closed by their flag or by a last point that returns to the first) become curves, an
// ARC of at most one turn. The drawing is the entities section (or a file without sections); its
// entities of paper space, the sheets of its layouts, are no part of the model and neither come in
// nor count. An entity whose name stands on any value line of the drawing is read as that entity.
// A number is read whole: a value that is not one finite number and nothing else ("2,5",
// "2.5mm") is damaged. Left out, and counted in the result by the entity's name: every other
// entity of the drawing (LWPOLYLINE, INSERT, ...; viewports and attributes are none), entities
// with a damaged number, polylines of fewer than two points, arcs with an angle beyond a million
// degrees, a CIRCLE or ARC whose points lie past the float range, and an entity the end of the
// file cuts short. Counted as damaged values: those numbers, polyface indices that do not name a
// vertex of their own polyline (the face is left out) and code lines that are not one integer.
ImportResult DxfImport(const std::string& path);
