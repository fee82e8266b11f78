/*
 * Checks the help text that helpPageLine returns for a page and a line, both counted from 1. Line
 * lengths are held equal first, then the fixed wording and the answers at the edges are compared.
 */
#include "screen/help_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace talvor {
namespace {

TEST(HelpPages, EveryLineHasTheSameLengthSoPagesOverwriteEachOther) {
  for (int page = 1; page <= kHelpPages; ++page)
    for (int line = 1; line <= kHelpLinesPerPage; ++line)
      EXPECT_EQ(helpPageLine(page, line).size(), kHelpLineLength) << page << "/" << line;
}

TEST(HelpPages, TitlesAndKeyLegends) {
  const char* titles[] = {
      "*BASIC RADIO CONTROLS*",      "*BASIC RADIO CONTROLS*",      "*BASIC RADIO CONTROLS*",
      "*MEMORY MANAGEMENT*",         "*INFORMATION RETRIEVAL*",     "*SCAN FUNCTIONS*",
      "*CLOCK AND TIMER FUNCTIONS*", "*CLOCK AND TIMER FUNCTIONS*", "*MISCELLANEOUS*"};
  const char* legends[] = {" <PGUP>", " <PGDN>", " <HOME>", " <END >"};
  for (int page = 1; page <= kHelpPages; ++page) {
    // titles holds nine entries indexed from 0, so a tenth help page needs a title here too.
    EXPECT_TRUE(helpPageLine(page, 1).starts_with(titles[page - 1])) << page;
    for (int line = 2; line <= 5; ++line)
      EXPECT_TRUE(helpPageLine(page, line).starts_with(legends[line - 2])) << page << "/" << line;
  }
  EXPECT_EQ(helpPageLine(3, 6), std::string(kHelpLineLength, ' '));
  // A page number out of range gives an empty string, not a blank padded line.
  EXPECT_TRUE(helpPageLine(0, 1).empty());
  EXPECT_TRUE(helpPageLine(10, 1).empty());
}

}  // namespace
}  // namespace talvor
