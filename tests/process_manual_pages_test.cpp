// Every installed program has a manual page that names each option its --help shows, and the
// version the programs report.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "core/command_line.h"
#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

// Splits TALVOR_PROGRAMS on whitespace, so repeated blanks or line ends yield no empty names.
std::vector<std::string> installedPrograms() {
  std::istringstream names(TALVOR_PROGRAMS);
  std::vector<std::string> programs;
  for (std::string name; names >> name;) programs.push_back(name);
  return programs;
}

// Captures standard output only and drops the exit status; if the pipe cannot be opened the result
// is empty, which the caller has to check for.
std::string outputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The options as roff writes them: "--port" is "\-\-port" in the page's source.
std::set<std::string> optionsNamedIn(const std::string& text) {
  // A letter must follow the two dashes, so a bare "--" is no option, and the match stops at "="
  // or a blank: "--port=5" gives "--port".
  static const std::regex option(R"(--[a-z][a-z0-9-]*)");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::string unescapedRoff(std::string page) {
  // Each replacement shortens the text by one character, so searching again from the start comes
  // to an end.
  for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.replace(at, 2, "-");
  return page;
}

class ManualPage : public ::testing::TestWithParam<std::string> {};

TEST_P(ManualPage, NamesEveryOptionOfTheHelpAndTheVersion) {
  const std::string& program = GetParam();
  const std::string page = readText(std::string(TALVOR_SOURCE_DIR) + "/docs/" + program + ".1");
  ASSERT_FALSE(page.empty()) << "docs/" << program << ".1 is missing";
  const std::string help = outputOf(std::string(TALVOR_BINARY_DIR) + "/" + program + " --help");
  const std::set<std::string> inHelp = optionsNamedIn(help);
  // Without this, a program that failed to run would give an empty set and the loop below would
  // pass without checking anything.
  ASSERT_TRUE(inHelp.count("--help")) << help;
  const std::set<std::string> inPage = optionsNamedIn(unescapedRoff(page));
  // The check goes one way: an option that only the page names is not reported.
  for (const std::string& option : inHelp)
    EXPECT_TRUE(inPage.count(option)) << "docs/" << program << ".1 lacks " << option;
  // Searches the page as written, with its roff escapes still in place.
  EXPECT_NE(page.find("\"talvor " + talvorVersion() + "\""), std::string::npos)
      << "the page's .TH line names another version than " << talvorVersion();
}

INSTANTIATE_TEST_SUITE_P(Installed, ManualPage, ::testing::ValuesIn(installedPrograms()),
                         [](const ::testing::TestParamInfo<std::string>& testCase) {
                           std::string name = testCase.param;
                           // googletest allows only letters, digits and underscores in these
                           // names: "talvor-files" becomes "talvor_files".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace talvor::testing
