/*
 * Finds the exchange format that a path's extension names. The name is the part after the last
 * '/', and its text after the last dot is compared with each known extension, with ASCII case
 * ignored.
 */
#include "exchange/exchange_formats.h"

#include <cstddef>

namespace {

bool SameLetters(std::string_view a, std::string_view lowerCase) {
  if (a.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII 'A' to 'Z' are folded, so the second text must already be lower case for a match.
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

}  // namespace

ExchangeFormat FormatNamedBy(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // With several dots the last one counts, so "part.iges.dxf" names DXF.
  const std::size_t dot = name.find_last_of('.');
  // A name that only begins with a dot (".stl") is a hidden file without an extension.
  if (dot == std::string_view::npos || dot == 0) return ExchangeFormat::kNone;
  const std::string_view extension = name.substr(dot + 1);
  if (SameLetters(extension, "dxf")) return ExchangeFormat::kDxf;
  if (SameLetters(extension, "igs") || SameLetters(extension, "iges")) return ExchangeFormat::kIges;
  if (SameLetters(extension, "stl")) return ExchangeFormat::kStl;
  if (SameLetters(extension, "lxv")) return ExchangeFormat::kViewer;
  return ExchangeFormat::kNone;
}
