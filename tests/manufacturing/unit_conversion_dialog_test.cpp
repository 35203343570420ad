#include "manufacturing/unit_conversion_dialog.h"

#include <gtest/gtest.h>

#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "program_state.h"

namespace {

using UnitConversionTest = LumidrexTest;

TEST_F(UnitConversionTest, EachButtonSetsItsScaleAndCancelKeepsIt) {
  // The length of the program's units: inches after "mm -> inch" and "cm -> inch", centimetres
  // after "mm -> cm" and "inch -> cm", millimetres else.
  const struct {
    int code;
    double scale;
    double unit;
  } cases[] = {{1, 1, 1},           {11, 10, 1},     {12, 0.1, 10},        {13, 25.4, 1},
               {14, 1 / 25.4, 25.4}, {15, 2.54, 10}, {16, 1 / 2.54, 25.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Headless().AnswerDialog(CUnitConversionDlg::kName, [&c](DialogModel&) { return c.code; });
    float scale = 7.0f;
    EXPECT_TRUE(AskUnitConversion(&scale));
    EXPECT_EQ(scale, static_cast<float>(c.scale));
    EXPECT_EQ(ProgramUnitMillimetres(scale), c.unit);
  }
  // The dialog's text of a scale reads back as the same unit; a scale typed near it does not.
  for (const float typed : {0.0393701f, 0.393701f}) EXPECT_EQ(ProgramUnitMillimetres(typed), 25.4) << typed;
  for (const float typed : {0.0394f, 0.39f, 0.0f, 25.4f, 0.11f, 2.5f}) EXPECT_EQ(ProgramUnitMillimetres(typed), 1) << typed;
  Headless().AnswerDialog(CUnitConversionDlg::kName, [](DialogModel&) { return kAnswerCancel; });
  float scale = 7.0f;
  EXPECT_FALSE(AskUnitConversion(&scale));
  EXPECT_EQ(scale, 7.0f);
}

}  // namespace
