#pragma once

#include <cmath>
#include <memory>

#include "grid_mesh.h"
#include "kernel/gem_object.h"
#include "scene/scene.h"
#include "scene/undo_history.h"
#include "scene/viewport.h"

// An active document of a shown grid mesh of about the given number of facets (none for 0) and
// shown gems, then one selected gem, with an empty history: a jeweller setting one stone beside
// a scan or among others.
class GemScene {
 public:
  GemScene(int facets, int shownGems) {
    view.documentHistory = &document;
    SetActiveView(&view);
    if (facets > 0) {
      const int side = static_cast<int>(std::lround(std::sqrt(facets / 2.0)));
      std::unique_ptr<CMeshObject> grid = GridMesh(side, side);
      mesh = AddObject(grid, 1);
      mesh->ObjectState = kStateShown;
    }
    for (int i = 0; i < shownGems; ++i) AddGem(i)->ObjectState = kStateShown;
    gem = AddGem(shownGems);
    document.Clear();
  }
  ~GemScene() { ResetScene(); }
  GemScene(const GemScene&) = delete;
  GemScene& operator=(const GemScene&) = delete;

  int Facets() const { return mesh != nullptr ? static_cast<int>(mesh->faceSizes.size()) : 0; }

  CUndoHistory document;
  CViewport view;
  CMeshObject* mesh = nullptr;
  CGemObject* gem = nullptr;

 private:
  static CGemObject* AddGem(int i) {
    auto made = std::make_unique<CGemObject>();
    CGemObject* added = AddObject(made, 1);
    added->placement[12] = static_cast<float>(i % 40);
    added->placement[13] = static_cast<float>(i / 40);
    return added;
  }
};
