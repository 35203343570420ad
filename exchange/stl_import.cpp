#include "exchange/stl_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/exchange_numbers.h"
#include "exchange/imported_objects.h"
#include "exchange/little_endian.h"
#include "platform/file_handle.h"
#include "scene/scene_views.h"

namespace {

constexpr std::size_t kProbeBytes = 128;
constexpr std::int64_t kBinaryHeaderBytes = 84;
constexpr std::int64_t kBinaryFacetBytes = 50;
// The welded indices are 32-bit, three to a facet.
constexpr std::int64_t kMaxFacets = std::numeric_limits<std::int32_t>::max() / 3;

bool IsFinite(const std::array<Vector3, 3>& corners) {
  return std::all_of(corners.begin(), corners.end(), IsFiniteVector);
}

// ASCII letters compared without case, whatever the locale.
bool EqualsNoCase(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != keyword[i]) return false;
  }
  return true;
}

// The whitespace-separated words of a text file, each cut at 255 characters: no keyword or
// number needs more, and a file of one endless word then costs no more memory than a short one.
class WordReader {
 public:
  explicit WordReader(std::FILE* file) : file_(file) {}

  bool Next(std::string* word) {
    if (pushedBack_) {
      pushedBack_ = false;
      word->swap(back_);
      return true;
    }
    word->clear();
    int c = std::getc(file_);
    while (c != EOF && IsCSpace(c)) c = std::getc(file_);
    if (c == EOF) return false;
    for (; c != EOF && !IsCSpace(c); c = std::getc(file_)) {
      if (word->size() < kMaxWordChars) word->push_back(static_cast<char>(c));
    }
    lineEnded_ = c == '\n' || c == EOF;
    return true;
  }

  // Passes over the rest of the line of the word read last.
  void SkipLine() {
    for (int c = lineEnded_ ? '\n' : std::getc(file_); c != '\n' && c != EOF; c = std::getc(file_)) {
    }
    lineEnded_ = true;
  }

  // The next Next gives this word again.
  void PushBack(std::string word) {
    back_ = std::move(word);
    pushedBack_ = true;
  }

  enum class Number { kRead, kDamaged, kNone };

  // "%f" on a whole word. A word that begins with no number is left for the next read; one with
  // more after its number ("1,5" with a decimal comma, "2mm") is damaged, as its number would
  // be wrong. A number that is not finite reads as it is, for the facet's own check.
  Number NextFloat(float* value) {
    std::string word;
    if (!Next(&word)) return Number::kNone;
    if (ReadWholeFloat(word, value)) return Number::kRead;
    float prefix = 0.0f;
    if (!ReadFloatPrefix(word, &prefix)) {
      PushBack(std::move(word));
      return Number::kNone;
    }
    if (std::isfinite(prefix)) return Number::kDamaged;
    *value = prefix;
    return Number::kRead;
  }

 private:
  static constexpr std::size_t kMaxWordChars = 255;

  std::FILE* file_;
  std::string back_;
  bool pushedBack_ = false;
  bool lineEnded_ = false;
};

// The corners of the complete facets, three points each, of every solid: programs that export
// several bodies write one solid after another, each with its own "endsolid" line. A facet with a
// damaged coordinate is left out, and each such coordinate counted.
std::vector<Vector3> ReadAsciiFacets(std::FILE* file, ImportResult* result) {
  std::vector<Vector3> points;
  WordReader words(file);
  std::string word;
  while (words.Next(&word)) {
    if (EqualsNoCase(word, "endsolid")) {
      // The rest of the line names the solid; another solid, or nothing, follows.
      words.SkipLine();
      if (!words.Next(&word) || !EqualsNoCase(word, "solid")) break;
      continue;
    }
    if (!EqualsNoCase(word, "outer")) continue;
    if (!words.Next(&word)) break;
    if (!EqualsNoCase(word, "loop")) {
      words.PushBack(std::move(word));
      continue;
    }
    std::array<Vector3, 3> corners{};
    std::size_t read = 0;
    bool damaged = false;
    while (read < corners.size() && words.Next(&word)) {
      if (!EqualsNoCase(word, "vertex")) {
        words.PushBack(std::move(word));
        break;
      }
      Vector3& v = corners[read];
      std::size_t coordinates = 0;
      for (float* coordinate : {&v.x, &v.y, &v.z}) {
        const WordReader::Number number = words.NextFloat(coordinate);
        if (number == WordReader::Number::kNone) break;
        if (number == WordReader::Number::kDamaged) {
          damaged = true;
          ++result->leftOut.damagedValues;
        }
        ++coordinates;
      }
      if (coordinates < 3) break;
      ++read;
    }
    if (read == corners.size() && !damaged && IsFinite(corners)) {
      points.insert(points.end(), corners.begin(), corners.end());
    } else {
      ++result->leftOut.facets;
    }
  }
  return points;
}

