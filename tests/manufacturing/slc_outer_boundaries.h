#pragma once

#include <cstdio>
#include <string>

#include "manufacturing/slc_reader.h"

// The outer boundaries of a slice file: the counter-clockwise ones, each the section of one slab's
// solid in a slice mesh; -1 when the file does not open.
inline int OuterBoundaries(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return -1;
  SlcReader reader(file);
  std::string header;
  float thickness = 0;
  int outer = 0;
  if (reader.ReadHeaderText(&header) && reader.ReadSamplingTable(&thickness)) {
    SlcLayer layer;
    while (reader.ReadLayer(&layer) == SlcReader::Record::kLayer) {
      for (const auto& ring : layer.boundaries) {
        double twice = 0;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
          twice += double(ring[i].x) * ring[i + 1].y - double(ring[i + 1].x) * ring[i].y;
        }
        if (twice > 0) ++outer;
      }
    }
  }
  std::fclose(file);
  return outer;
}
