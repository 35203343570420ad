#pragma once

#include <memory>
#include <string_view>

class OutputFile;

// The first lines each dialect writes ("\n" ends a line), by which a program's dialect is known
// again, and the steps per millimetre of the Roland dialects.
inline constexpr std::string_view kMicromasterHeader =
    "REM/ *** Micromaster CNC Program***\nREM/\nREM/TE,** Press Return **\nREM/\nCYCLE/STEP\nCYCLE/AUTO\n";
inline constexpr std::string_view kRolandMdx15Header = ";;^IN;\n!MC1;\n^PR;\nV15.0;\nZ0,0,162.6;\n^PA;\n";
inline constexpr std::string_view kRolandMdx500Header =
    ";;^IN;\n!MC1;\nV85.0;\n^PR;\nZ0,0,10500;\n^PA;\nZ0,0,406;\nV15.0;\n";
inline constexpr int kRolandMdx15StepsPerMillimetre = 40;
inline constexpr int kRolandMdx500StepsPerMillimetre = 100;
inline constexpr double kMillimetresPerInch = 25.4;

// How many of G-code's numbers make one length of a program whose lengths are unitMillimetres long
// (1, 10 or 25.4): G-code says millimetres or inches only, so a program in centimetres is written
// in millimetres.
double GCodeNumbersPerLength(double unitMillimetres);

// One machine dialect of an NC program: turns the generator's moves into that dialect's text.
// Every line ends in CR LF, whatever the platform: the machines' controllers expect it.
class CNcPost {
 public:
  // unitMillimetres: how long one of the program's lengths is, 25.4 after a conversion to inches,
  // 10 after one to centimetres; numbersPerLength: what the dialect writes for one such length.
  CNcPost(OutputFile& file, double unitMillimetres, double numbersPerLength)
      : file_(file), unitMillimetres_(unitMillimetres), numbersPerLength_(numbersPerLength) {}
  virtual ~CNcPost() = default;
  CNcPost(const CNcPost&) = delete;
  CNcPost& operator=(const CNcPost&) = delete;

  // The text and a line end.
  void WriteLine(std::string_view text);
  virtual void BeginProgram() = 0;
  virtual void EndProgram() = 0;
  virtual void FeedMode() = 0;
  virtual void RapidMode() = 0;
  virtual void MoveTo(float x, float y, float z) = 0;

  // One millimetre in the program's lengths. The heights the program adds of its own (the safe
  // height over the stock, where the tool parks at the end) are millimetres at the machine.
  double Millimetre() const { return 1.0 / unitMillimetres_; }

  // The last written position; the generator sets it before the first move.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  char axisLetters[3] = {'X', 'Y', 'Z'};

 protected:
  // Writes text whose every "\n" becomes CR LF.
  void WriteText(std::string_view text);
  bool inches() const { return unitMillimetres_ == kMillimetresPerInch; }
  // The number written for a length of the program.
  double Number(float length) const { return static_cast<double>(length) * numbersPerLength_; }

 private:
  OutputFile& file_;
  double unitMillimetres_;
  double numbersPerLength_;
};

// "Standard GM Code": only the axes that changed. The header says the program's units (G21
// millimetres, G20 inches; a program in centimetres is written in millimetres); the feed rate is
// left to the machine's setting.
class CNcPostGCode : public CNcPost {
 public:
  explicit CNcPostGCode(OutputFile& file, double unitMillimetres = 1.0)
      : CNcPost(file, unitMillimetres, GCodeNumbersPerLength(unitMillimetres)) {}
  void BeginProgram() override;
  void EndProgram() override;
  void FeedMode() override;
  void RapidMode() override;
  void MoveTo(float x, float y, float z) override;
};

// "Micromaster CNC": every move names all three axes and whether it is rapid; the program ends
// parked 20 mm over the origin.
class CNcPostMicromaster : public CNcPost {
 public:
  explicit CNcPostMicromaster(OutputFile& file, double unitMillimetres = 1.0) : CNcPost(file, unitMillimetres, 1.0) {}
  void BeginProgram() override;
  void EndProgram() override;
  void FeedMode() override { rapid = 0; }
  void RapidMode() override { rapid = 1; }
  void MoveTo(float x, float y, float z) override;

  int rapid = 0;
};

// The Roland dialects write integer steps of a millimetre, whatever the program's lengths.
class CNcPostRoland : public CNcPost {
 public:
  void FeedMode() override;
  void MoveTo(float x, float y, float z) override;

 protected:
  CNcPostRoland(OutputFile& file, double unitMillimetres, int stepsPerMillimetre)
      : CNcPost(file, unitMillimetres, stepsPerMillimetre * unitMillimetres) {}
};

// "Roland MDX-15/20": steps of 0.025 mm.
class CNcPostRolandMdx15 : public CNcPostRoland {
 public:
  explicit CNcPostRolandMdx15(OutputFile& file, double unitMillimetres = 1.0) : CNcPostRoland(file, unitMillimetres, kRolandMdx15StepsPerMillimetre) {}
  void BeginProgram() override;
  void EndProgram() override;
  void RapidMode() override;
};

// "Roland MDX-500/650": steps of 0.01 mm.
class CNcPostRolandMdx500 : public CNcPostRoland {
 public:
  explicit CNcPostRolandMdx500(OutputFile& file, double unitMillimetres = 1.0)
      : CNcPostRoland(file, unitMillimetres, kRolandMdx500StepsPerMillimetre) {}
  void BeginProgram() override;
  void EndProgram() override;
  void RapidMode() override;
};

// The dialect names, by index of the NC Machining dialog.
inline constexpr const char* kNcDialectNames[4] = {"Standard GM Code", "Micromaster CNC", "Roland MDX-15/20",
                                                   "Roland MDX-500/650"};

// The post of a dialect index for a program whose lengths are unitMillimetres long; an unknown
// index gives G-code.
std::unique_ptr<CNcPost> MakeNcPost(int dialect, OutputFile& file, double unitMillimetres);
