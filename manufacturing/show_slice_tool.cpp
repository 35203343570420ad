/*
 * Loads an SLC slice file chosen by the user, checks each layer record once and keeps the file
 * offset of every whole one in index_. It then draws a single layer or sweeps through all of them
 * in the active view. LoadSliceFile must run before drawing, because it resets the reader, the
 * index, the unit factor and the scroll state that DrawLayer and OnHScroll rely on. Scrolling sets
 * scrollPosition_ and current_, and DrawFeedback always draws current_.
 */
#include "manufacturing/show_slice_tool.h"

#include <algorithm>
#include <optional>

#include "manufacturing/slice_file_path.h"
#include "scene/drawing_context.h"
#include "scene/scene.h"
#include "scene/scene_views.h"
#include "scene/tool_framework.h"
#include "scene/viewport.h"
#include "services/file_names.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

constexpr int kShowSlicesString = 32300;  // "Show Slices"
constexpr ColorRef kSweepColor = 0xFF0000;
constexpr ColorRef kSweptColor = 0xAAAAAA;
constexpr char kSliceFilter[] = "Slices Files (*.slc)|*.slc|All Files (*.*)|*.*|";

// Inch files are scaled to millimetres, so a point at x = 2.0 in an inch file is drawn at 50.8.
float UnitFactor(const std::string& header) { return SlcHeaderSaysInches(header) ? 25.4f : 1.0f; }

}  // namespace

CShowSliceToolDlg::CShowSliceToolDlg() {
  LoadSliceFile();
  OpenWindow();
}

CShowSliceToolDlg::~CShowSliceToolDlg() {
  onChanged = nullptr;
  CloseFile();
}

void CShowSliceToolDlg::CloseFile() {
  if (!file_) return;
  // Without an active viewport (the program's reset) there is nothing to redraw.
  if (GetActiveView() != nullptr) RedrawAllViews();
  // The reader keeps the raw FILE* of file_, so it is dropped before the stream closes.
  reader_.reset();
  file_.reset();
  index_.clear();
}

std::string CShowSliceToolDlg::LayerTitle() const {
  // With scrollPosition_ 0 and 12 layers this appends " [ 1 / 12 ]".
  return baseTitle_ + " [ " + std::to_string(scrollPosition_ + 1) + " / " + std::to_string(layers()) + " ]";
}

void CShowSliceToolDlg::ShowChanged() {
  if (onChanged) onChanged();
}

void CShowSliceToolDlg::LoadSliceFile() {
  const std::string& path = GetSliceFilePath();
  baseTitle_ = GetLocalizedString(kShowSlicesString) + " : " + path;
  title_ = baseTitle_;
  // Closing first empties index_, so a failed open leaves no layers from the previous file.
  CloseFile();
  current_ = 0;
  scrollPosition_ = 0;
  unitFactor_ = 1.0f;
  // An empty path opens nothing, never ".slc" in the current folder.
  if (!path.empty()) {
    const std::string name = AddExtensionIfMissing(path, "slc");
    file_.reset(std::fopen(name.c_str(), "rb"));
    if (!file_) {
      ShowFileStatus(kCannotOpenMessage, name);
    } else {
      reader_ = std::make_unique<SlcReader>(file_.get());
      std::string header;
      const bool headerWhole = reader_->ReadHeaderText(&header);
      // A header shorter than four characters compares unequal and is rejected too.
      if (header.compare(0, 4, "-SLC") != 0) {
        reader_.reset();
        file_.reset();
        ShowFileStatus(kInvalidFileFormatMessage, name);
      } else {
        // The unit factor is set only for an accepted header; every other path keeps 1.0.
        unitFactor_ = UnitFactor(header);
        float thickness = 0.0f;
        // The sampling table must be passed to reach the first layer record.
        bool damaged = !headerWhole || !reader_->ReadSamplingTable(&thickness);
        while (!damaged) {
          // The offset is taken before the read, so index_ holds each record's start for
          // DrawLayer's Seek.
          const long at = reader_->Position();
          const SlcReader::Record record = reader_->ReadLayer(nullptr);
          if (record == SlcReader::Record::kTerminator) break;
          if (record == SlcReader::Record::kBroken) damaged = true;
          // A broken record is not indexed, and damaged ends the loop after it.
          if (record == SlcReader::Record::kLayer) index_.push_back(at);
        }
        // A cut or damaged file shows its whole layers and says why there are not more.
        if (damaged) ShowFileStatus(kInvalidFileFormatMessage, name);
        if (layers() > 0) title_ = LayerTitle();
      }
    }
  }
  ShowChanged();
}

