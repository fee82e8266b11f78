// A FIFO where TALVOR.HIS or TALVOR.CFG should be is passed over as any file that is not a
// regular one, instead of holding the program up for ever as it waits for a writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

TEST(FifoInAFilesPlace, IsPassedOverAndTheRunGoesOn) {
  for (const char* name : {"TALVOR.HIS", "TALVOR.CFG"}) {
    const std::string dir = makeTempDirectory("fifo");
    ASSERT_EQ(::mkfifo((dir + "/" + name).c_str(), 0600), 0);
    std::ofstream(dir + "/script") << "start\nrun 3\nline AF\nrun 1\nrow 17\n";
    const std::string command =
        "cd '" + dir + "' && timeout 20 " + kBin + "/talvor-script script > out 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << name << readText(dir + "/out");
    EXPECT_NE(readText(dir + "/out").find("AGC F"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace talvor::testing
