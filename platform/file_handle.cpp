#include "platform/file_handle.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Streamed input is taken in steps of this size into room reserved once, so that it never holds
// much more than what came, nor is copied as it grows.
constexpr std::size_t kStreamStepBytes = std::size_t{1} << 20;

bool ReadOnly(const char* mode) { return mode[0] == 'r' && std::strchr(mode, '+') == nullptr; }

// Whether bytes (or the input's end) arrive at the descriptor within StreamWaitMilliseconds.
bool BytesArrive(int fd) {
  pollfd waiting{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&waiting, 1, StreamWaitMilliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Appends what the descriptor, open without blocking, gives until contents holds total bytes or
// the input ends. False when the input fails, or its writer leaves it idle too long.
bool ReadUpTo(int fd, std::vector<char>* contents, std::size_t total) {
  std::size_t size = contents->size();
  while (size < total) {
    contents->resize(std::min(total, size + kStreamStepBytes));
    const ssize_t got = read(fd, contents->data() + size, contents->size() - size);
    if (got == 0) break;
    if (got > 0) {
      size += static_cast<std::size_t>(got);
    } else if (errno != EINTR && (errno != EAGAIN || !BytesArrive(fd))) {
      return false;
    }
  }
  contents->resize(size);
  return true;
}

// The open descriptor for reading, not blocking: a FIFO without a writer opens at once and reads
// as empty.
int OpenForReading(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

bool Streamed(const struct stat& info) { return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode); }

// Whether the descriptor, open without blocking, now blocks as a file's reads do.
bool Blocking(int fd) { return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0; }

}  // namespace

int StreamWaitMilliseconds = kStreamWaitMilliseconds;

std::int64_t FileSizeOf(std::FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end;
}

bool IsStreamedInput(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && Streamed(info);
}

FileHandle OpenFile(const std::string& path, const char* mode, std::string_view magic) {
  if (!ReadOnly(mode)) return FileHandle(std::fopen(path.c_str(), mode));
  const int fd = OpenForReading(path);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    return nullptr;
  }
  if (!Streamed(info)) {
    std::FILE* opened = Blocking(fd) ? fdopen(fd, mode) : nullptr;
    if (opened == nullptr) close(fd);
    return FileHandle(opened);
  }

  auto contents = std::make_shared<std::vector<char>>();
  bool taken = ReadUpTo(fd, contents.get(), magic.size());
  if (taken && std::string_view(contents->data(), contents->size()) == magic) {
    contents->reserve(kMaxStreamedInputBytes + 1);
    taken = ReadUpTo(fd, contents.get(), kMaxStreamedInputBytes + 1);
  }
  close(fd);
  if (!taken || contents->size() > kMaxStreamedInputBytes) return nullptr;
  // fmemopen takes no empty buffer on every system: an empty input gets one byte it never shows.
  const std::size_t size = contents->size();
  if (contents->empty()) contents->push_back('\0');
  std::FILE* memory = fmemopen(contents->data(), size, "rb");
  if (memory == nullptr) return nullptr;
  return FileHandle(memory, FileCloser{std::move(contents)});
}
