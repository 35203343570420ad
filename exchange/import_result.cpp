/*
 * Counts an entity that did not come in under its kind, keeping at most kMaxNamedKinds named
 * kinds.
 */
#include "exchange/import_result.h"

#include <algorithm>

void LeftOut::AddEntity(std::string_view kind) {
  const auto found = std::find_if(entities.begin(), entities.end(), [&](const auto& entry) { return entry.first == kind; });
  if (found != entities.end()) {
    ++found->second;
  } else if (entities.size() < kMaxNamedKinds) {
    entities.emplace_back(std::string(kind), 1);
  } else {
    ++otherEntities;
  }
}
