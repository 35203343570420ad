// An IGES file from anyone, as File > Import reads it. The surface fit is what an input costs, up
// to seconds when it refines a net to its full size: nets of 8 points each way bound the work of
// an input and still take the fit through its rounds.
#include "exchange/iges_import.h"
#include "exchange/surface_net_fit.h"
#include "imported_scene_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FittedNetSideLimit = 8;
  FuzzImport(&IgesImport, "input.igs", {kKindSurface}, data, size);
  return 0;
}
