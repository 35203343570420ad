/*
 * Turns an NC program's bytes into the tool path's points, handed one by one to a callback.
 * NcPathParser first buffers kNcDialectHeadBytes bytes to choose a dialect. It then replays them
 * and streams the rest a character at a time: G-code through a small state machine that sets
 * coordinates letter by letter, the other dialects by collecting whole commands and reading each
 * at its end. Finish must follow the last Feed, to decide a short file and to hand on a final
 * unterminated line or command. ReadNcPathFile opens only a regular file, skips one whose identity
 * is unchanged and feeds the rest in 64 KiB reads.
 */
#include "manufacturing/nc_path_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "manufacturing/nc_posts.h"
#include "manufacturing/unit_conversion_dialog.h"

namespace {

int AxisOf(char c) {
  switch (c) {
    case 'X':
      return 0;
    case 'Y':
      return 1;
    case 'Z':
      return 2;
    default:
      return -1;
  }
}

bool IsNumberChar(char c) {
  // Signs and 'e' count anywhere, so a run such as "1-2" is taken whole and left to
  // ReadCoordinate.
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

}  // namespace

NcPathDialect NcPathDialectOf(std::string_view head) {
  // CRs are dropped, so a program with CRLF line ends still matches headers whose lines end in
  // '\n'.
  std::string text;
  for (const char c : head) {
    if (c != '\r') text.push_back(c);
  }
  const std::string_view micromaster = kMicromasterHeader.substr(0, kMicromasterHeader.find('\n') + 1);
  const std::string_view roland = kRolandMdx15Header.substr(0, kRolandMdx15Header.find('\n') + 1);
  if (text.starts_with(micromaster)) return NcPathDialect::kMicromaster;
  // The full Roland headers are tried before the MDX-15 header's first line alone: a program with
  // a known header is read, while one sharing only that first line is unreadable.
  if (text.starts_with(kRolandMdx15Header)) return NcPathDialect::kRolandMdx15;
  if (text.starts_with(kRolandMdx500Header)) return NcPathDialect::kRolandMdx500;
  if (text.starts_with(roland)) return NcPathDialect::kUnreadable;
  return NcPathDialect::kGCode;
}

NcPathParser::NcPathParser(float scale, std::function<void(const Vector3&)> point)
    : scale_(scale), unitMillimetres_(ProgramUnitMillimetres(scale)), point_(std::move(point)) {}

void NcPathParser::Feed(const char* bytes, std::size_t count) {
  std::size_t i = 0;
  if (!decided_) {
    // Until the dialect is known, bytes only gather in head_: with 100 held and 50 fed, 28
    // complete the head, the dialect is decided and the other 22 go to Take from i = 28.
    const std::size_t taken = std::min(count, kNcDialectHeadBytes - head_.size());
    head_.append(bytes, taken);
    i = taken;
    if (head_.size() < kNcDialectHeadBytes) return;
    Decide();
  }
  for (; i < count; ++i) Take(bytes[i]);
}

void NcPathParser::Decide() {
  decided_ = true;
  dialect_ = NcPathDialectOf(head_);
  // head_ is moved out and cleared, since a moved-from string's content is unspecified, and its
  // bytes then go through Take as if just fed.
  const std::string head = std::move(head_);
  head_.clear();
  for (const char c : head) Take(c);
}

void NcPathParser::Finish() {
  // A file shorter than the head is decided on what it has.
  if (!decided_) Decide();
  if (dialect_ == NcPathDialect::kGCode) {
    if (state_ == State::kNumber) EndNumber();
    // A line that reached an axis letter hands on the point; a line still in kSeek or inside a
    // comment has none.
    if (state_ != State::kSeek && state_ != State::kComment) point_(current_);
    state_ = State::kSeek;
  } else {
    EndCommand();
  }
}

void NcPathParser::Take(char c) {
  switch (dialect_) {
    case NcPathDialect::kGCode:
      TakeGCode(c);
      return;
    case NcPathDialect::kUnreadable:
      return;
    case NcPathDialect::kMicromaster:
    case NcPathDialect::kRolandMdx15:
    case NcPathDialect::kRolandMdx500: {
      // Micromaster ends a command with its line, Roland with ';' (its line ends are spaces).
      const bool roland = dialect_ != NcPathDialect::kMicromaster;
      if (c == (roland ? ';' : '\n')) {
        EndCommand();
      } else if (c != '\r' && c != '\n') {
        // An over-long command is marked and its further characters dropped, and EndCommand then
        // discards it whole.
        if (command_.size() < kMaxCommandChars) {
          command_.push_back(c);
        } else {
          commandTooLong_ = true;
        }
      }
      return;
    }
  }
}

void NcPathParser::TakeGCode(char c) {
  switch (state_) {
    // Before a line's first axis letter other characters are skipped, and a '(' there makes the
    // line a comment up to its '\n'.
    case State::kSeek:
      if (c == '(') {
        state_ = State::kComment;
      } else if (AxisOf(c) >= 0) {
        axis_ = AxisOf(c);
        state_ = State::kAfterLetter;
      }
      return;
    case State::kComment:
      if (c == '\n') state_ = State::kSeek;
      return;
    case State::kAfterLetter:
      if (c == ' ' || c == '\t') return;
      // The first number character is handed on to kNumber so that it is stored.
      if (IsNumberChar(c)) {
        state_ = State::kNumber;
        numberLength_ = 0;
        numberTooLong_ = false;
        TakeGCode(c);
        return;
      }
      // Any other character ends the word without a number and is looked at again in kLine, so a
      // letter right after it may start another coordinate.
      state_ = State::kLine;
      TakeGCode(c);
      return;
    case State::kNumber:
      if (IsNumberChar(c)) {
        if (numberLength_ < kMaxNumberChars) {
          number_[numberLength_++] = c;
        } else {
          // An over-long number is dropped later, in EndNumber.
          numberTooLong_ = true;
        }
        return;
      }
      // The character that ended the number is looked at again in kLine, so a '\n' right after a
      // number still hands the point on.
      EndNumber();
      state_ = State::kLine;
      TakeGCode(c);
      return;
    case State::kLine:
      if (c == '\n') {
        // The current point keeps the coordinates the line did not name.
        point_(current_);
        state_ = State::kSeek;
      } else if (AxisOf(c) >= 0) {
        axis_ = AxisOf(c);
        state_ = State::kAfterLetter;
      }
      return;
  }
}

bool NcPathParser::ReadCoordinate(std::string_view text, double divisor, float* coordinate) const {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* const last = text.data() + text.size();
  // from_chars takes no plus sign.
  if (*first == '+') ++first;
  double value = 0.0;
  // from_chars reads the longest leading number; characters after it are not checked.
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  // The negated test also rejects NaN, along with values a float cannot hold.
  if (result.ec != std::errc() || !(std::fabs(value) <= FLT_MAX)) return false;
  // Example: a Roland 250 with 100 steps per millimetre and unitMillimetres_ 1 gives 2.5, which is
  // then divided by the scale.
  const float scaled = static_cast<float>(value / divisor) / scale_;
  if (!std::isfinite(scaled)) return false;
  *coordinate = scaled;
  return true;
}

void NcPathParser::EndNumber() {
  state_ = State::kLine;
  // A number that is rejected leaves the coordinate as it was.
  if (numberTooLong_) return;
  float* const coordinate[3] = {&current_.x, &current_.y, &current_.z};
  ReadCoordinate(std::string_view(number_, numberLength_), GCodeNumbersPerLength(unitMillimetres_), coordinate[axis_]);
}

namespace {

// The three numbers after the first comma of a command, "x,y,z"; false when one is missing.
bool SplitTriple(std::string_view text, std::string_view fields[3]) {
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    fields[i] = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // A text with fewer than two commas fails; the third field ends at any further comma, so
    // "1,2,3,4" gives 1, 2 and 3.
    if (comma == std::string_view::npos && i < 2) return false;
  }
  return true;
}

}  // namespace

