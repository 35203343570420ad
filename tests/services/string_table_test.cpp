/*
 * Tests that texts are looked up by number, with an empty result for any number not in the table,
 * including -1, and that a returned string keeps its text through later lookups. The fixed
 * resource texts are checked as well, and no language replaces them.
 */
#include "services/string_table.h"

#include "program_state.h"
#include "services/resource_strings.h"

namespace {

using StringTableTest = LumidrexTest;

TEST_F(StringTableTest, TextsByNumber) {
  EXPECT_EQ(GetLocalizedString(10016), "Invalid file format!");
  EXPECT_EQ(GetLocalizedString(10137), "Are you sure to Cancel?");
  EXPECT_EQ(GetLocalizedString(1), "OK");
  EXPECT_EQ(GetLocalizedString(4000), "Cut&&Paste");
  EXPECT_EQ(GetLocalizedString(30103), "Actual size");
  EXPECT_EQ(GetLocalizedString(99999), "Spare text 99999");
  EXPECT_EQ(GetLocalizedString(34000), "Round Diamond Size");
  EXPECT_EQ(GetLocalizedString(10143), "%s objects could not be read from %s.");
  EXPECT_EQ(GetLocalizedString(10072), "");  // not in the table
  EXPECT_EQ(GetLocalizedString(-1), "");
  // The key table ends with -1 at index 515.
  EXPECT_EQ(StringKeys[515], -1);
}

TEST_F(StringTableTest, AResultStaysValidThroughLaterLookups) {
  const std::string first = GetLocalizedString(10015);
  // Cycling lookups through three other numbers must leave the earlier result unchanged.
  for (int i = 0; i < 40; ++i) GetLocalizedString(10016 + i % 3);
  EXPECT_EQ(first, "Cannot write to file!");
}

TEST_F(StringTableTest, FixedTextsNoLanguageReplaces) {
  EXPECT_EQ(ApplicationTitle(), "Lumidrex 5.1");
  EXPECT_EQ(GetResourceString(kUntitledString), "Untitled");
  EXPECT_EQ(GetResourceString(12), "");
  EXPECT_EQ(DesignFileFilter(), "Lumidrex Files (*.lxd)|*.lxd|All Files (*.*)|*.*|");
}

}  // namespace
