/*
 * Runs the one-side STL menu commands. The 3-axis and rotary ones show a resolution dialog and a
 * save prompt, then sample the visible design; the support one slices to a temporary file and
 * converts that to a mesh. Each dialog's last accepted values and each prompt's chosen filter live
 * in file-level state until ResetOneSideStlCommands restores the defaults.
 */
#include "manufacturing/one_side_stl_commands.h"

#include <cstdio>
#include <optional>
#include <string>

#include "manufacturing/one_side_stl.h"
#include "manufacturing/slc_to_mesh.h"
#include "manufacturing/slicer.h"
#include "platform/program_folder.h"
#include "services/file_names.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

struct OneSideCommand {
  COneSideStlDlg dialog;
  int filterIndex = 1;
};

OneSideCommand threeAxis;
OneSideCommand rotary;
int supportFilterIndex = 1;

constexpr char kSupportTitle[] = "STL Output for building support";

void RunOneSide(OneSideCommand& command, int mode) {
  // Works on a copy, stored back only after OK, so a cancelled dialog leaves the remembered values
  // as they were.
  COneSideStlDlg dialog = command.dialog;
  dialog.mode = mode;
  if (RunModalDialog(dialog) != kAnswerOk) return;
  command.dialog = dialog;
  const std::optional<std::string> chosen =
      FileDialogPrompt(0, &command.filterIndex, kStlFilter, GetLocalizedString(dialog.CaptionString()), {});
  if (!chosen) return;
  const std::string path = AddExtensionIfMissing(*chosen, "stl");
  // Filter 2 picks binary STL, format 1; any other picks ASCII.
  const int format = command.filterIndex == 2 ? 1 : 0;
  WaitCursor wait;
  // In 3-axis mode first is the X resolution and second the Y; in rotary mode second is the Y
  // resolution and first the angle in degrees.
  if (mode == 0) {
    WriteNcSlices3Axis(path, dialog.first, dialog.second, format);
  } else {
    WriteNcSlicesRotary(path, dialog.second, dialog.first, format);
  }
}

}  // namespace

void COneSideStlDlg::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kFirstEdit, first);
  DDV_MinMaxFloat(dx, first, 0.001f, 1000.0f);
  DDX_Text(dx, kSecondEdit, second);
  DDV_MinMaxFloat(dx, second, 0.01f, 100.0f);
}

void OnStlFor3AxisNc() { RunOneSide(threeAxis, 0); }

void OnStlForRotaryNc() { RunOneSide(rotary, 1); }

void OnStlForSupport() {
  const std::optional<std::string> chosen = FileDialogPrompt(0, &supportFilterIndex, kStlFilter, kSupportTitle, {});
  if (!chosen) return;
  WaitCursor wait;
  const std::string& folder = GetExchangeFolder();
  // Without an exchange folder the command ends silently after the prompt.
  if (folder.empty()) return;
  const std::string slices = folder + "temp.slc";
  const OutputEnd sliced = WriteSlices(slices, 0, 0.1f, 0.05f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 1);
  const std::string path = AddExtensionIfMissing(CutShortExtension(*chosen), "stl");
  // Converts only a complete slice file; the temporary file is removed afterwards either way.
  if (sliced == OutputEnd::kComplete) ConvertSlcToMesh(slices, path, supportFilterIndex == 2 ? 1 : 0, 0, 1);
  std::remove(slices.c_str());
  // The slices were only a step: what a cancel there left concerns the user's file.
  if (sliced == OutputEnd::kCancelled) ReportCancelledOutput(path, CancelledWithoutPartial(path), {});
}

void ResetOneSideStlCommands() {
  threeAxis = OneSideCommand();
  rotary = OneSideCommand();
  supportFilterIndex = 1;
}
