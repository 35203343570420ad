/*
 * Commands that change every selected mesh within one undo step: set its flat or smooth shading,
 * negate its orientation sign, or add a mesh built from it and a shifted, reversed copy in its
 * place.
 */
#include "modelling/facet_commands.h"

#include <memory>
#include <utility>

#include "kernel/mesh_object.h"
#include "scene/scene.h"
#include "scene/scene_views.h"
#include "scene/undo_history.h"

namespace {

// Calls f on every selected mesh, in one undo step.
template <class F>
void ForSelectedMeshes(F f) {
  BeginUndoStep();
  for (CGeomObject* object = nullptr; NextObject(object, kStateSelected, kKindMesh) != nullptr;) {
    f(static_cast<CMeshObject*>(object));
  }
}

void SetFlatShading(int flat) {
  bool changed = false;
  ForSelectedMeshes([flat, &changed](CMeshObject* mesh) {
    // Meshes already at the wanted value get no undo record, and nothing is redrawn if none
    // changed.
    if (mesh->flatShading == flat) return;
    RecordUndo(mesh, kUndoChanged);
    mesh->flatShading = flat;
    mesh->MarkChanged();
    changed = true;
  });
  if (changed) RedrawAllViews();
}

}  // namespace

void DoFlatShaded() { SetFlatShading(1); }

void DoSmoothShaded() { SetFlatShading(0); }

void DoFlipMeshNormal() {
  bool any = false;
  ForSelectedMeshes([&any](CMeshObject* mesh) {
    RecordUndo(mesh, kUndoChanged);
    // Negating the sign twice restores the mesh.
    mesh->orientationSign = -mesh->orientationSign;
    mesh->MarkChanged();
    any = true;
  });
  if (any) RedrawAllViews();
}

void ExtendMeshToSolid(CMeshObject* mesh, float dx, float dy, float dz) {
  if (!mesh->FacesFit()) return;
  const int n = mesh->PointCount();
  auto solid = std::make_unique<CMeshObject>();
  std::vector<Vector3> points = mesh->points;
  // The offset points follow the originals, so point i's copy is point i + n: with n = 4, point
  // 2's copy is at index 6.
  points.reserve(2 * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Vector3 p = mesh->points[static_cast<std::size_t>(i)];
    points.push_back({p.x + dx, p.y + dy, p.z + dz});
  }
  solid->SetPoints(2 * n, std::move(points));
  std::vector<std::int32_t> sizes = mesh->faceSizes;
  sizes.insert(sizes.end(), mesh->faceSizes.begin(), mesh->faceSizes.end());
  std::vector<std::int32_t> indices = mesh->faceIndices;
  std::size_t start = 0;
  for (const std::int32_t size : mesh->faceSizes) {
    // Each face is repeated on the offset points with its vertices in reverse order, so face 0,1,2
    // with n = 4 becomes 6,5,4 and faces the other way.
    for (std::int32_t k = size - 1; k >= 0; --k) indices.push_back(mesh->faceIndices[start + static_cast<std::size_t>(k)] + n);
    start += static_cast<std::size_t>(size);
  }
  solid->faceSizes = std::move(sizes);
  solid->faceIndices = std::move(indices);
  solid->controlPointsHidden = mesh->controlPointsHidden;
  solid->flatShading = mesh->flatShading;
  AddObject(solid, 1);
  // Without an active viewport the new mesh is handed back unadded, and the source stays.
  if (solid != nullptr) return;
  // Once the new mesh is added, the source is absorbed rather than deleted, its state shifted by
  // kAbsorbedOffset.
  ChangeObjectState(mesh, mesh->ObjectState - kAbsorbedOffset);
}

void DoExtendToSolid(float dx, float dy, float dz) {
  ForSelectedMeshes([dx, dy, dz](CMeshObject* mesh) { ExtendMeshToSolid(mesh, dx, dy, dz); });
  RedrawAllViews();
}
