/*
 * Implements the document's file handling and its list of views. New, open and save hand off to
 * the scene's design-file functions, where a nonzero result means success; SetPathName keeps path
 * and title in step, and the save path asks its questions through message boxes before calling
 * DoSave. Views are visited by walks: NextView keeps one walk across calls for the history, while
 * ForEachView runs a ScopedWalk that registers itself with the document. RemoveView shifts every
 * running walk's index and flags a vanished drawing target, so Finish never restores a canvas
 * whose view has left.
 */
#include "app/vorn_doc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "scene/design_file.h"
#include "scene/drawing_context.h"
#include "scene/viewport.h"
#include "services/file_names.h"
#include "services/resource_strings.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

// SaveQuestion replaces the first "%1" with the title.
constexpr char kSaveQuestion[] = "Save changes to %1?";

// Views that draw lend their canvas; a bare viewport has none.
CanvasView* CanvasOf(CViewport* view) { return dynamic_cast<CanvasView*>(view); }

// A regular file that is not marked read-only and that the user may write; root may write any
// file, so for root the mode alone decides.
bool IsWritableFile(const std::string& path) {
  // A missing path or a failed stat gives false, so DoFileSave falls back to asking for a name.
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

}  // namespace

// A walk of ForEachView, known to the document while it runs so that removed views adjust it.
class CVornDoc::ScopedWalk {
 public:
  // The document keeps the address of this member; copying is deleted, so that address stays valid
  // until the destructor unregisters it.
  explicit ScopedWalk(CVornDoc& owner) : document(owner), walk(owner.StartWalk()) {
    document.scopedWalks_.push_back(&walk);
  }
  // Unregisters before Finish, and runs even when visit throws, so the earlier drawing target is
  // always put back.
  ~ScopedWalk() {
    std::erase(document.scopedWalks_, &walk);
    Finish(walk);
  }
  ScopedWalk(const ScopedWalk&) = delete;
  ScopedWalk& operator=(const ScopedWalk&) = delete;

  CVornDoc& document;
  ViewWalk walk;
};

CVornDoc::CVornDoc() { ClearPathName(); }

CVornDoc::~CVornDoc() { NewScene(this); }

bool CVornDoc::OnNewDocument() {
  readLoss_ = {};
  return NewScene(this) != 0;
}

bool CVornDoc::OnOpenDocument(const std::string& path, FileHandle checked) {
  return OpenScene(this, path, &readLoss_, std::move(checked)) != 0;
}

bool CVornDoc::OnSaveDocument(const std::string& path) { return SaveScene(this, path) != 0; }

void CVornDoc::SetPathName(const std::string& path, bool addToRecentList) {
  if (path.empty()) {
    ClearPathName();
    return;
  }
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  // If absolute fails, the path is kept as given; lexically_normal only rewrites the text, e.g.
  // "/a/b/../c.lxd" becomes "/a/c.lxd" with the title "c.lxd".
  pathName_ = error ? path : full.lexically_normal().string();
  const std::string name = std::filesystem::path(pathName_).filename().string();
  // A path ending in a separator has no file name, so the whole path becomes the title.
  title_ = name.empty() ? pathName_ : name;
  NoteDesignFolder(pathName_);
  if (addToRecentList && recentFileSink_) recentFileSink_(pathName_);
}

void CVornDoc::SetModifiedFlag(bool modified) {
  // Returning early when nothing changes means the sink hears only real changes.
  if (modified_ == modified) return;
  modified_ = modified;
  if (modifiedSink_) modifiedSink_();
}

void CVornDoc::ClearPathName() {
  pathName_.clear();
  title_ = GetResourceString(kUntitledString);
}

std::string CVornDoc::SaveQuestion() const {
  std::string question = kSaveQuestion;
  question.replace(question.find("%1"), 2, title_);
  return question;
}

