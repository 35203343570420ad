#pragma once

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