// The corners of the facets present, as many as the count claims and the file holds; false when
// the file is too short for its header or claims no facet, which adds no mesh.
bool ReadBinaryFacets(std::FILE* file, std::int64_t size, std::vector<Vector3>* points, ImportResult* result) {
  unsigned char header[kBinaryHeaderBytes];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return false;
  std::int64_t count = GetU32(header + 80);
  if (count == 0) return false;
  // The count is only a claim: room is made for the facets the file can hold.
  const std::int64_t present = std::min((size - kBinaryHeaderBytes) / kBinaryFacetBytes, kMaxFacets);
  if (count > present) {
    result->leftOut.facets += static_cast<std::size_t>(count - present);
    count = present;
  }
  points->reserve(static_cast<std::size_t>(3 * count));
  // Facets are read a few thousand at a time: one call per facet costs more than its decoding.
  constexpr std::int64_t kChunkFacets = 4096;
  std::vector<unsigned char> chunk(static_cast<std::size_t>(std::min(count, kChunkFacets) * kBinaryFacetBytes));
  for (std::int64_t done = 0; done < count;) {
    const auto wanted = static_cast<std::size_t>(std::min(count - done, kChunkFacets));
    const std::size_t got = std::fread(chunk.data(), kBinaryFacetBytes, wanted, file);
    for (std::size_t j = 0; j < got; ++j) {
      const unsigned char* const facet = chunk.data() + j * kBinaryFacetBytes;
      std::array<Vector3, 3> corners;
      for (std::size_t k = 0; k < corners.size(); ++k) {
        const unsigned char* at = facet + 12 * (k + 1);
        corners[k] = {GetFloat(at), GetFloat(at + 4), GetFloat(at + 8)};
      }
      if (IsFinite(corners)) {
        points->insert(points->end(), corners.begin(), corners.end());
      } else {
        ++result->leftOut.facets;
      }
    }
    done += static_cast<std::int64_t>(got);
    if (got < wanted) {
      result->leftOut.facets += static_cast<std::size_t>(count - done);
      break;
    }
  }
  return true;
}

// The format rule: a byte of 0x80 or above among the first 128 makes the file binary, except
// that a file beginning with "solid" whose count does not fit its size is ASCII text with a
// non-ASCII solid name. Blanks before the keyword, and its case, are as free as the ASCII
// reader takes them.
bool IsBinary(std::FILE* file, std::int64_t size) {
  unsigned char probe[kProbeBytes];
  const std::size_t got = std::fread(probe, 1, sizeof probe, file);
  std::rewind(file);
  if (std::none_of(probe, probe + got, [](unsigned char c) { return c >= 0x80; })) return false;
  const std::string_view text(reinterpret_cast<const char*>(probe), got);
  const std::size_t keyword = std::min(text.find_first_not_of(" \t\n\v\f\r"), got);
  if (!EqualsNoCase(text.substr(keyword, 5), "solid")) return true;
  if (got < kBinaryHeaderBytes) return false;
  const std::int64_t count = GetU32(probe + 80);
  return kBinaryHeaderBytes + kBinaryFacetBytes * count <= size;
}

}  // namespace

ImportResult StlImport(const std::string& path) {
  ImportResult result;
  const FileHandle file = OpenFile(path, "rb");
  if (!file) return result;
  result.opened = true;
  std::int64_t size = FileSizeOf(file.get());
  if (size < 0) size = std::numeric_limits<std::int64_t>::max();
  std::vector<Vector3> points;
  if (IsBinary(file.get(), size)) {
    if (!ReadBinaryFacets(file.get(), size, &points, &result)) return result;
  } else {
    points = ReadAsciiFacets(file.get(), &result);
  }
  // A file without a facet adds no mesh: an empty one would be invisible.
  if (points.empty()) return result;
  AddImportedTriangles(std::move(points), MappingFit::kToPointsRead, &result);
  RedrawAllViews();
  return result;
}