bool CVornDoc::SaveModified() {
  if (!IsModified()) return true;
  switch (ShowMessageBox(SaveQuestion(), ApplicationTitle(), kMessageYesNoCancel)) {
    case kAnswerYes:
      return DoFileSave();
    case kAnswerNo:
      return true;
    default:
      return false;
  }
}

bool CVornDoc::DoFileSave() {
  if (!IsWritableFile(pathName_)) return DoSave({}, true);
  // The last open left part of the file unread, so writing over it would lose that part.
  if (readLoss_.Any()) {
    switch (ShowMessageBox(DesignLossText(pathName_, readLoss_) + "\n" + SaveQuestion(), ApplicationTitle(),
                           kMessageYesNoCancel)) {
      case kAnswerYes:
        break;
      case kAnswerNo:
        return DoSave({}, true);
      default:
        return false;
    }
  }
  return DoSave(pathName_, true);
}

bool CVornDoc::DoSave(const std::string& path, bool replace) {
  std::string name = path;
  if (name.empty()) {
    // Static, so the dialog offers the filter chosen in the previous save.
    static int filterIndex = 1;
    // An untitled document suggests its title plus ".lxd".
    const std::string suggestion = pathName_.empty() ? title_ + ".lxd" : pathName_;
    std::optional<std::string> chosen = FileDialogPrompt(0, &filterIndex, DesignFileFilter(), {}, suggestion);
    if (!chosen) return false;
    name = std::move(*chosen);
  }
  if (!OnSaveDocument(name)) {
    ShowFileMessage(kCannotWriteMessage, name);
    return false;
  }
  // Without replace the file is a copy: path, title and read loss stay as they were.
  if (replace) {
    SetPathName(name);
    readLoss_ = {};
  }
  return true;
}

void CVornDoc::AddView(CViewport* view) {
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void CVornDoc::RemoveView(CViewport* view) {
  const auto found = std::find(views_.begin(), views_.end(), view);
  if (found == views_.end()) return;
  // The index is taken before the erase because the walks compare against it afterwards.
  const auto index = static_cast<std::size_t>(found - views_.begin());
  views_.erase(found);
  const CanvasView* canvas = CanvasOf(view);
  const auto adjust = [&](ViewWalk& walk) {
    // A walk at next = 3 that loses view 1 drops to 2, which is where the old view 3 now sits;
    // losing a view at or past next leaves next unchanged.
    if (index < walk.next) --walk.next;
    if (canvas != nullptr && canvas == walk.savedTarget) walk.savedTargetGone = true;
  };
  if (historyWalking_) adjust(historyWalk_);
  for (ViewWalk* walk : scopedWalks_) adjust(*walk);
}

// Remembers the current drawing target so Finish can put it back.
CVornDoc::ViewWalk CVornDoc::StartWalk() const { return ViewWalk{0, GetDrawingView(), false}; }

CViewport* CVornDoc::Step(ViewWalk& walk) const {
  // Past the end, the drawing target is left as it is; Finish restores it.
  if (walk.next >= views_.size()) return nullptr;
  CViewport* view = views_[walk.next++];
  SetDrawingView(CanvasOf(view));
  return view;
}

void CVornDoc::Finish(const ViewWalk& walk) {
  // A target whose view has gone is not brought back: drawing then has no target.
  SetDrawingView(walk.savedTargetGone ? nullptr : walk.savedTarget);
}

CViewport* CVornDoc::NextView() {
  if (!historyWalking_) {
    historyWalk_ = StartWalk();
    historyWalking_ = true;
  }
  if (CViewport* view = Step(historyWalk_)) return view;
  // The flag is cleared first, so the next call starts a fresh walk.
  historyWalking_ = false;
  Finish(historyWalk_);
  return nullptr;
}

void CVornDoc::ForEachView(const std::function<void(CViewport*)>& visit) {
  ScopedWalk scoped(*this);
  while (CViewport* view = Step(scoped.walk)) visit(view);
}

void CVornDoc::UpdateAllViews() {
  ForEachView([](CViewport* view) { view->InvalidateViewportRect(); });
}
