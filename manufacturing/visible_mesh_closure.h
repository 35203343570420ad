#pragma once

// Whether every mesh that the volume and weight estimates measure closes around its volume
// (kernel/mesh_closure.h): the meshes among the shown and selected objects on visible layers, as
// members of Boolean groups too and as the cuts of gems. The rays of an estimate that pass through
// a hole pair the wrong crossings, so that a mesh with a hole gives a volume that means nothing
// and changes when the part is turned.
bool VisibleMeshesClosed();
