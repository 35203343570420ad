/*
 * Makes a uniquely named scratch directory under the system temp path for tests, writes and lists
 * files in it, and deletes it with its contents on destruction. Write hands the bytes to
 * WriteWholeFile and returns File(name); the free helpers do binary whole-file I/O.
 */
#include "temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumidrex-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside the buffer, so pattern then holds the created directory's
  // name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Restores owner rights on the directory before removal; errors are ignored so the destructor
  // never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  WriteWholeFile(File(name), bytes);
  return File(name);
}

std::string TempDir::Write(const std::string& name, std::string_view text) const {
  return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // Sorted because directory_iterator's order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // A missing or unopenable file reads as empty, like an empty file.
  if (!in) return {};
  // Read in one piece: the files of a mesh export run to megabytes.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  // Opened at the end, so tellg gave the size; a failed tellg of -1 becomes 0.
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Trims to the bytes actually read if the file proved shorter.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  // Failures are not reported, so an unopenable path silently writes nothing.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
