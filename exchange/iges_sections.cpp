/*
 * Parses the parts of an IGES file's start sections that the reader needs. It reads reals that may
 * carry a "D" exponent, and it finds the unit and model scale by walking the global section one
 * parameter at a time. It also decides from the entity type and status digits whether a directory
 * entry holds geometry of its own. GlobalParameters takes up each delimiter as the section
 * declares it, so parameters after the first two are split by the file's own characters.
 */
#include "exchange/iges_sections.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "exchange/exchange_numbers.h"
#include "kernel/int_pow.h"

namespace {

struct Unit {
  int flag;
  std::string_view name;       // as parameter 15 gives it
  std::string_view otherName;  // another name in use, or empty
  double millimetres;
  const char* plural;
};

// Flag 3 has no row, so a file that gives 3 falls through to the lookup by name.
constexpr std::array<Unit, 10> kUnits = {{
    {1, "IN", "INCH", 25.4, "inches"},
    {2, "MM", "", 1, "millimetres"},
    {4, "FT", "", 304.8, "feet"},
    {5, "MI", "", 1609344, "miles"},
    {6, "M", "", 1000, "metres"},
    {7, "KM", "", 1000000, "kilometres"},
    {8, "MIL", "", 0.0254, "mils"},
    {9, "UM", "", 0.001, "micrometres"},
    {10, "CM", "", 10, "centimetres"},
    {11, "UIN", "", 0.0000254, "microinches"},
}};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsCSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only a is folded from lowercase, so upperCase must be given in capitals; an empty upperCase
// never matches, which keeps an empty otherName from matching an empty name.
bool SameLetters(std::string_view a, std::string_view upperCase) {
  if (upperCase.empty() || a.size() != upperCase.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    if (c != upperCase[i]) return false;
  }
  return true;
}

// The parameters of the global section in turn. The first two are the delimiters the section
// itself uses, each a string of one character or empty for the default. A string is written "nH"
// and its n characters, which may hold the delimiters.
class GlobalParameters {
 public:
  explicit GlobalParameters(std::string_view text) : text_(text) {}

