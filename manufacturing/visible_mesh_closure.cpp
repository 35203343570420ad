/*
 * Walks the object list and stops at the first shown or selected object on a visible layer whose
 * meshes are not closed. It recurses into a Boolean group's shown or selected members and into a
 * gem's resolved cut, and counts every other kind of object as closed.
 */
#include "manufacturing/visible_mesh_closure.h"

#include "kernel/boolean_object.h"
#include "kernel/gem_object.h"
#include "kernel/matrix4.h"
#include "kernel/mesh_closure.h"
#include "kernel/mesh_object.h"
#include "scene/scene.h"
#include "services/layer_table.h"

namespace {

// The object's meshes are closed, through its groups' shown members and its gems' cuts.
bool Closed(CGeomObject* object) {
  switch (object->GetKind()) {
    case kKindMesh:
      return MeshIsClosed(*static_cast<const CMeshObject*>(object));
    case kKindBoolean:
      for (CGeomObject* member = static_cast<CBooleanObject*>(object)->members.head(); member != nullptr;
           member = member->next) {
        if (IsShownOrSelected(*member) && !Closed(member)) return false;
      }
      return true;
    case kKindGem: {
      const GemNestingLevel level;
      CGeomObject* cut = object;
      Matrix4 placement;
      ResolveGemInstance(cut, &placement);
      // A gem whose instance resolves to no cut has nothing to test, so it counts as closed.
      return cut == nullptr || Closed(cut);
    }
    default:
      return true;
  }
}

}  // namespace

bool VisibleMeshesClosed() {
  for (CGeomObject* object = GetObjectList(); object != nullptr; object = object->next) {
    if (IsShownOrSelected(*object) && IsLayerVisible(object->layer) != 0 && !Closed(object)) return false;
  }
  return true;
}