void CShowSliceToolDlg::OnHScroll(int code, int thumb) {
  int position = scrollPosition_;
  switch (code) {
    case kLineLeft:
      position -= 1;
      break;
    case kLineRight:
      position += 1;
      break;
    case kPageLeft:
      position -= 10;
      break;
    case kPageRight:
      position += 10;
      break;
    case kThumbPosition:
    case kThumbTrack:
      position = thumb;
      break;
    default:
      break;
  }
  // A page step from position 3 gives -7, which is clamped to ScrollMin().
  position = std::clamp(position, ScrollMin(), ScrollMax());
  if (position == scrollPosition_) return;
  scrollPosition_ = position;
  title_ = LayerTitle();
  ShowChanged();
  RedrawAllViews();
  // current_ changes only between the two redraws, so the first still sees the previous layer and
  // the second the new one.
  current_ = position;
  RedrawAllViews();
}

void CShowSliceToolDlg::PressButton(int id) {
  ToolCallGuard guard(this);
  if (id == kOpenButton) {
    int filterIndex = 1;
    const std::optional<std::string> name =
        FileDialogPrompt(1, &filterIndex, kSliceFilter, "", GetSliceFilePath());
    // A cancelled prompt keeps the file that is already loaded.
    if (!name) return;
    SetSliceFilePath(*name);
    LoadSliceFile();
    RedrawAllViews();
  } else if (id == kDrawAllButton) {
    DrawAllLayers();
  }
}

void CShowSliceToolDlg::DrawLayer(int layer) {
  // Bounds are checked before index_ is used, and a failed Seek draws nothing.
  if (!file_ || layer < 0 || layer >= layers() || !reader_->Seek(index_[static_cast<std::size_t>(layer)])) return;
  SlcLayer read;
  // The record is read again on each draw, because only offsets are kept.
  if (reader_->ReadLayer(&read) != SlcReader::Record::kLayer) return;
  const float f = unitFactor_;
  for (const std::vector<SlcPoint>& boundary : read.boundaries) {
    if (boundary.empty()) continue;
    BeginPolyline(kPolylineOpen);
    for (const SlcPoint& p : boundary) AddPolylineVertex({p.x * f, p.y * f, read.z * f});
    // Repeating the first vertex closes the open polyline, so n points give n + 1 vertices.
    AddPolylineVertex({boundary[0].x * f, boundary[0].y * f, read.z * f});
    EndPolyline();
  }
}

void CShowSliceToolDlg::DrawFeedback(int) { DrawLayer(current_); }

void CShowSliceToolDlg::DrawAllLayers() {
  CViewport* view = GetActiveView();
  if (!file_ || view == nullptr) return;
  ApplyActiveViewProjection();
  CanvasView* previous = SetDrawingView(view->WindowImageView());
  const ColorRef previousColor = SetDrawColor(kSweepColor);
  // Each layer is drawn in both colours and presented at once, so the sweep shows layer by layer.
  for (int layer = 0; layer < layers(); ++layer) {
    SetDrawColor(kSweepColor);
    DrawLayer(layer);
    SetDrawColor(kSweptColor);
    DrawLayer(layer);
    view->PresentWindowImageNow();
  }
  // Colour and view are restored in the reverse order they were set.
  SetDrawColor(previousColor);
  SetDrawingView(previous);
}

void OnShowSlices() {
  // Without an active view no tool is made.
  if (GetActiveView() == nullptr) return;
  new CShowSliceToolDlg();
  RefreshAllViews(1);
}
