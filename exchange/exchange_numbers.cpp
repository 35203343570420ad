/*
 * Reads numbers of exchange text with std::from_chars, which ignores the locale but takes no
 * leading blanks or '+'. NumberStart skips those first, and a float out of range is turned back
 * into the infinity or zero the C library would give.
 */
#include "exchange/exchange_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// What the C library gives for a number that from_chars found out of range: an infinity when
// the exponent is positive (or there is none), a zero when it is negative.
float OutOfRange(const char* first, const char* stop) {
  const bool negative = *first == '-';
  bool tiny = false;
  for (const char* c = first; c != stop; ++c) {
    // Only the last 'e' or 'E' before stop decides, and only a '-' right after it makes the number
    // tiny: "1e-50" gives zero, "1e50" an infinity.
    if (*c == 'e' || *c == 'E') tiny = c + 1 != stop && c[1] == '-';
  }
  const float magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
  return negative ? -magnitude : magnitude;
}

}  // namespace

const char* NumberStart(std::string_view text) {
  const char* first = text.data();
  const char* const last = first + text.size();
  while (first != last && IsCSpace(*first)) ++first;
  if (first != last && *first == '+') {
    ++first;
    // "+-5" is refused here, since from_chars would otherwise read "-5" once the '+' was skipped.
    if (first != last && *first == '-') return nullptr;
  }
  return first;
}

bool ReadFloatPrefix(std::string_view text, float* value) {
  const char* const first = NumberStart(text);
  if (first == nullptr) return false;
  const char* const last = text.data() + text.size();
  float parsed = 0.0f;
  const auto [stop, error] = std::from_chars(first, last, parsed, std::chars_format::general);
  // An out-of-range number still counts as read, with stop past all of its text.
  if (error == std::errc::invalid_argument) return false;
  *value = error == std::errc::result_out_of_range ? OutOfRange(first, stop) : parsed;
  return true;
}

bool ReadWholeFloat(std::string_view text, float* value) {
  const char* const first = NumberStart(text);
  if (first == nullptr) return false;
  float parsed = 0.0f;
  const auto [stop, error] = std::from_chars(first, text.data() + text.size(), parsed, std::chars_format::general);
  if (error == std::errc::invalid_argument || !OnlyBlanksFrom(stop, text)) return false;
  if (error == std::errc::result_out_of_range) parsed = OutOfRange(first, stop);
  // Infinities and NaNs, including the infinity OutOfRange gives, are refused; a value too small
  // for a float became 0 and passes.
  if (!std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}
