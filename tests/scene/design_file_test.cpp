/*
 * Tests that opening, inserting and saving design files change the scene's object list, undo
 * history and headless platform messages as expected. Inputs are built with the record builders
 * and written to a per-test TempDir, pipe or FIFO; saved files are compared byte for byte with
 * hand-built designs. UnwritableObject makes a save fail partway through its object stream.
 * SaveStoppedAt runs a save in a traced child and stops it at a chosen system call, either by
 * killing it or by making that call fail. DesignFileTest supplies the scene fixture, the temporary
 * folder and an axis-line helper.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/axis_line_object.h"
#include "kernel/block_object.h"
#include "kernel/boolean_object.h"
#include "kernel/mesh_object.h"
#include "kernel/surface_object.h"
#include "kernel/object_kind_registry.h"
#include "kernel/object_stream.h"
#include "platform/file_handle.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "record_fixture.h"
#include "scene/design_file.h"
#include "scene_fixture.h"
#include "pipe_writer.h"
#include "scratch_file.h"
#include "temp_dir.h"

namespace {

// Keeps only the texts of the headless platform's messages, in the order they came, so a test can
// compare all of them against one vector.
std::vector<std::string> MessageTexts() {
  std::vector<std::string> texts;
  for (const auto& message : Headless().messages) texts.push_back(message.text);
  return texts;
}

// Follows next links from the list head, so the result is in list order; tests check ids and the
// tail link against this order.
std::vector<CGeomObject*> SceneObjects() {
  std::vector<CGeomObject*> objects;
  for (CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) objects.push_back(o);
  return objects;
}

// An object whose record cannot be written: it fails the stream, as a full disk would.
constexpr std::int32_t kUnwritableKind = 78;
// Its Write puts no bytes out and only marks the object stream failed, so any save that includes
// it sees a stream error partway through.
class UnwritableObject : public CGeomObject {
 public:
  int GetKind() const override { return kUnwritableKind; }
  void Write() override { MarkObjectStreamFailed(); }
};

// How a save in a traced child went when it was stopped at its n-th system call: killed there, or
// with that call failing (it is skipped and returns EIO).
enum class SaveStop { kKill, kFail };
// Set by SaveStoppedAt. When stopped is false, the save finished before reaching the requested
// call, which tells the stop loop that every call has been covered.
struct StoppedSave {
  bool stopped = false;       // the save made that many calls
  std::optional<int> result;  // what SaveScene returned, when the child got that far
};

// Forks a child that is traced and runs SaveScene. The parent steps it from one system-call stop
// to the next and counts only entries. At entry number call it kills the child, or skips the call
// and gives it -EIO as its return value. For example, with call 3 the first two entries pass and
// the third is stopped.
StoppedSave SaveStoppedAt(CUndoHistory* document, const std::string& path, int call, SaveStop stop) {
  constexpr int kExitBase = 10;  // the child's exit code is this plus SaveScene's result
  const pid_t child = fork();
  if (child == 0) {
    // What the sanitizers say of a failed call of their own is no finding here.
    const int quiet = open("/dev/null", O_WRONLY);
    // Sends the child's stderr to /dev/null so messages about the injected failure do not show in
    // the test output.
    dup2(quiet, STDERR_FILENO);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    // Stops the child before the save begins, so the parent's first waitpid returns here and the
    // options are set before the save makes any call.
    raise(SIGSTOP);
    _exit(kExitBase + SaveScene(document, path));
  }
  int status = 0;
  waitpid(child, &status, 0);
  // TRACESYSGOOD adds 0x80 to the SIGTRAP of system-call stops so they can be told from real
  // signals; EXITKILL kills the child if the tracer exits.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  StoppedSave save;
  int entries = 0;
  bool inCall = false;
  int signal = 0;
  for (;;) {
    // Resumes the child up to its next system-call entry or exit, passing on any signal held from
    // the previous stop.
    ptrace(PTRACE_SYSCALL, child, nullptr, signal);
    waitpid(child, &status, 0);
    // The child exited or died before reaching the requested call, so save.stopped stays false.
    if (!WIFSTOPPED(status)) break;
    signal = 0;
    // A signal stop is not a call boundary; its signal is given back on the next resume so the
    // child still receives it.
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // passed on
      continue;
    }
    // Entry and exit stops alternate, so toggling inCall tells them apart. The loop goes on after
    // each exit and after each entry before the requested one.
    inCall = !inCall;
    if (!inCall || ++entries < call) continue;
    save.stopped = true;
    if (stop == SaveStop::kKill) {
      // Killed at the entry, the call never runs, and the result stays empty.
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return save;
    }
    user_regs_struct registers;
    ptrace(PTRACE_GETREGS, child, nullptr, &registers);
    // On x86-64 Linux, setting orig_rax to -1 at entry makes the kernel run no call; the code
    // relies on the x86-64 register layout.
    registers.orig_rax = static_cast<unsigned long long>(-1);  // no such call: skipped
    ptrace(PTRACE_SETREGS, child, nullptr, &registers);
    // Runs the child to the exit stop of the skipped call, then puts -EIO in rax, so the C library
    // reports a failure with errno EIO.
    ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    waitpid(child, &status, 0);
    ptrace(PTRACE_GETREGS, child, nullptr, &registers);
    registers.rax = static_cast<unsigned long long>(-EIO);
    ptrace(PTRACE_SETREGS, child, nullptr, &registers);
    // Once detached, the child finishes the save untraced, and its exit code carries the result.
    ptrace(PTRACE_DETACH, child, nullptr, nullptr);
    waitpid(child, &status, 0);
    break;
  }
  // Undoes the offset, so exit code 11 gives 1. A child killed by a signal gives -1, and only 0 or
  // 1 is taken as a SaveScene result.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) - kExitBase : -1;
  if (code == 0 || code == 1) save.result = code;
  return save;
}

class DesignFileTest : public SceneTest {
 protected:
  // Puts the origin in orientation[12 + axis]; for example, axis 2 with origin 4 lands in
  // orientation[14], which the open test checks after a round trip.
  CAxisLineObject* AddAxisLine(int axis, float origin) {
    auto line = std::make_unique<CAxisLineObject>();
    line->axisIndex = axis;
    line->orientation[12 + axis] = origin;
    return AddObject(line, 1);
  }

  TempDir dir;
};

// Two objects in the scene beforehand show that opening drops them: ids start again at 0, and the
// id counter ends one past the last id.
TEST_F(DesignFileTest, OpenReplacesTheSceneAndNumbersTheObjects) {
  AddAxisLine(0, 1);
  AddAxisLine(1, 2);
  const std::string path = dir.Write("ring.lxd", DesignFile({CurveRecord(), AxisLineRecord(2, 4)}));
  ASSERT_EQ(OpenScene(&document, path), 1);
  const auto objects = SceneObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetKind(), kKindCurve);
  EXPECT_EQ(objects[1]->orientation[14], 4);
  EXPECT_EQ(objects[0]->id, 0);
  EXPECT_EQ(objects[1]->id, 1);
  EXPECT_EQ(TheScene.tailLink, &objects[1]->next);
  EXPECT_EQ(TheScene.nextObjectId, 2);
  EXPECT_EQ(document.Undo(), 0);  // the history went with the old scene
  EXPECT_TRUE(Headless().messages.empty());
}

// A design arriving through a pipe is read whole first, so counts in it are checked against the
// bytes that came rather than an allowance for input of unknown size.
TEST_F(DesignFileTest, ADesignThroughAPipeIsCheckedAgainstWhatArrived) {
  const Bytes design = DesignFile({CurveRecord(), AxisLineRecord(2, 4)});
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The whole design goes into the pipe, and the write end is then closed, so the reader meets end
  // of file after the last byte.
  ASSERT_EQ(write(ends[1], design.data(), design.size()), static_cast<ssize_t>(design.size()));
  close(ends[1]);
  // Opening /dev/fd/N reaches the pipe's read end by path, the only way OpenScene and OpenFile
  // take input.
  const std::string path = "/dev/fd/" + std::to_string(ends[0]);
  {
    const FileHandle file = OpenFile(path, "rb");
    ASSERT_NE(file, nullptr);
    const ObjectStreamScope stream(file.get());
    // The bytes left equal the design's size, so the stream had taken in everything that arrived
    // before it counted.
    EXPECT_EQ(ObjectStreamBytesLeft(), static_cast<std::int64_t>(design.size()));
  }
  close(ends[0]);

  // A fresh pipe is needed because the stream scope above used up the first one's bytes.
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], design.data(), design.size()), static_cast<ssize_t>(design.size()));
  close(ends[1]);
  ASSERT_EQ(OpenScene(&document, "/dev/fd/" + std::to_string(ends[0])), 1);
  close(ends[0]);
  EXPECT_EQ(SceneObjects().size(), 2u);
  EXPECT_TRUE(Headless().messages.empty());
}

// Input that is not a design is refused from its first bytes, however much more would come, and
// a FIFO nobody writes to does not hold the open.
TEST_F(DesignFileTest, AForeignStreamOrAnIdleFifoIsRefusedAtOnce) {
  const std::string fifo = dir.File("idle.lxd");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Writes 300 << 20 bytes, that is 300 MiB, of zeros, far more than any header check should need.
  PipeWriter zeros("", std::size_t{300} << 20, '\0');
  ASSERT_TRUE(zeros.Started());
  // Both sources must fail the same way, with the path on the message's second line.
  for (const std::string& path : {zeros.Path(), fifo}) {
    SCOPED_TRACE(path);
    Headless().messages.clear();
    EXPECT_EQ(OpenScene(&document, path), 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Invalid file format!\n" + path});
  }
  EXPECT_FALSE(zeros.Finish()) << "the zeros were read to their end";
}

TEST_F(DesignFileTest, FailedOpensLeaveAnEmptySceneAndSaySo) {
  struct Case {
    std::string name, path, message;
  };
  // Each case starts from a scene holding one axis line, so the checks below show that a failed
  // open still clears it.
  const Case cases[] = {
      {"missing", dir.File("missing.lxd"), "Cannot open file!"},
      {"folder", dir.path(), "Invalid file format!"},
      {"wrong magic", dir.Write("other.lxd", std::string_view("TALVERNOSIGN0099:#")), "Invalid file format!"},
  };
  for (const Case& c : cases) {
    AddAxisLine(0, 1);
    Headless().messages.clear();
    EXPECT_EQ(OpenScene(&document, c.path), 0) << c.name;
    EXPECT_EQ(GetObjectList(), nullptr) << c.name;
    // An empty scene has its tail link back on the head and its id counter at zero.
    EXPECT_EQ(TheScene.tailLink, &TheScene.head) << c.name;
    EXPECT_EQ(TheScene.nextObjectId, 0) << c.name;
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message + "\n" + c.path}) << c.name;
  }
}

TEST_F(DesignFileTest, FileEndingBeforeItsEndByteKeepsWhatWasRead) {
  // The false builds the design without its end byte, and both records are still kept.
  const std::string path = dir.Write("cut.lxd", DesignFile({CurveRecord(), AxisLineRecord(1, 3)}, false));
  EXPECT_EQ(OpenScene(&document, path), 1);
  EXPECT_EQ(SceneObjects().size(), 2u);
}

TEST_F(DesignFileTest, EmptyDesignOpensButCannotBeInserted) {
  const std::string path = dir.Write("empty.lxd", DesignFile({}));
  EXPECT_EQ(OpenScene(&document, path), 1);
  EXPECT_EQ(GetObjectList(), nullptr);
  // Each insert adds one message and returns nothing: the empty design gets the no-object message,
  // and the missing file gets the open failure.
  InsertDocumentFile(path);
  InsertDocumentFile(dir.File("missing.lxd"));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Invalid file format or insert file contains no object!\n" + path,
                                                      "Cannot open file!\n" + dir.File("missing.lxd")}));
}

TEST_F(DesignFileTest, InsertingTwiceNumbersOnAndIsOneUndoStepEach) {
  AddAxisLine(0, 1);
  // The third builder argument is the record's saved state, 2 here, which the test checks is kept
  // after inserting.
  const std::string path = dir.Write("part.lxd", DesignFile({CurveRecord(), AxisLineRecord(1, 3, 2)}));
  ScratchFile current;  // the stream a caller had made current
  // Each insert fills the undo step opened just before it, which is why the two undo steps are
  // separate.
  BeginUndoStep();
  InsertDocumentFile(path);
  BeginUndoStep();
  InsertDocumentFile(path);
  // SetObjectStream returns the stream that was current before the call, so getting current.file()
  // back shows that both inserts restored the caller's stream.
  EXPECT_EQ(SetObjectStream(current.file()), current.file());

  const auto objects = SceneObjects();
  ASSERT_EQ(objects.size(), 5u);
  // Ids run from 0 to 4 across the first object and both inserts, so an insert numbers on from the
  // scene.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(objects[i]->id, i);
  EXPECT_EQ(objects[2]->ObjectState, 2);  // saved states are kept
  EXPECT_EQ(TheScene.tailLink, &objects[4]->next);

  ASSERT_EQ(document.Undo(), 1);
  // Undoing the last insert moves each of its objects' states down by kAbsorbedOffset: 0 becomes
  // -kAbsorbedOffset and 2 becomes 2 - kAbsorbedOffset. Objects from the first insert, such as
  // objects[1], are left as they were.
  EXPECT_EQ(objects[3]->ObjectState, -kAbsorbedOffset);
  EXPECT_EQ(objects[4]->ObjectState, 2 - kAbsorbedOffset);
  EXPECT_EQ(objects[1]->ObjectState, 0);
}

TEST_F(DesignFileTest, InsertCommandAsksForADesignAndInsertsItAsOneStep) {
  const std::string path = dir.Write("part.lxd", DesignFile({CurveRecord(), AxisLineRecord(1, 3)}));
  // A nullopt answer stands for a cancelled dialog, so the first OnInsertFile inserts nothing.
  Headless().fileAnswers.push_back(std::nullopt);  // cancelled
  Headless().fileAnswers.push_back(FileDialogAnswer{path, 1});
  OnInsertFile();
  EXPECT_EQ(GetObjectList(), nullptr);
  OnInsertFile();
  EXPECT_EQ(SceneObjects().size(), 2u);
  // Every wait the insert entered has been left again.
  EXPECT_EQ(Headless().waitDepth, 0);

  ASSERT_EQ(Headless().fileRequests.size(), 2u);
  const FileDialogRequest& request = Headless().fileRequests[0];
  EXPECT_TRUE(request.open);
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].description, "Lumidrex Files (*.lxd)");
  EXPECT_EQ(request.filters[0].pattern, "*.lxd");

  ASSERT_EQ(document.Undo(), 1);
  // One undo takes back both inserted objects, and a second finds nothing, so the command was a
  // single step.
  for (const CGeomObject* o : SceneObjects()) EXPECT_EQ(o->ObjectState, -kAbsorbedOffset);
  EXPECT_EQ(document.Undo(), 0);
}

TEST_F(DesignFileTest, WithoutAViewportOpenStillNumbersAndInsertAppends) {
  // With no active view, opening and inserting must still number the objects and keep the tail
  // link right.
  SetActiveView(nullptr);
  const std::string path = dir.Write("part.lxd", DesignFile({CurveRecord(), AxisLineRecord(1, 3)}));
  ASSERT_EQ(OpenScene(&document, path), 1);
  InsertDocumentFile(path);
  const auto objects = SceneObjects();
  ASSERT_EQ(objects.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(objects[i]->id, i);
  EXPECT_EQ(TheScene.tailLink, &objects[3]->next);

  // NewScene puts both the tail link and the start link back on the head.
  EXPECT_EQ(NewScene(&document), 1);
  EXPECT_EQ(GetObjectList(), nullptr);
  EXPECT_EQ(TheScene.tailLink, &TheScene.head);
  EXPECT_EQ(TheScene.startLink, &TheScene.head);
}

TEST_F(DesignFileTest, SaveWritesShownObjectsByteForByte) {
  AddAxisLine(0, 5)->ObjectState = 0;
  AddAxisLine(1, 6)->ObjectState = -1;  // deleted: not saved
  AddAxisLine(2, 7)->ObjectState = 3;
  // The attributes of the hand-made records.
  for (CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
    o->materialName = nullptr;
    o->mappingFrame = Matrix4();
  }
  document.modified = 1;

  const std::string path = dir.File("ring.lxd");
  ASSERT_EQ(SaveScene(&document, path), 1);
  EXPECT_EQ(document.modified, 0);
  // Only the objects with states 0 and 3 are written, in list order and with those states.
  EXPECT_EQ(ReadWholeFile(path), DesignFile({AxisLineRecord(0, 5, 0, 0), AxisLineRecord(2, 7, 3, 0)}));
  // With no earlier design at that path, the save leaves neither a backup nor any other file.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ring.lxd"});

  ASSERT_EQ(OpenScene(&document, path), 1);
  EXPECT_EQ(SceneObjects().size(), 2u);
}

TEST_F(DesignFileTest, BackupNames) {
  // Each pair is a path and its expected backup name; an empty name means no backup, as for a path
  // that already ends in .bak.
  const std::pair<std::string, std::string> cases[] = {
      {"ring.lxd", "ring.bak"}, {"ring.jpeg", "ring.jpeg.bak"}, {"ring", "ring.bak"},
      {"a.b/c", "a.b/c.bak"},   {"/d/a.b", "/d/a.bak"},         {"x.bak", ""},
      {".lxd", ".bak"},
  };
  for (const auto& [path, backup] : cases) EXPECT_EQ(BackupName(path), backup) << path;
}

TEST_F(DesignFileTest, SecondSaveKeepsTheFirstAsTheBackup) {
  AddAxisLine(0, 1);
  const std::string path = dir.File("ring.lxd");
  ASSERT_EQ(SaveScene(&document, path), 1);
  const Bytes first = ReadWholeFile(path);
  AddAxisLine(1, 2);
  ASSERT_EQ(SaveScene(&document, path), 1);
  // The second save keeps the first file's bytes as ring.bak and puts the new design under the
  // name.
  EXPECT_EQ(ReadWholeFile(dir.File("ring.bak")), first);
  EXPECT_NE(ReadWholeFile(path), first);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"ring.bak", "ring.lxd"}));

  // A design named like its backup is saved without one.
  const std::string bak = dir.File("ring.bak");
  // Saving to ring.bak itself writes the same bytes as ring.lxd and makes no backup of its own.
  ASSERT_EQ(SaveScene(&document, bak), 1);
  EXPECT_EQ(ReadWholeFile(bak), ReadWholeFile(path));
}

// Wherever a save stops, killed or with a system call failing, the design's name holds the old
// design or the new one, whole (the new one exactly when the save said it saved), and a backup
// holds the old one; the next save removes what the stopped one left and keeps what it finds as
// the backup.
TEST_F(DesignFileTest, ASaveStoppedAtAnySystemCallLeavesTheOldDesignOrTheNew) {
  AddAxisLine(0, 1);
  const std::string path = dir.File("ring.lxd");
  // The old design is saved here and the new one in another folder, so the expected bytes of both
  // are known before any stopped save.
  ASSERT_EQ(SaveScene(&document, path), 1);
  const Bytes oldDesign = ReadWholeFile(path);
  AddAxisLine(1, 2);
  const TempDir elsewhere;
  ASSERT_EQ(SaveScene(&document, elsewhere.File("ring.lxd")), 1);
  const Bytes newDesign = ReadWholeFile(elsewhere.File("ring.lxd"));
  ASSERT_NE(newDesign, oldDesign);

  for (const SaveStop stop : {SaveStop::kKill, SaveStop::kFail}) {
    int calls = 0;
    // The loop stops one call further each round, until a save finishes without reaching the call.
    for (int call = 1;; ++call) {
      SCOPED_TRACE((stop == SaveStop::kKill ? "killed at call " : "failed call ") + std::to_string(call));
      // Each round starts with the folder holding only the old design under the name.
      for (const std::string& name : dir.Entries()) std::filesystem::remove(dir.File(name));
      WriteWholeFile(path, oldDesign);
      const StoppedSave save = SaveStoppedAt(&document, path, call, stop);
      const Bytes named = ReadWholeFile(path);
      EXPECT_TRUE(named == oldDesign || named == newDesign);
      // A result exists only when the child exited by itself after the save returned.
      if (save.result) {
        EXPECT_EQ(named, *save.result == 1 ? newDesign : oldDesign);
      }
      // A backup, linked or copied, is the old design whole.
      if (std::filesystem::exists(dir.File("ring.bak"))) {
        EXPECT_EQ(ReadWholeFile(dir.File("ring.bak")), oldDesign);
      }

      // A normal save afterwards must recover: the new design goes under the name, and whatever
      // the stopped save left there becomes the backup.
      ASSERT_EQ(SaveScene(&document, path), 1);
      EXPECT_EQ(ReadWholeFile(path), newDesign);
      EXPECT_EQ(ReadWholeFile(dir.File("ring.bak")), named);
      EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"ring.bak", "ring.lxd"}));
      // Once the save finishes without being stopped, the loop ends; calls then holds the highest
      // call number that was stopped.
      if (!save.stopped) break;
      calls = call;
    }
    // Every call of a save was stopped in turn: opening, writing, syncing, checking, linking,
    // renaming.
    EXPECT_GE(calls, 15);
  }
}

TEST_F(DesignFileTest, FailedWriteChangesNothing) {
  const std::string path = dir.Write("ring.lxd", std::string_view("old design"));
  dir.Write("ring.bak", std::string_view("old backup"));
  ObjectKindEntry<UnwritableObject> entry(kUnwritableKind);
  entry.Register();
  AddAxisLine(0, 1);
  auto bad = std::make_unique<UnwritableObject>();
  AddObject(bad, 1);
  document.modified = 1;

  // A failed save returns 0, leaves the design and the backup byte for byte, keeps the modified
  // flag, and shows no message.
  EXPECT_EQ(SaveScene(&document, path), 0);
  EXPECT_EQ(ReadWholeFile(path), Bytes(std::string_view("old design").begin(), std::string_view("old design").end()));
  EXPECT_EQ(ReadWholeFile(dir.File("ring.bak")), Bytes(std::string_view("old backup").begin(), std::string_view("old backup").end()));
  EXPECT_EQ(document.modified, 1);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"ring.bak", "ring.lxd"}));
  EXPECT_TRUE(Headless().messages.empty());
  EXPECT_EQ(Headless().waitDepth, 0);
}

// Objects whose sizes do not fit their data would read back as bad records: the save fails
// and the old design stays byte for byte.
TEST_F(DesignFileTest, ObjectsWithInconsistentSizesFailTheSave) {
  const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The builders give four square points and then set sizes that may not match them.
  auto mesh = [&](std::vector<std::int32_t> sizes, std::vector<std::int32_t> indices) {
    auto m = std::make_unique<CMeshObject>();
    m->SetPoints(4, square);
    m->faceSizes = std::move(sizes);
    m->faceIndices = std::move(indices);
    return std::unique_ptr<CGeomObject>(std::move(m));
  };
  auto surface = [&](int rows, int columns) {
    auto s = std::make_unique<CSurfaceObject>();
    s->SetPoints(4, square);
    s->rows = rows;
    s->columns = columns;
    return std::unique_ptr<CGeomObject>(std::move(s));
  };
  auto block = [&](std::vector<std::int32_t> sizes, std::vector<std::int32_t> steps) {
    auto b = std::make_unique<CBlockObject>();
    b->profilePoints = square;
    b->profileSizes = std::move(sizes);
    b->profileSteps = std::move(steps);
    return std::unique_ptr<CGeomObject>(std::move(b));
  };
  struct Case {
    const char* name;
    std::unique_ptr<CGeomObject> object;
  };
  // For example, {3} against four indices sums to one fewer than the index count, and 3 x 2 asks
  // for six points where only four exist.
  Case cases[] = {
      {"mesh: more indices than the sizes add up to", mesh({3}, {0, 1, 2, 3})},
      {"mesh: fewer indices", mesh({4}, {0, 1, 2})},
      {"mesh: a negative size", mesh({-1, 5}, {0, 1, 2, 3})},
      {"mesh: an index past the vertices", mesh({3}, {0, 1, 4})},
      {"surface: 3 x 2 over 4 points", surface(3, 2)},
      {"surface: 1 x 4", surface(1, 4)},
      {"block: fewer steps than profiles", block({2, 2}, {4})},
      {"block: sizes adding up to more points", block({5}, {4})},
  };
  const Bytes old = {'o', 'l', 'd'};
  const std::string path = dir.Write("ring.lxd", std::string_view("old"));
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts a new scene, so only that case's object can fail the save.
    NewScene(&document);
    AddAxisLine(0, 1);
    AddObject(c.object, 1);
    EXPECT_EQ(SaveScene(&document, path), 0);
    EXPECT_EQ(ReadWholeFile(path), old);
    // A failed save leaves no backup or other file next to the design.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ring.lxd"});
  }
}

TEST_F(DesignFileTest, ReadOnlyDesignIsRefusedUntouched) {
  AddAxisLine(0, 1);
  const std::string path = dir.Write("ring.lxd", std::string_view("kept"));
  // Mode 0444 makes the design read-only.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(SaveScene(&document, path), 0);
  EXPECT_EQ(ReadWholeFile(path).size(), 4u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ring.lxd"});
}

// A folder that cannot be written, for root too: a path under a regular file.
TEST_F(DesignFileTest, AFolderThatTakesNoFileFailsTheSave) {
  AddAxisLine(0, 1);
  document.modified = 1;
  const std::string file = dir.Write("plain", std::string_view("kept"));
  EXPECT_EQ(SaveScene(&document, file + "/ring.lxd"), 0);
  EXPECT_EQ(ReadWholeFile(file).size(), 4u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"plain"});
  // The failed save leaves the modified flag set.
  EXPECT_EQ(document.modified, 1);
}

TEST_F(DesignFileTest, UngroupAddUndoUndoLeavesTheLaterObjectOutOfTheGroup) {
  std::unique_ptr<CBooleanObject> group = AxisLineUnion(2);
  // Its state is set to 0 like a saved object; the group holds two axis lines.
  CBooleanObject* g = AddObject(group, 1);
  g->ObjectState = 0;
  const CGeomObject* firstMember = g->members.head();

  BeginUndoStep();  // ungroup
  RecordUndo(g, kUndoGroupDissolved);
  // Ungrouping is recorded first, so that undoing it brings the members back.
  ToggleGroupLink(g, 1);
  BeginUndoStep();  // add X
  CAxisLineObject* x = AddAxisLine(2, 9);
  // The first undo takes back X, and the second takes back the ungrouping.
  ASSERT_EQ(document.Undo(), 1);
  ASSERT_EQ(document.Undo(), 1);

  EXPECT_EQ(g->members.head(), firstMember);
  EXPECT_EQ(firstMember->next->next, nullptr);
  EXPECT_EQ(SceneObjects(), (std::vector<CGeomObject*>{g, x}));
  // Only X's state is offset, which marks it as undone.
  EXPECT_EQ(x->ObjectState, 1 - kAbsorbedOffset);

  const std::string path = dir.File("group.lxd");
  // The reopened design holds only the group with its two members; X, marked as undone, was not
  // saved.
  ASSERT_EQ(SaveScene(&document, path), 1);
  ASSERT_EQ(OpenScene(&document, path), 1);
  const auto objects = SceneObjects();
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_EQ(objects[0]->GetKind(), kKindBoolean);
  const CGeomObject* member = static_cast<CBooleanObject*>(objects[0])->members.head();
  ASSERT_NE(member, nullptr);
  ASSERT_NE(member->next, nullptr);
  EXPECT_EQ(member->next->next, nullptr);
}

}  // namespace
