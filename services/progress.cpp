/*
 * Runs the progress window of a long job. CProgress::Open builds a CProgressDlg, whose Create
 * opens the platform window and holds back posted commands for as long as the window lives. Each
 * StepIt pumps events, advances the bar, puts the percentage in the caption and, after a Cancel
 * press, asks the user. A confirmed cancel sets a flag that JobCancelled reads; Open and
 * ClearJobCancelled clear it. Close or the destructor drops the dialog, which lets go of the
 * window and then the hold.
 */
#include "services/progress.h"

#include <cstdint>

#include "platform/platform_services.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

constexpr int kCancelQuestion = 10137;  // "Are you sure to Cancel?"
constexpr int kCancelButtonText = 2;

// The bar's own step: past its upper bound it starts over from the lower one.
int BarPositionAfter(std::int64_t position, int lower, int upper) {
  // Wraps rather than clamps: with bounds 0..100, position 105 becomes 105 % 100 + 0 = 5. The
  // 64-bit difference keeps upper - lower from overflowing.
  if (upper > lower && position > upper) position = (position - lower) % (std::int64_t{upper} - lower) + lower;
  return static_cast<int>(position);
}

bool jobCancelled = false;

}  // namespace

bool JobCancelled() { return jobCancelled; }
void ClearJobCancelled() { jobCancelled = false; }

int CProgressDlg::Create() {
  window_ = Platform().ui->OpenProgressWindow(*this, GetLocalizedString(kCancelButtonText));
  // No hold is taken when the window fails, so commands keep running.
  if (!window_) return 0;
  hold_ = std::make_unique<CommandQueueHold>();
  OnInitDialog();
  return 1;
}

void CProgressDlg::OnInitDialog() {
  window_->SetRange(lowerBound, upperBound);
  position = lowerBound;
  window_->SetPosition(position);
  SetWindowText(GetResourceString(captionStringId));
}

void CProgressDlg::DestroyWindow() {
  window_.reset();
  hold_.reset();
}

void CProgressDlg::SetWindowText(const std::string& text) {
  windowText = text;
  if (window_) window_->SetCaption(text);
}

bool CProgress::Open(int n, const std::string& title, int step) {
  Close();
  jobCancelled = false;
  auto dialog = std::make_unique<CProgressDlg>();
  if (dialog->Create() == 0) return false;
  dialog->upperBound = n;
  dialog->lowerBound = 0;
  // Create already set the default 0..100 range through OnInitDialog, so the job's range must be
  // sent again.
  dialog->window_->SetRange(0, n);
  dialog->step = step;
  dialog->captionText = title;
  dialog->SetWindowText(title);
  dialog_ = std::move(dialog);
  return true;
}

bool CProgress::OpenWithStringId(int n, int stringKey, int step) { return Open(n, GetLocalizedString(stringKey), step); }

int CProgress::StepIt() {
  if (!dialog_) return 0;
  CProgressDlg& dialog = *dialog_;
  // This pump lets a Cancel press made during the last unit of work reach OnCancel.
  dialog.window_->PumpEvents();

  const std::int64_t next = std::int64_t{dialog.position} + dialog.step;
  const std::int64_t range = std::int64_t{dialog.upperBound} - dialog.lowerBound;
  // An empty range counts as done. With n 4 and step 1, the first step gives 1 * 100 / 4 = 25;
  // past the top, 150 shows as 50 and exactly 100 shows as 100.
  const std::int64_t percent = range != 0 ? (next - dialog.lowerBound) * 100 / range : 100;
  dialog.position = BarPositionAfter(next, dialog.lowerBound, dialog.upperBound);
  dialog.window_->SetPosition(dialog.position);
  const std::string caption =
      dialog.captionText + " " + std::to_string(percent == 100 ? 100 : percent % 100) + "%";
  if (caption != dialog.windowText) dialog.SetWindowText(caption);

  dialog.window_->PumpEvents();
  if (dialog.cancelPressed == 0) return 0;
  // Cleared before asking, so each press brings one question.
  dialog.cancelPressed = 0;
  jobCancelled = ShowMessageBox(GetLocalizedString(kCancelQuestion), ApplicationTitle(), kMessageYesNo) == kAnswerYes;
  return jobCancelled ? 1 : 0;
}

void CProgress::Close() { dialog_.reset(); }
