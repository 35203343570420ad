#pragma once

#include <string>
#include <string_view>

// What an IGES file's numbers are, and what its global and directory sections tell its reader.

// A real, and for a "D" exponent (the double-precision form) the value scaled by the power of ten;
// the longest number the text begins with is taken. False leaves value as it was. "inf" and "nan"
// read as what they say, and a number beyond the range of a double reads as infinity, so that
// the caller drops it as unusable.
bool ReadIgesReal(std::string_view text, double* value);

// The unit of the file's sizes: by the unit flag of the global section (parameter 14) or, when
// the flag names no unit (3, missing or out of range), by the unit's name (parameter 15), divided
// by the model scale (parameter 13: model size over real size).
struct IgesUnits {
  // What the file's sizes are multiplied by to give millimetres.
  double toMillimetres = 1;
  // The unit by its name in the plural ("inches"), empty when the file names none this reader
  // knows: its sizes are then taken as millimetres.
  std::string name;
  double modelScale = 1;
  // Whether the section has room for the unit and names none this reader knows, so that the
  // millimetres its sizes are taken as are a guess.
  bool unknown = false;
};

// The units of the global section's text: its lines' first 72 columns one after the other. A
// section without a unit, or with one of no known name, gives millimetres; a model scale that is
// not a positive number gives 1.
IgesUnits ReadIgesUnits(std::string_view globalText);

// Whether an entity of the directory, passed over by a reader of entity 128 alone, takes geometry
// of its own away from the scene: a curve, point, surface, solid, note or instance of the model
// or its drawing, when it stands on its own; a surface other than 128 also when it belongs to
// another entity, such as a trimmed surface or a face. Never the entities over surfaces that come
// in (trimmed and bounded surfaces, B-rep solids and their topology), transformations,
// definitions, properties, macros and types a program made its own.
bool IgesEntityHoldsGeometry(long type, long status);