  // The next parameter, a string without its "nH"; false after the record delimiter.
  bool Next(std::string_view* parameter) {
    if (ended_ || at_ >= text_.size()) return false;
    ++count_;
    std::size_t start = at_;
    while (start < text_.size() && text_[start] == ' ') ++start;
    std::size_t digits = start;
    while (digits < text_.size() && text_[digits] >= '0' && text_[digits] <= '9') ++digits;
    // A run of digits followed by H or h opens a string; digits followed by anything else are an
    // ordinary number, read later as trimmed text.
    const bool string = digits > start && digits < text_.size() && (text_[digits] == 'H' || text_[digits] == 'h');
    std::size_t end = at_;
    if (string) {
      std::size_t length = 0;
      ReadWholeInt(text_.substr(start, digits - start), &length);
      const std::size_t first = digits + 1;
      *parameter = text_.substr(first, std::min(length, text_.size() - first));
      end = first + parameter->size();
      // For "1H,,1H;," the first call sets delimiter_ to ',' and the second sets recordEnd_ to
      // ';'. The scan that follows already splits by them; an empty parameter keeps the defaults.
      if (count_ <= 2 && parameter->size() == 1) (count_ == 1 ? delimiter_ : recordEnd_) = parameter->front();
    }
    while (end < text_.size() && text_[end] != delimiter_ && text_[end] != recordEnd_) ++end;
    if (!string) *parameter = Trimmed(text_.substr(at_, end - at_));
    // After the record delimiter or the end of the text, every later call returns false.
    ended_ = end >= text_.size() || text_[end] == recordEnd_;
    at_ = end + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  char delimiter_ = ',';
  char recordEnd_ = ';';
  int count_ = 0;
  bool ended_ = false;
};

}  // namespace

bool ReadIgesReal(std::string_view text, double* value) {
  const char* first = NumberStart(text);
  if (first == nullptr) return false;
  const char* const last = text.data() + text.size();
  double mantissa = 0;
  const std::from_chars_result read = std::from_chars(first, last, mantissa, std::chars_format::general);
  if (read.ec == std::errc::invalid_argument) return false;
  // Here a number too large for a double becomes HUGE_VAL, so the caller can drop it as not
  // finite.
  if (read.ec == std::errc::result_out_of_range) mantissa = HUGE_VAL;
  double number = mantissa;
  // from_chars stops at a D, so "1.5D3" reads 1.5 and then the exponent 3, giving 1500.
  if (read.ptr != last && (*read.ptr == 'D' || *read.ptr == 'd')) {
    const char* exponentStart = NumberStart({read.ptr + 1, static_cast<std::size_t>(last - read.ptr - 1)});
    int exponent = 0;
    if (exponentStart == nullptr || std::from_chars(exponentStart, last, exponent).ec != std::errc()) return false;
    number *= IntPow(10, exponent);
  }
  *value = number;
  return true;
}

IgesUnits ReadIgesUnits(std::string_view globalText) {
  constexpr int kScaleParameter = 13;
  constexpr int kFlagParameter = 14;
  constexpr int kNameParameter = 15;
  GlobalParameters parameters(globalText);
  std::string_view parameter;
  double scale = 1;
  int flag = 0;
  std::string_view name;
  int number = 1;
  // When Next fails at parameter k, number stays k; after all 15 it is 16.
  for (; number <= kNameParameter && parameters.Next(&parameter); ++number) {
    if (number == kScaleParameter && !ReadIgesReal(parameter, &scale)) scale = 1;
    if (number == kFlagParameter) ReadWholeInt(parameter, &flag);
    if (number == kNameParameter) name = Trimmed(parameter);
  }
  IgesUnits units;
  if (std::isfinite(scale) && scale > 0) units.modelScale = scale;
  // The flag decides where it names a unit; the name is all a writer's own flag leaves.
  const auto byFlag = std::find_if(kUnits.begin(), kUnits.end(), [&](const Unit& u) { return u.flag == flag; });
  const auto byName = std::find_if(kUnits.begin(), kUnits.end(), [&](const Unit& u) {
    return SameLetters(name, u.name) || SameLetters(name, u.otherName);
  });
  const Unit* unit = byFlag != kUnits.end() ? &*byFlag : byName != kUnits.end() ? &*byName : nullptr;
  // This is set only when parameter 14 was read: a section that ends after parameter 13 leaves
  // number at 14, so it is not marked unknown.
  units.unknown = unit == nullptr && number > kFlagParameter;
  // Flag 1 with a scale of 2 gives 25.4 / 2 = 12.7; an unknown unit at scale 1 gives 1 and no
  // name.
  units.toMillimetres = (unit != nullptr ? unit->millimetres : 1) / units.modelScale;
  if (units.toMillimetres != 1) units.name = unit != nullptr ? unit->plural : "millimetres";
  return units;
}

bool IgesEntityHoldsGeometry(long type, long status) {
  // A status of 00010000 reads as 10000, which gives subordinate 1 and use 0. For type 126, which
  // takes the path below, that makes the result false.
  const long subordinate = status / 10000 % 100;
  const long use = status / 100 % 100;
  constexpr long kGeometryUse = 0;
  constexpr long kAnnotationUse = 1;
  switch (type) {
    case 108: case 114: case 118: case 120: case 122: case 140:  // surfaces
    case 190: case 192: case 194: case 196: case 198:
      return use == kGeometryUse;
    case 124: case 128: case 143: case 144: case 186:
      return false;
    default:
      break;
  }
  // Definitions, properties and associativities; the topology of B-rep solids; macros and types
  // of their own.
  if (type < 100 || type >= 500 || (type >= 300 && type != 408 && type != 430)) return false;
  const bool standsAlone = subordinate == 0 || subordinate == 2;
  return standsAlone && (use == kGeometryUse || use == kAnnotationUse);
}
