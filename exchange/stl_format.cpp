/*
 * Each STL facet is assembled whole in a stack buffer and handed to OutputFile::Write in one call,
 * so a facet that is left out writes nothing. Corners have their negative zeros turned to zero
 * before they are checked, compared and written. The normal comes from FacetNormal on the corners
 * as given. The binary count sits at offset 80, after the header, and PatchStlBinaryCount reaches
 * it through WriteAt.
 */
#include "exchange/stl_format.h"

#include <cstring>
#include <string_view>

#include "exchange/little_endian.h"
#include "exchange/number_format.h"
#include "exchange/output_file.h"
#include "exchange/written_facet.h"

namespace {

char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* AppendTriple(char* at, std::string_view lead, Vector3 v) {
  at = Append(at, lead);
  at = FormatGeneral(at, v.x);
  *at++ = ' ';
  at = FormatGeneral(at, v.y);
  *at++ = ' ';
  at = FormatGeneral(at, v.z);
  *at++ = '\n';
  return at;
}

// Adding zero turns -0 into 0 and leaves every other value as it is.
Vector3 WithoutNegativeZero(Vector3 v) { return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}; }

unsigned char* PutVector(unsigned char* at, Vector3 v) {
  at = PutFloat(at, v.x);
  at = PutFloat(at, v.y);
  return PutFloat(at, v.z);
}

}  // namespace

void WriteStlAsciiHeader(OutputFile& out) { out.Write("solid Lumidrex\n"); }

void WriteStlAsciiTrailer(OutputFile& out) { out.Write("endsolid\n"); }

bool WriteStlAsciiFacet(OutputFile& out, Vector3 v1, Vector3 v2, Vector3 v3) {
  const Vector3 corners[3] = {WithoutNegativeZero(v1), WithoutNegativeZero(v2), WithoutNegativeZero(v3)};
  // Each corner's line, whose text is the point as the file holds it.
  char lines[3][128];
  std::string_view written[3];
  for (int k = 0; k < 3; ++k) {
    if (!IsFiniteVector(corners[k])) return false;
    written[k] = {lines[k], static_cast<std::size_t>(AppendTriple(lines[k], "            vertex ", corners[k]) - lines[k])};
  }
  // Comparing the printed lines rather than the floats drops corners that differ only past six
  // digits: 1.000001 and 1.000002 both print as "1".
  if (written[0] == written[1] || written[1] == written[2] || written[2] == written[0]) return false;
  char text[512];
  char* at = AppendTriple(text, "    facet normal ", FacetNormal(v1, v2, v3));
  at = Append(at, "        outer loop\n");
  for (const std::string_view line : written) at = Append(at, line);
  at = Append(at, "        endloop\n    endfacet\n");
  out.Write(text, static_cast<std::size_t>(at - text));
  return true;
}

void WriteStlBinaryHeader(OutputFile& out, std::uint32_t count) {
  unsigned char header[kStlBinaryCountOffset + 4];
  // Bytes 0 to 7 hold the name, byte 8 a zero and bytes 9 to 79 spaces, which fills the 80 header
  // bytes before the count.
  std::memcpy(header, "Lumidrex", 8);
  header[8] = 0;
  std::memset(header + 9, ' ', 71);
  PutU32(header + kStlBinaryCountOffset, count);
  out.Write(header, sizeof header);
}

bool WriteStlBinaryFacet(OutputFile& out, Vector3 v1, Vector3 v2, Vector3 v3) {
  // The floats are the points as written.
  const Vector3 corners[3] = {WithoutNegativeZero(v1), WithoutNegativeZero(v2), WithoutNegativeZero(v3)};
  // Finiteness is checked before equality, so no NaN reaches the comparison.
  if (!IsFiniteVector(corners[0]) || !IsFiniteVector(corners[1]) || !IsFiniteVector(corners[2])) return false;
  if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) return false;
  unsigned char bytes[kStlBinaryFacetBytes];
  unsigned char* at = PutVector(bytes, FacetNormal(v1, v2, v3));
  for (const Vector3& corner : corners) at = PutVector(at, corner);
  // The normal and three corners fill the first 48 bytes, and the last two bytes are the zero
  // attribute word.
  at[0] = at[1] = 0;
  out.Write(bytes, sizeof bytes);
  return true;
}

void PatchStlBinaryCount(OutputFile& out, std::uint32_t count) {
  unsigned char bytes[4];
  PutU32(bytes, count);
  out.WriteAt(kStlBinaryCountOffset, bytes, sizeof bytes);
}
