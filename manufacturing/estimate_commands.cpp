/*
 * Runs the volume, weight and centre-of-gravity commands and builds the text they show. Weight
 * runs a dialog whose gravity text and resolution are kept between OKs in a file-level copy, which
 * ResetEstimateCommands returns to its defaults. The gravity text is matched against the alloy
 * items, and otherwise read for its leading number. Volume and weight go through VolumeToShow,
 * which refuses open meshes before computing.
 */
#include "manufacturing/estimate_commands.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "exchange/number_format.h"
#include "manufacturing/visible_mesh_closure.h"
#include "manufacturing/volume_estimate.h"
#include "scene/tool_framework.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

// "The mesh is not closed: the volume is not meaningful"
constexpr int kOpenMeshMessage = 10169;

// Edited only through a copy and written back on OK, so Cancel keeps the last accepted values.
CVolumeMassDlg keptDialog;

// The volume of the visible design for the command, which shows it when it is positive; 0, with
// the message that says why, when a mesh of the design is not closed and so has no volume.
float VolumeToShow(float resolution, int weightFlag) {
  if (!VisibleMeshesClosed()) {
    ShowMessageBox(GetLocalizedString(kOpenMeshMessage), kEstimateCaption);
    return 0.0f;
  }
  const WaitCursor wait;
  return ComputeVolume(resolution, weightFlag);
}

}  // namespace

std::string SpecificGravityItem(const SpecificGravity& entry) {
  return FixedText(entry.value, 6, 3) + "  [" + GetLocalizedString(entry.labelKey) + "]";
}

double LeadingNumber(const std::string& text) {
  // Made once, so that a user locale with a decimal comma cannot change how "8.5" reads.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  const double value = strtod_l(text.c_str(), nullptr, cLocale);
  // strtod_l gives infinity or NaN for texts such as "inf" or an overflowing number; both become
  // 0.
  return std::isfinite(value) ? value : 0.0;
}

double SpecificGravityOf(const std::string& text) {
  // An exact match against each formatted item, so an item picked from the list returns the
  // table's full value, 18.1800698 rather than the 18.180 it shows.
  for (const SpecificGravity& entry : SpecificGravityTable) {
    if (text == SpecificGravityItem(entry)) return entry.value;
  }
  return LeadingNumber(text);
}

std::string FormatVolumeMessage(float volume) {
  return GetLocalizedString(10132) + " = " + GeneralText(volume) + " cubic mm";
}

std::string FormatWeightMessage(float volume, const std::string& gravityText) {
  // Volume in mm3 times specific gravity, divided by 1000 mm3 per cm3: 2000 mm3 at 19.3 gives 38.6
  // grams.
  const double grams = SpecificGravityOf(gravityText) * volume * 0.001;
  // From 1000 g up the figure switches to kilograms: 60000 mm3 at 19.3 is 1158 g, shown as 1.158
  // kilograms.
  const bool kilograms = grams >= 1000.0;
  return GetLocalizedString(10133) + " = " + GeneralText(kilograms ? grams * 0.001 : grams) +
         (kilograms ? " kilograms" : " grams");
}

std::string FormatCentreMessage(Vector3 centre) {
  return GetLocalizedString(10136) + "\n\n    X = " + FixedText(static_cast<double>(centre.x), 8, 2) +
         "\n    Y = " + FixedText(static_cast<double>(centre.y), 8, 2) +
         "\n    Z = " + FixedText(static_cast<double>(centre.z), 8, 2);
}

void CVolumeMassDlg::OnInitDialog() {
  gravityText = Items().front();
  CDataDialog::OnInitDialog();
}

std::array<std::string, SpecificGravityTable.size()> CVolumeMassDlg::Items() {
  std::array<std::string, SpecificGravityTable.size()> items;
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = SpecificGravityItem(SpecificGravityTable[i]);
  return items;
}

void CVolumeMassDlg::DoDataExchange(DataExchange& dx) { DDX_Text(dx, kGravityEdit, gravityText); }

void OnVolume() {
  ResetToPickTool();
  const float volume = VolumeToShow(kEstimateResolution, 0);
  // A volume of 0 or less shows no figure; for an open mesh, VolumeToShow has already said why.
  if (volume > 0.0f) ShowMessageBox(FormatVolumeMessage(volume), kEstimateCaption);
}

void OnWeight() {
  CVolumeMassDlg dialog = keptDialog;
  if (RunModalDialog(dialog) != kAnswerOk) return;
  keptDialog = dialog;
  ResetToPickTool();
  // Weight computes with flag 1 at the resolution kept from the dialog, where Volume uses flag 0
  // and the fixed kEstimateResolution.
  const float volume = VolumeToShow(keptDialog.resolution, 1);
  if (volume > 0.0f) ShowMessageBox(FormatWeightMessage(volume, keptDialog.gravityText), kEstimateCaption);
}

void OnCenterOfGravity() {
  // Makes no closed-mesh check, unlike volume and weight.
  ShowMessageBox(FormatCentreMessage(ComputeCentreOfGravity(kEstimateResolution)), kEstimateCaption);
}

void ResetEstimateCommands() { keptDialog = CVolumeMassDlg(); }
