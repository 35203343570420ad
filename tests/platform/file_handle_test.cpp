#include "platform/file_handle.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pipe_writer.h"
#include "temp_dir.h"

namespace {

// Input of unknown size is handed on as a seekable file holding what was taken of it: all of it,
// or only its first bytes when they are not the reader's magic, or nothing (null) when it runs
// past the limit. An empty pipe gives an empty file, not a failure.
TEST(FileHandleTest, APipeIsTakenIntoASeekableFileUpToItsMagicOrItsLimit) {
  struct Case {
    const char* name;
    std::string head;      // sent first,
    std::size_t fill;      // then as many 'x'
    std::string magic;
    std::optional<std::string> taken;  // nullopt: refused
  };
  const std::string big(200000, 'x');
  const Case cases[] = {
      {"short", "abc", 0, "", "abc"},
      {"empty", "", 0, "", ""},
      {"more than a pipe holds at once", "", big.size(), "", big},
      {"with its magic", "BM", big.size(), "BM", "BM" + big},
      {"another kind: only the first bytes", "", big.size(), "BM", "xx"},
      {"shorter than the magic", "B", 0, "BM", "B"},
      {"past the limit", "", kMaxStreamedInputBytes + (1 << 20), "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PipeWriter writer(c.head, c.fill, 'x');
    ASSERT_TRUE(writer.Started());
    const FileHandle file = OpenFile(writer.Path(), "rb", c.magic);
    // Only input of another kind and input past the limit are left unread.
    EXPECT_EQ(writer.Finish(), c.taken && c.taken->size() == c.head.size() + c.fill);
    ASSERT_EQ(file != nullptr, c.taken.has_value());
    if (!file) continue;
    EXPECT_EQ(FileSizeOf(file.get()), static_cast<std::int64_t>(c.taken->size()));
    std::string read(c.taken->size() + 1, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file.get()));
    EXPECT_EQ(read, *c.taken);
  }
}

// A FIFO at a path, written by a child process: zeros without end, or nothing at all.
class FifoWriter {
 public:
  FifoWriter(const std::string& path, bool idle) {
    int ready[2];
    if (mkfifo(path.c_str(), 0600) != 0 || pipe(ready) != 0) return;
    // Held for reading here, so that the writer's open goes through and no reader meets the end.
    held_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    writer_ = fork();
    if (writer_ == 0) {
      const int fd = open(path.c_str(), O_WRONLY);
      (void)!write(ready[1], "r", 1);
      const std::vector<char> zeros(65536, 0);
      while (!idle && write(fd, zeros.data(), zeros.size()) > 0) {
      }
      pause();
      _exit(0);
    }
    char byte = 0;
    started_ = writer_ > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    close(ready[1]);
  }
  ~FifoWriter() {
    if (writer_ > 0) {
      kill(writer_, SIGKILL);
      waitpid(writer_, nullptr, 0);
    }
    if (held_ >= 0) close(held_);
  }
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

  bool Started() const { return started_; }

 private:
  pid_t writer_ = -1;
  int held_ = -1;
  bool started_ = false;
};

// Opens the path in a child process: whether a file came, and how much the child's peak memory
// grew over what it held before.
std::pair<bool, std::int64_t> OpenInAChild(const std::string& path) {
  int report[2];
  if (pipe(report) != 0) return {false, -1};
  const pid_t child = fork();
  if (child == 0) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const bool opened = OpenFile(path, "rb") != nullptr;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const std::int64_t growth = (std::int64_t{after.ru_maxrss} - before.ru_maxrss) * 1024;
    (void)!write(report[1], &growth, sizeof growth);
    _exit(opened ? 0 : 1);
  }
  close(report[1]);
  std::int64_t growth = -1;
  if (read(report[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(report[0]);
  int status = -1;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, growth};
}

// Input without end is refused at the limit, never holding much more than the limit on the way:
// the room for it is taken once, not grown by doubling.
TEST(FileHandleTest, EndlessInputIsRefusedHoldingNoMoreThanTheLimit) {
  const TempDir dir;
  const FifoWriter fifo(dir.File("endless.stl"), false);
  ASSERT_TRUE(fifo.Started());
  for (const std::string& path : {std::string("/dev/zero"), dir.File("endless.stl")}) {
    SCOPED_TRACE(path);
    const auto [opened, growth] = OpenInAChild(path);
    EXPECT_FALSE(opened);
    EXPECT_GT(growth, static_cast<std::int64_t>(kMaxStreamedInputBytes) / 2);
    EXPECT_LT(growth, static_cast<std::int64_t>(kMaxStreamedInputBytes + kMaxStreamedInputBytes / 4));
  }
}

// A FIFO whose writer sends nothing is given up after the wait, not waited on for ever.
TEST(FileHandleTest, AFifoWhoseWriterStaysIdleIsGivenUp) {
  const TempDir dir;
  const FifoWriter fifo(dir.File("idle.lxd"), true);
  ASSERT_TRUE(fifo.Started());
  StreamWaitMilliseconds = 50;
  EXPECT_EQ(OpenFile(dir.File("idle.lxd"), "rb"), nullptr);
  EXPECT_EQ(OpenFile(dir.File("idle.lxd"), "rb", "TALVERNOSIGN0100"), nullptr);
  StreamWaitMilliseconds = kStreamWaitMilliseconds;
}

// A FIFO nobody writes to opens at once, as an empty file.
TEST(FileHandleTest, AFifoWithoutAWriterReadsAsEmpty) {
  const TempDir dir;
  const std::string fifo = dir.File("fifo.lxd");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const FileHandle file = OpenFile(fifo, "rb", "TALVERNOSIGN0100");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(FileSizeOf(file.get()), 0);
}

}  // namespace
