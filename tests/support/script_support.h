// Runs scripts through the scripted runner in a fresh directory of their own.
#pragma once

#include <map>
#include <string>

#include "tools/script_runner.h"

namespace talvor::testing {

struct ScriptResult {
  int status = 0;
  std::string out;
  std::string err;
  std::string directory;  // where it ran; its files stay for inspection until the next run
};

// Runs `script` in a new empty directory holding `files` (name -> contents), with the
// options of talvor-script in `options`; the folders they name are made first.
ScriptResult runScript(const std::string& script,
                       const std::map<std::string, std::string>& files = {},
                       const runner::RunOptions& options = {});

// The contents of a file that a script left in its directory ("" when missing).
std::string fileIn(const ScriptResult& result, const std::string& name);

// The lines `sent` printed, in order, from the runner's output.
std::string sentLines(const std::string& out);

}  // namespace talvor::testing
