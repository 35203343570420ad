#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a reader left out of a file, by kind. What holds no geometry (a drawing's viewports and
// the entities of its paper space) is no part of it.
struct LeftOut {
  // The kinds named one by one; a file of any names cannot make the list long.
  static constexpr std::size_t kMaxNamedKinds = 12;
  // Entities that did not come in, by the file's own name of their kind ("INSERT", "type 144"),
  // in the order first met: kinds the reader does not read and damaged ones of kinds it reads.
  std::vector<std::pair<std::string, std::size_t>> entities;
  // Values that are no number, more than one, not finite, or name nothing the file holds.
  std::size_t damagedValues = 0;
  std::size_t surfacesWithoutExtent = 0;
  // Triangles that are incomplete, damaged or not finite, or that the file claims and does not hold.
  std::size_t facets = 0;
  // Entities of the kinds met after the named ones.
  std::size_t otherEntities = 0;
  // Holes that trimmed surfaces and faces cut in surfaces that came in whole.
  std::size_t surfaceHoles = 0;

  void AddEntity(std::string_view kind);
  bool Empty() const {
    return entities.empty() && otherEntities == 0 && damagedValues == 0 && surfacesWithoutExtent == 0 && facets == 0 &&
           surfaceHoles == 0;
  }
  bool operator==(const LeftOut&) const = default;
};

// What an exchange reader made of a file. The readers stay silent, since the outside-program
// exchange runs unattended; the commands turn this into a status-bar text, so a user whose file
// was damaged learns it without being stopped.
struct ImportResult {
  bool opened = false;    // the file could be opened at all
  std::size_t added = 0;  // objects added to the scene
  LeftOut leftOut;        // what the file held and the scene did not get; what was whole stays
  // The farthest an added surface lies from the one the file describes, in millimetres.
  double largestDeviation = 0;
  // The unit a file's sizes were converted from to millimetres, by its name in the plural
  // ("inches"), and the model scale they were divided by; empty when they were taken as they are.
  std::string convertedFrom;
  double modelScale = 1;
  // Whether the file names no unit the reader knows, its sizes being taken as millimetres.
  bool unitUnknown = false;
};
