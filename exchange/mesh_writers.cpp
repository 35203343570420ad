/*
 * Three mesh writers share the one MeshOutputFile: the caller opens it, calls BeginFile, passes
 * each finished triangle to WriteFacet, calls EndFile and then commits the file. SelectMeshWriter
 * points the file-local current pointer at one writer, and CurrentMeshWriter hands that writer
 * out. ResetMeshWriters brings back the ASCII choice and drops any output.
 */
#include "exchange/mesh_writers.h"

#include <cstdint>

#include "exchange/dxf_face_format.h"
#include "exchange/output_file.h"
#include "exchange/stl_format.h"

OutputFile MeshOutputFile;

namespace {

class AsciiStlWriter final : public MeshWriter {
 public:
  void BeginFile() override { WriteStlAsciiHeader(MeshOutputFile); }
  void EndFile() override { WriteStlAsciiTrailer(MeshOutputFile); }
  void WriteFacet(Vector3 v1, Vector3 v2, Vector3 v3) override { WriteStlAsciiFacet(MeshOutputFile, v1, v2, v3); }
};

class BinaryStlWriter final : public MeshWriter {
 public:
  void BeginFile() override {
    // BeginFile zeroes the count before writing the header, so the header holds 0 until EndFile
    // patches in the number of facets WriteStlBinaryFacet accepted. A facet it leaves out adds
    // nothing to the count.
    count_ = 0;
    WriteStlBinaryHeader(MeshOutputFile, count_);
  }
  void EndFile() override { PatchStlBinaryCount(MeshOutputFile, count_); }
  void WriteFacet(Vector3 v1, Vector3 v2, Vector3 v3) override {
    if (WriteStlBinaryFacet(MeshOutputFile, v1, v2, v3)) ++count_;
  }
  void Reset() { count_ = 0; }

 private:
  std::uint32_t count_ = 0;
};

class DxfFaceWriter final : public MeshWriter {
 public:
  void BeginFile() override { MeshOutputFile.Write(kDxfEntitiesBegin); }
  void EndFile() override { MeshOutputFile.Write(kDxfEntitiesEnd); }
  void WriteFacet(Vector3 v1, Vector3 v2, Vector3 v3) override { WriteDxfTriangle(MeshOutputFile, 1, v1, v2, v3); }
};

AsciiStlWriter asciiStl;
BinaryStlWriter binaryStl;
DxfFaceWriter dxfFaces;
// Starts at the ASCII writer, which is the same choice ResetMeshWriters restores.
MeshWriter* current = &asciiStl;

}  // namespace

MeshWriter& StlAsciiMeshWriter = asciiStl;
MeshWriter& StlBinaryMeshWriter = binaryStl;
MeshWriter& DxfMeshWriter = dxfFaces;

void SelectMeshWriter(int format) {
  switch (format) {
    case 0:
      current = &asciiStl;
      break;
    case 1:
      current = &binaryStl;
      break;
    case 2:
      current = &dxfFaces;
      break;
    default:
      break;
  }
}

MeshWriter& CurrentMeshWriter() { return *current; }

void ResetMeshWriters() {
  current = &asciiStl;
  binaryStl.Reset();
  MeshOutputFile.Discard();
}