void NcPathParser::EndCommand() {
  // The text is moved out and cleared, and the flag reset, before any return, so the next command
  // starts empty.
  const std::string command = std::move(command_);
  command_.clear();
  const bool tooLong = commandTooLong_;
  commandTooLong_ = false;
  if (tooLong) return;
  switch (dialect_) {
    case NcPathDialect::kMicromaster: {
      const std::size_t comma = command.find(',');
      const std::string_view word = std::string_view(command).substr(0, comma);
      // Only rapid and feed moves give points; any other word, or a command with no comma, is
      // skipped.
      if (comma == std::string::npos || (word != "MOV/RAP" && word != "MOV/FEED")) return;
      std::string_view fields[3];
      // The fields are read into a local point, so a command with one bad field leaves current_
      // unchanged.
      Vector3 point;
      if (!SplitTriple(std::string_view(command).substr(comma + 1), fields) ||
          !ReadCoordinate(fields[0], 1.0, &point.x) || !ReadCoordinate(fields[1], 1.0, &point.y) ||
          !ReadCoordinate(fields[2], 1.0, &point.z)) {
        return;
      }
      current_ = point;
      point_(current_);
      return;
    }
    case NcPathDialect::kRolandMdx15:
      RolandCommand(command, kRolandMdx15StepsPerMillimetre);
      return;
    case NcPathDialect::kRolandMdx500:
      RolandCommand(command, kRolandMdx500StepsPerMillimetre);
      return;
    case NcPathDialect::kGCode:
    case NcPathDialect::kUnreadable:
      return;
  }
}

void NcPathParser::RolandCommand(std::string_view command, int stepsPerMillimetre) {
  // A coordinate divides by steps per millimetre times the program's length in millimetres.
  const double stepsPerLength = stepsPerMillimetre * unitMillimetres_;
  if (command == "^PA") {
    relative_ = false;
  } else if (command == "^PR") {
    relative_ = true;
  } else if (command == "H") {
    // After homing, relative moves draw nothing until an absolute move sets the position.
    known_ = false;
  } else if (command.starts_with('Z')) {
    std::string_view fields[3];
    Vector3 move;
    if (!SplitTriple(command.substr(1), fields) || !ReadCoordinate(fields[0], stepsPerLength, &move.x) ||
        !ReadCoordinate(fields[1], stepsPerLength, &move.y) || !ReadCoordinate(fields[2], stepsPerLength, &move.z)) {
      return;
    }
    if (!relative_) {
      current_ = move;
      known_ = true;
    } else if (known_) {
      const Vector3 moved(current_.x + move.x, current_.y + move.y, current_.z + move.z);
      // A sum that overflows to infinity moves nothing.
      if (!IsFiniteVector(moved)) return;
      current_ = moved;
    } else {
      return;
    }
    point_(current_);
  }
}

bool ReadNcPathFile(const std::string& path, NcPathParser& parser, NcFileIdentity* known, bool* unchanged) {
  // Non-blocking, so that opening a FIFO returns at once; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  // With known set, unchanged is written too and so must not be null; an unchanged file is neither
  // fed nor finished.
  if (known != nullptr) {
    const NcFileIdentity identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                                  status.st_mtim.tv_nsec};
    *unchanged = identity == *known;
    *known = identity;
    if (*unchanged) {
      ::close(fd);
      return true;
    }
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // An interrupted read is retried; end of file or any other error ends reading, and what was
    // read is still finished with true returned.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    parser.Feed(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  parser.Finish();
  return true;
}
