/*
 * Keeps the run-time strings as parallel arrays of keys and texts, searched in slot order.
 * FillStringTable stores only the rows after the menu section, and the -1 key after the last used
 * slot ends every lookup.
 */
#include "services/string_table.h"

std::array<int, kStringSlots> StringKeys = {-1};
std::array<std::string, kStringSlots> StringTexts;

std::string GetLocalizedString(int key) {
  // With a key stored twice, the first slot wins.
  for (int slot = 0; slot < kStringSlots && StringKeys[slot] >= 0; ++slot) {
    if (StringKeys[slot] == key) return StringTexts[slot];
  }
  return "";
}

std::string FillStringArguments(std::string_view text, std::initializer_list<std::string_view> arguments) {
  std::string filled;
  const std::string_view* next = arguments.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' before any other character, or at the end, is copied as it is: "%s of %d%%" with {"3"}
    // gives "3 of %d%".
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == '%')) {
      if (text[i + 1] == '%') {
        filled += '%';
      } else if (next != arguments.end()) {
        filled += *next++;
      }
      ++i;
      continue;
    }
    filled += text[i];
  }
  return filled;
}

std::string CountedString(int pluralKey, int singularKey, std::size_t count, std::string_view argument) {
  return FillStringArguments(GetLocalizedString(count == 1 ? singularKey : pluralKey), {argument});
}

void FillStringTable(std::span<const MenuTableRow> table, const std::vector<std::string>& rowTexts) {
  ClearStringTable();
  const std::span<const MenuTableRow> strings = SplitMenuTable(table).strings;
  // The offset of the string rows in the whole table, so rowTexts, one per table row, is indexed
  // by the same row.
  const std::size_t first = static_cast<std::size_t>(strings.data() - table.data());
  int slot = 0;
  for (std::size_t row = first; row < first + strings.size() && slot < kStringSlots; ++row) {
    if (rowTexts[row].empty()) continue;
    StringKeys[slot] = table[row].id;
    StringTexts[slot] = rowTexts[row];
    ++slot;
  }
  // When every slot is used, no end mark is written and the slot count alone ends lookups.
  if (slot < kStringSlots) StringKeys[slot] = -1;
}

void ClearStringTable() {
  StringKeys.fill(0);
  StringKeys[0] = -1;
  for (std::string& text : StringTexts) text.clear();
}
