/*
 * Each writer opens an OutputFile on the path, writes the header, lets TriangleExportWalk pass
 * every scene triangle through its emitter, writes the ending and commits. The binary emitter
 * counts accepted facets in the shared StlBinaryFacetCount, which the writer zeroes after the
 * header and patches in at offset 80 at the end.
 */
#include "exchange/stl_writers.h"

#include "exchange/output_file.h"
#include "exchange/stl_facet_emitter.h"
#include "exchange/stl_format.h"

std::uint32_t StlBinaryFacetCount = 0;

namespace {

class AsciiEmitter final : public StlFacetEmitter {
 public:
  AsciiEmitter(const ExportStack& stack, OutputFile& out) : StlFacetEmitter(stack), out_(out) {}

 private:
  void Write(Vector3 v1, Vector3 v2, Vector3 v3) override { WriteStlAsciiFacet(out_, v1, v2, v3); }
  OutputFile& out_;
};

class BinaryEmitter final : public StlFacetEmitter {
 public:
  BinaryEmitter(const ExportStack& stack, OutputFile& out) : StlFacetEmitter(stack), out_(out) {}

 private:
  void Write(Vector3 v1, Vector3 v2, Vector3 v3) override {
    if (WriteStlBinaryFacet(out_, v1, v2, v3)) ++StlBinaryFacetCount;
  }
  OutputFile& out_;
};

}  // namespace

bool StlAsciiWriter(const CGeomObject* first, const std::string& path) {
  OutputFile out;
  if (!out.Open(path)) return false;
  ExportStack& stack = ExportStackOf(ExportFamily::kStlAscii);
  AsciiEmitter emitter(stack, out);
  WriteStlAsciiHeader(out);
  TriangleExportWalk(stack, emitter).WalkScene(first);
  WriteStlAsciiTrailer(out);
  return out.Commit();
}

bool StlBinaryWriter(const CGeomObject* first, const std::string& path) {
  OutputFile out;
  if (!out.Open(path)) return false;
  ExportStack& stack = ExportStackOf(ExportFamily::kStlBinary);
  BinaryEmitter emitter(stack, out);
  // The header first gets the count's value from before this call. That value is zeroed right
  // after and overwritten by the patch whenever no write failed, and a failed file never passes
  // Commit.
  WriteStlBinaryHeader(out, StlBinaryFacetCount);
  StlBinaryFacetCount = 0;
  TriangleExportWalk(stack, emitter).WalkScene(first);
  // A count that claims facets never written must not reach the file.
  if (!out.failed()) PatchStlBinaryCount(out, StlBinaryFacetCount);
  return out.Commit();
}
