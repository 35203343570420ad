#pragma once

#include <cstddef>

#include "kernel/geom_object.h"

// The framing of a design file, shared by designs, inserted files and the gem library: a magic,
// then ':' and an object record for each object, then '#'.
inline constexpr char kDesignFileMagic[] = "TALVERNOSIGN0100";
inline constexpr std::size_t kDesignFileMagicBytes = sizeof kDesignFileMagic - 1;

// What a read of an object list knows of what it could not take in.
struct ObjectListLoss {
  // Records skipped as damaged: of an unknown kind, or read to their end but unusable.
  int damaged = 0;
  // The input ended before the end byte, inside a record or between two, or a record claimed more
  // than the input holds: whatever followed could not be read.
  bool endedEarly = false;
  // The objects read whole and kept.
  int readWhole = 0;

  bool Any() const { return damaged > 0 || endedEarly; }
};

// Reads an object list from the current object stream. Returns the number of objects kept and
// their chain in *list (the caller owns it; null when none), or -1 when the magic does not match.
// Removed curves (state 4 or more) and objects on negative layers are dropped. The list also ends
// at the end of the input; a record cut short comes back as a deleted object (kStateBadRecord).
// loss, when given, receives what could not be read.
int ReadObjectList(CGeomObject** list, int withMagic, ObjectListLoss* loss = nullptr);

// Writes the magic, every object of the chain from head whose state is 0 or more, and the end
// byte to the current object stream.
void WriteObjectList(CGeomObject* head);
