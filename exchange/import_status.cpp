#include "exchange/import_status.h"

#include <charconv>
#include <cstddef>
#include <string_view>
#include <vector>

#include "exchange/number_format.h"
#include "exchange/surface_net_fit.h"
#include "services/string_table.h"

namespace {

// Each text's plural form; the singular one follows it in the table.
constexpr int kEntitiesMessage = 10160;        // "%s entities were not imported"
constexpr int kDamagedValuesMessage = 10162;   // "%s damaged values were left out"
constexpr int kNoExtentMessage = 10164;        // "%s surfaces with no extent were not imported"
constexpr int kHolesMessage = 10210;           // "%s holes in surfaces were not imported"
constexpr int kFacetsMessage = 10166;          // "%s facets were not imported"
constexpr int kConvertedMessage = 10168;       // "Sizes are in millimetres, converted from %s"
constexpr int kUnitUnknownMessage = 10212;     // "Sizes are taken as millimetres: the file names ..."
constexpr int kSurfaceDeviationMessage = 10146;  // "Imported surfaces lie up to %s mm from ..."

// Millimetres to the thousandth, whatever the locale.
std::string Millimetres(double value) {
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  return end.ec == std::errc() ? std::string(text, end.ptr) : std::string();
}

// The text of the count, singular for one.
std::string Counted(int pluralKey, std::size_t count, std::string_view what) {
  return CountedString(pluralKey, pluralKey + 1, count, what);
}

std::string Counted(int pluralKey, std::size_t count) { return Counted(pluralKey, count, std::to_string(count)); }

// "3 INSERT", "3 INSERT and 2 SPLINE", "3 INSERT, 2 SPLINE and 5 other", and the total.
std::string EntityList(const LeftOut& leftOut, std::size_t* total) {
  std::vector<std::pair<std::string, std::size_t>> items = leftOut.entities;
  if (leftOut.otherEntities > 0) items.emplace_back("other", leftOut.otherEntities);
  std::string list;
  *total = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? " and " : ", ";
    list += std::to_string(items[i].second) + " " + items[i].first;
    *total += items[i].second;
  }
  return list;
}

}  // namespace

std::string ImportStatusText(const ImportResult& result, const std::string& path) {
  std::vector<std::string> parts;
  if (result.added == 0) parts.push_back(GetLocalizedString(kInvalidFileFormatMessage) + " " + path);
  const LeftOut& leftOut = result.leftOut;
  if (!leftOut.entities.empty() || leftOut.otherEntities > 0) {
    std::size_t total = 0;
    const std::string list = EntityList(leftOut, &total);
    parts.push_back(Counted(kEntitiesMessage, total, list));
  }
  if (leftOut.damagedValues > 0) parts.push_back(Counted(kDamagedValuesMessage, leftOut.damagedValues));
  if (leftOut.surfacesWithoutExtent > 0) parts.push_back(Counted(kNoExtentMessage, leftOut.surfacesWithoutExtent));
  if (leftOut.surfaceHoles > 0) parts.push_back(Counted(kHolesMessage, leftOut.surfaceHoles));
  if (leftOut.facets > 0) parts.push_back(Counted(kFacetsMessage, leftOut.facets));
  if (result.added > 0 && result.largestDeviation > kImportTolerance) {
    parts.push_back(FillStringArguments(GetLocalizedString(kSurfaceDeviationMessage), {Millimetres(result.largestDeviation)}));
  }
  if (result.added > 0 && !result.convertedFrom.empty()) {
    std::string from = result.convertedFrom;
    if (result.modelScale != 1) from += " at a model scale of " + GeneralText(result.modelScale);
    parts.push_back(FillStringArguments(GetLocalizedString(kConvertedMessage), {from}));
  }
  if (result.added > 0 && result.unitUnknown) parts.push_back(GetLocalizedString(kUnitUnknownMessage));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}
