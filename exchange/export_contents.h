#pragma once

#include "kernel/geom_object.h"

// What an export would write of a design, found before its file is made: the entities the file
// would hold, the shown or selected objects of kinds the format leaves out, and the objects of
// kinds it holds that it cannot write (too few points, or numbers the file cannot hold).
struct ExportContents {
  int entities = 0;
  // Left out by kind.
  int surfaces = 0;
  int blocks = 0;
  int meshes = 0;
  int gems = 0;
  int groups = 0;
  // Left out as unwritable.
  int unwritableCurves = 0;
  int unwritableSurfaces = 0;
};

// Counts a shown or selected object the format leaves out by its kind; axis lines and other kinds
// without a shape of their own are not counted.
inline void CountLeftOut(ExportContents& contents, int kind) {
  switch (kind) {
    case kKindSurface:
      ++contents.surfaces;
      break;
    case kKindBlock:
      ++contents.blocks;
      break;
    case kKindMesh:
      ++contents.meshes;
      break;
    case kKindGem:
      ++contents.gems;
      break;
    case kKindBoolean:
      ++contents.groups;
      break;
    default:
      break;
  }
}
