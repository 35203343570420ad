#include "manufacturing/slice_layers_held.h"

#include <cstdio>

#include "services/string_table.h"

namespace {

constexpr int kLayersUpToString = 10173;    // "the layers up to %s = %s %s"
constexpr int kLayersDownToString = 10174;  // "the layers down to %s = %s %s"
constexpr int kNoLayersString = 10175;      // "no layers"

}  // namespace

std::string SliceLayersHeld(bool anyLayer, float top, bool inches, int mapping) {
  if (!anyLayer) return GetLocalizedString(kNoLayersString);
  // The mappings that turn the slicing height into another axis turn it into its negative.
  const char* axis = mapping == 1 ? "x" : mapping == 2 ? "y" : "z";
  const float value = mapping == 1 || mapping == 2 ? -top : top;
  char number[64];
  std::snprintf(number, sizeof number, inches ? "%.3f" : "%.2f", static_cast<double>(value));
  return FillStringArguments(GetLocalizedString(mapping == 1 || mapping == 2 ? kLayersDownToString : kLayersUpToString),
                             {axis, number, inches ? "inch" : "mm"});
}
