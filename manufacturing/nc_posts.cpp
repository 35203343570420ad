/*
 * Turns a machining run's moves into the text of one of four NC dialects, writing each line with
 * CR LF to the shared OutputFile. The base class keeps the last written position in x, y and z,
 * and each dialect writes its own header, ending, mode changes and moves. G-code writes only the
 * axes that moved. Micromaster writes all three axes, with RAP or FEED taken from its rapid flag.
 * The Roland posts write whole steps. MakeNcPost chooses the post from the dialog's dialect index.
 */
#include "manufacturing/nc_posts.h"

#include <cmath>
#include <limits>

#include "exchange/number_format.h"
#include "exchange/output_file.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Changes smaller than this are not worth a G-code word, and values this close to 0 print as 0.
constexpr double kGCodeResolution = 0.00001;

// Where a Micromaster program parks the tool at its end, in millimetres.
constexpr double kMicromasterParkHeight = 20.0;

// floor(v * f + 0.5), held within int.
int RolandSteps(float value, int unitsPerMillimetre) {
  // Rounds half up: 1.2 mm at 40 steps per millimetre gives floor(48.00000 + 0.5) = 48.
  const double steps = std::floor(static_cast<double>(value) * unitsPerMillimetre + 0.5);
  // Written negated so that a NaN, for which every comparison is false, also maps to the int
  // minimum.
  if (!(steps > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (steps > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(steps);
}

}  // namespace

void CNcPost::WriteLine(std::string_view text) {
  file_.Write(text);
  file_.Write(kLineEnd);
}

void CNcPost::WriteText(std::string_view text) {
  // Text after the last "\n" is written without a line end, and empty text writes nothing:
  // "F2.0;\nV2.0;\n" gives exactly two lines.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      file_.Write(text.substr(start));
      return;
    }
    WriteLine(text.substr(start, end - start));
    start = end + 1;
  }
}

void CNcPostGCode::BeginProgram() {
  WriteLine("G90");
  WriteLine("G94");
  WriteLine(inches() ? "G20" : "G21");
  WriteLine("M03");
}

void CNcPostGCode::EndProgram() {
  WriteLine("M05");
  WriteLine("M00");
  WriteLine("M02");
}

void CNcPostGCode::FeedMode() { WriteLine("G01"); }

void CNcPostGCode::RapidMode() { WriteLine("G00"); }

void CNcPostGCode::MoveTo(float newX, float newY, float newZ) {
  char line[3 * (2 + kFormattedNumberRoom)];
  char* end = line;
  float* const last[3] = {&x, &y, &z};
  const float next[3] = {newX, newY, newZ};
  for (int axis = 0; axis < 3; ++axis) {
    float value = next[axis];
    // Compared with the last written value, not the last requested one, so small steps add up
    // until they pass the resolution. A NaN is never written.
    if (!(std::fabs(static_cast<double>(value) - static_cast<double>(*last[axis])) >= kGCodeResolution)) continue;
    // Keeps a value such as -0.000001 from printing as a tiny negative number instead of 0.
    if (std::fabs(static_cast<double>(value)) < kGCodeResolution) value = 0.0f;
    *last[axis] = value;
    *end++ = ' ';
    *end++ = axisLetters[axis];
    end = FormatGeneral(end, value);
  }
  // A move in which no axis changed writes nothing, not an empty line.
  if (end != line) WriteLine(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void CNcPostMicromaster::BeginProgram() {
  WriteText(kMicromasterHeader);
}

void CNcPostMicromaster::EndProgram() {
  // In millimetres the park line is a fixed literal. In inches the height is computed below.
  if (!inches()) {
    WriteText("MOV/RAP,0.,0.,20.,\n");
    return;
  }
  char line[16 + kFormattedNumberRoom];
  char* end = line;
  for (const char c : std::string_view("MOV/RAP,0.,0.,")) *end++ = c;
  // In inches, 20 * (1 / 25.4) gives about 0.787402.
  end = FormatGeneral(end, static_cast<float>(kMicromasterParkHeight * Millimetre()));
  *end++ = ',';
  WriteLine(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void CNcPostMicromaster::MoveTo(float newX, float newY, float newZ) {
  char line[16 + 3 * (1 + kFormattedNumberRoom)];
  // Chosen by the last call of RapidMode or FeedMode, and feed until either is called.
  const std::string_view word = rapid ? "MOV/RAP" : "MOV/FEED";
  char* end = line;
  for (const char c : word) *end++ = c;
  for (const float value : {newX, newY, newZ}) {
    *end++ = ',';
    end = FormatGeneral(end, value);
  }
  *end++ = ',';
  WriteLine(std::string_view(line, static_cast<std::size_t>(end - line)));
  x = newX;
  y = newY;
  z = newZ;
}

void CNcPostRoland::FeedMode() { WriteText("F2.0;\nV2.0;\n"); }

void CNcPostRoland::MoveTo(float newX, float newY, float newZ) {
  char line[8 + 3 * (1 + kFormattedNumberRoom)];
  char* end = line;
  // Only the first value is preceded by 'Z': (2.5, 5, 1.25) at 40 steps per millimetre gives
  // "Z100,200,50;".
  char separator = 'Z';
  for (const float value : {newX, newY, newZ}) {
    *end++ = separator;
    end = FormatInteger(end, RolandSteps(value, unitsPerMillimetre_));
    separator = ',';
  }
  *end++ = ';';
  WriteLine(std::string_view(line, static_cast<std::size_t>(end - line)));
  x = newX;
  y = newY;
  z = newZ;
}

void CNcPostRolandMdx15::BeginProgram() { WriteText(kRolandMdx15Header); }

void CNcPostRolandMdx15::EndProgram() { WriteText("H;\n"); }

void CNcPostRolandMdx15::RapidMode() { WriteText("F15.0;\nV15.0;\n"); }

void CNcPostRolandMdx500::BeginProgram() { WriteText(kRolandMdx500Header); }

void CNcPostRolandMdx500::EndProgram() { WriteText("H;\n;\n"); }

void CNcPostRolandMdx500::RapidMode() { WriteText("F85.0;\nV85.0;\n"); }

// Index 0 and any unknown index give G-code. The Roland posts take no inches flag.
std::unique_ptr<CNcPost> MakeNcPost(int dialect, OutputFile& file, bool inches) {
  switch (dialect) {
    case 1:
      return std::make_unique<CNcPostMicromaster>(file, inches);
    case 2:
      return std::make_unique<CNcPostRolandMdx15>(file);
    case 3:
      return std::make_unique<CNcPostRolandMdx500>(file);
    default:
      return std::make_unique<CNcPostGCode>(file, inches);
  }
}
