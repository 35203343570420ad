/*
 * Turns the button that ends the unit conversion dialog into an object scale factor, and turns a
 * scale back into the millimetre length of one program unit. Scales are matched within a relative
 * tolerance, so values read back from six-digit text still match.
 */
#include "manufacturing/unit_conversion_dialog.h"

#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kMillimetresPerCentimetre = 10.0;
// Six significant digits of text keep a scale within this of its value.
constexpr double kTextPrecision = 1e-5;

// The tolerance is relative: for 1/25.4, about 0.03937, any scale within about 3.9e-7 of it
// matches.
bool NearScale(float scale, double wanted) { return std::fabs(scale - wanted) <= kTextPrecision * wanted; }

}  // namespace

CUnitConversionDlg UnitConversionDialog;

bool AskUnitConversion(float* scale) {
  switch (RunModalDialog(UnitConversionDialog)) {
    case CUnitConversionDlg::kOne:
      *scale = 1.0f;
      return true;
    case CUnitConversionDlg::kCentimetresToMillimetres:
      *scale = 10.0f;
      return true;
    case CUnitConversionDlg::kMillimetresToCentimetres:
      *scale = 0.1f;
      return true;
    case CUnitConversionDlg::kInchesToMillimetres:
      *scale = 25.4f;
      return true;
    case CUnitConversionDlg::kMillimetresToInches:
      *scale = static_cast<float>(1.0 / kMillimetresPerInch);
      return true;
    case CUnitConversionDlg::kInchesToCentimetres:
      *scale = 2.54f;
      return true;
    case CUnitConversionDlg::kCentimetresToInches:
      *scale = static_cast<float>(1.0 / kCentimetresPerInch);
      return true;
    default:
      return false;
  }
}

double ProgramUnitMillimetres(float scale) {
  // Both inch scales mean the program is in inches, so one unit is 25.4 mm; the scales 10 and 25.4
  // fall through to 1.
  if (NearScale(scale, 1.0 / kMillimetresPerInch) || NearScale(scale, 1.0 / kCentimetresPerInch)) {
    return kMillimetresPerInch;
  }
  if (NearScale(scale, 0.1) || NearScale(scale, kCentimetresPerInch)) return kMillimetresPerCentimetre;
  return 1.0;
}
