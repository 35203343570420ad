#pragma once

struct NcJob;
class NcPartSurface;

// Whether NcDropTool knows the tool's shape: a ball end whose offset leaves it a radius, or a
// flat end without an offset.
bool NcToolDrops(int tool, float toolRadius, float offsetRadius);

// Raises each cell of the job's grid, a height of the tool's tip, to where the tool lowered onto
// the cell's point first touches the part's surface, where that lies higher: the grid's samples
// see the part only at its points, and a wall or edge between them, or just beyond the grid's
// edge, would otherwise be cut into. Cell (row, column) lies at column x xStep, row x yStep in
// the part's coordinates. The rows are shared among threads. Throws std::bad_alloc.
void NcDropTool(NcJob& job, const NcPartSurface& part, int tool, float toolRadius, float offsetRadius);
