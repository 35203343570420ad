#pragma once

#include <cstdio>
#include <memory>
#include <string>

// What a cancelled job leaves under the name it was writing.
enum class CancelledOutput {
  kEarlierKept,     // a file had the name before the job: it stays, the partial one is gone
  kPartialKept,     // none had: the part written so far has the name
  kNothingWritten,  // none had, and the partial file was not to be kept or could not be
};

// The rule for a cancelled job that keeps no partial file, found once the job has ended: a file
// at target is the earlier one, kept.
CancelledOutput CancelledWithoutPartial(const std::string& target);

// Writes a file without ever losing the one it replaces: everything goes to a temporary file in
// the target's folder, which takes the target's place in one rename only once every write has
// succeeded, so the target's name always holds the old file or the new one, whole. A
// ReplacingFile dropped before ReplaceTarget removes its temporary file and leaves the target as
// it was; the temporary file of a process killed meanwhile is removed by the next ReplacingFile
// of the same target.
class ReplacingFile {
 public:
  // Null when the path is empty, names something that is not a writable file, or no temporary
  // file can be made beside it.
  static std::unique_ptr<ReplacingFile> Open(const std::string& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The open temporary file, until Finish.
  std::FILE* file() const { return file_; }
  const std::string& temporaryPath() const { return temporaryPath_; }
  const std::string& targetPath() const { return target_; }

  // Flushes, syncs and closes the temporary file; false when any write, the flush, the sync or
  // the close failed.
  bool Finish();
  // Renames the finished temporary file over the target, then syncs the folder so that the new
  // name lasts through a crash.
  bool ReplaceTarget();
  // ReplaceTarget, after giving the target as it is a second name, backup (any file there
  // before is removed): a hard link, or a copy where the file system has none. The target keeps
  // its name throughout; a backup that cannot be made does not stop the replacement.
  bool ReplaceTargetKeeping(const std::string& backup);
  // Ends a cancelled job's file. The last complete output is never lost to a partial one: a file
  // that had the target's name when this one was opened stays as it was. Without one, the part
  // written so far takes the name when keepPartial (a file its reader can use), else nothing does.
  // Nothing more is written; dropping this file removes what was not kept.
  CancelledOutput EndCancelled(bool keepPartial);

 private:
  ReplacingFile(std::string target, std::string temporaryPath, std::FILE* file, int lock, bool targetExisted);

  std::string target_;
  std::string temporaryPath_;
  std::FILE* file_;
  int lock_;  // holds the temporary file locked while this lives, marking it as in use
  bool targetExisted_;
  bool replaced_ = false;
};
