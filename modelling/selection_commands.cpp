/*
 * Changes object states in the scene list to select, delete, hide and restore objects. Most
 * commands go through SetStates, which walks the objects of one state, applies a test and a
 * new-state rule, and redraws once if anything changed. Hiding adds 2 to a state and unhiding
 * subtracts it; deleting pushes a level that Undelete pops.
 */
#include "modelling/selection_commands.h"

#include <algorithm>
#include <functional>

#include "kernel/geom_object.h"
#include "scene/scene.h"
#include "scene/scene_views.h"
#include "scene/undo_history.h"
#include "services/layer_table.h"

namespace {

// A removed curve waits in this state until restored.
constexpr int kStateRemovedCurve = 4;

// Gives every object of the given state that passes the test the new state, recorded; redraws
// when anything changed.
void SetStates(int state, const std::function<bool(const CGeomObject&)>& qualifies,
               const std::function<int(int)>& newState) {
  bool changed = false;
  for (CGeomObject* object = nullptr; NextObject(object, state, 0) != nullptr;) {
    if (!qualifies(*object)) continue;
    ChangeObjectState(object, newState(object->ObjectState));
    changed = true;
  }
  if (changed) RedrawAllViews();
}

// Only shown objects on pickable layers are walked, so already selected or hidden ones keep their
// state.
void SelectShown(const std::function<bool(const CGeomObject&)>& kindMatches) {
  SetStates(
      kStateShown, [&](const CGeomObject& object) { return IsLayerPickable(object.layer) != 0 && kindMatches(object); },
      [](int) { return kStateSelected; });
}

void SelectKind(int kind) {
  SelectShown([kind](const CGeomObject& object) { return object.GetKind() == kind; });
}

bool Any(const CGeomObject&) { return true; }

}  // namespace

void DoSelectAll() {
  // Axis lines are left out here; DoSelectAxisLines picks them.
  SelectShown([](const CGeomObject& object) { return object.GetKind() != kKindAxisLine; });
}
void DoSelectCurves() { SelectKind(kKindCurve); }
void DoSelectSurfaces() { SelectKind(kKindSurface); }
void DoSelectBooleans() { SelectKind(kKindBoolean); }
void DoSelectSolids() { SelectKind(kKindBlock); }
void DoSelectJewels() {
  SelectShown([](const CGeomObject& object) { return IsJewelObject(&object) != 0; });
}
void DoSelectAxisLines() { SelectKind(kKindAxisLine); }
void DoSelectMeshes() { SelectKind(kKindMesh); }

void DoDelete() {
  // Pushed before the walk and popped again if nothing was selected, so an empty delete leaves no
  // level behind.
  PushDeletedLevel();
  // Starts inverted, so the first object's bounds replace it.
  Vector3 boxMin{1e30f, 1e30f, 1e30f};
  Vector3 boxMax{-1e30f, -1e30f, -1e30f};
  bool deleted = false;
  for (CGeomObject* object = nullptr; NextObject(object, kStateSelected, 0) != nullptr;) {
    // Some kinds reset the pair they are given, so each object's bounds go into a fresh one.
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};
    object->GetBounds(&min, &max, kIdentityMatrix);
    boxMin = {std::min(boxMin.x, min.x), std::min(boxMin.y, min.y), std::min(boxMin.z, min.z)};
    boxMax = {std::max(boxMax.x, max.x), std::max(boxMax.y, max.y), std::max(boxMax.z, max.z)};
    ChangeObjectState(object, -1);
    deleted = true;
  }
  if (!deleted) {
    PopDeletedLevel();
    return;
  }
  // Only the union of the deleted objects' boxes is invalidated.
  InvalidateBoxInViews(boxMin.x, boxMin.y, boxMin.z, boxMax.x, boxMax.y, boxMax.z);
  RedrawAllViews();
}

void DoUndelete() {
  PopDeletedLevel();
  RedrawAllViews();
}

void DoHide() {
  SetStates(kStateSelected, Any, [](int state) { return state + 2; });
}

void DoUnhide() {
  // States 2 and 3 go back to 0 and 1; the test, not the walk's -1, picks them.
  SetStates(
      -1, [](const CGeomObject& object) { return object.ObjectState == 2 || object.ObjectState == 3; },
      [](int state) { return state - 2; });
}

// For 0 and 1, xor with 2 equals Hide's +2, and for 2 and 3 it equals Unhide's -2, so one pass
// does both.
void DoSwapHide() {
  // 0 and 2, 1 and 3 trade places.
  SetStates(
      -1, [](const CGeomObject& object) { return object.ObjectState >= 0 && object.ObjectState <= 3; },
      [](int state) { return state ^ 2; });
}

void DoRestoreRemovedCurves() {
  SetStates(kStateRemovedCurve, Any, [](int) { return kStateSelected; });
}
