#pragma once

#include <cstdint>

#include "kernel/vector3.h"

class OutputFile;

// The STL layouts, shared by the object writers and the mesh writers.

void WriteStlAsciiHeader(OutputFile& out);
// A facet of the corners in order, with its normal first, left out when two corners are one point
// as the layout holds them (six digits in ASCII, the float in binary) or a value is not a finite
// number: true when it was written. The normal comes from the corners as given, so that a zero's
// sign in it stays what their cross product gives.
bool WriteStlAsciiFacet(OutputFile& out, Vector3 v1, Vector3 v2, Vector3 v3);
void WriteStlAsciiTrailer(OutputFile& out);

// The 80-byte header and the facet count, little-endian.
void WriteStlBinaryHeader(OutputFile& out, std::uint32_t count);
// 50 bytes: twelve little-endian floats and a zero attribute word.
bool WriteStlBinaryFacet(OutputFile& out, Vector3 v1, Vector3 v2, Vector3 v3);
// Overwrites the count of a binary file written from its start.
void PatchStlBinaryCount(OutputFile& out, std::uint32_t count);

inline constexpr long kStlBinaryCountOffset = 80;
inline constexpr int kStlBinaryFacetBytes = 50;
