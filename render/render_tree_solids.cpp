/*
 * Flattens the render tree for a matrix into nested RenderSolid values. BuildRenderSolids switches
 * to shading mode 2 and builds the tree. It then hands the root to Collect. Collect copies each
 * operation node's pending children recursively and reads each primitive's vertex chain as
 * triangles.
 */
#include "render/render_tree_solids.h"

#include "render/render_node.h"
#include "render/render_records.h"
#include "render/render_state.h"
#include "render/render_state_scope.h"
#include "render/render_tree.h"

namespace {

// A tree that no row has reached holds its children pending and its primitives' triangles
// unstarted; a surface tessellates when told its first row.
RenderSolid Collect(CRenderNode* node) {
  RenderSolid solid;
  solid.operation = node->operation;
  if (node->operation != CRenderNode::kPrimitive) {
    for (CRenderNode* child = node->pendingChildren; child != nullptr; child = child->next) {
      solid.children.push_back(Collect(child));
    }
    return solid;
  }
  node->BeginAtRow(node->firstRow);
  // Vertices are taken three at a time along the chain. A trailing one or two vertices that do not
  // complete a triangle are dropped.
  for (const PolygonVertex* v = node->Triangles(); v != nullptr && v->next != nullptr && v->next->next != nullptr;
       v = v->next->next->next) {
    const PolygonVertex* second = v->next;
    const PolygonVertex* third = second->next;
    solid.triangles.push_back({Vector3(v->x, v->y, v->z), Vector3(second->x, second->y, second->z),
                               Vector3(third->x, third->y, third->z)});
  }
  return solid;
}

}  // namespace

RenderSolid BuildRenderSolids(const Matrix4& m) {
  RenderStateScope saved;
  ShadingMode = 2;
  RenderTreeGuard tree(BuildRenderTree(m, 0));
  if (tree.get() == nullptr) return RenderSolid{CRenderNode::kUnion, {}, {}};
  return Collect(tree.get());
}
