#pragma once

class CMeshObject;

// Whether the mesh closes around a volume: every edge of its usable faces is shared by an even
// number of faces, two for a plain closed surface. An edge's ends are taken by where they lie,
// points closer than 0.0001 on every axis (VectorsEqual) being one, as the readers weld them: so
// copies of a point at a seam, or a pole repeated with rounding, are one point. An edge of one
// face only borders a hole. Edges whose ends are one point are no edges; a mesh without faces is
// closed.
bool MeshIsClosed(const CMeshObject& mesh);
