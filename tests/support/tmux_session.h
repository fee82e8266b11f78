// A program run in a detached session of a private tmux server, for the tests of the
// terminal front end: keys typed with send-keys, the screen read with capture-pane.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace talvor::testing {

// Generous: CI machines may be loaded; every wait ends as soon as its condition holds.
inline constexpr double kTmuxPatience = 30;

// What a shell command printed on its standard output.
std::string commandOutput(const std::string& command);

bool tmuxAvailable();

std::vector<std::string> textLines(const std::string& text);

// A terminal row as the program's text: frame lines and dots read as blanks, 80 columns.
std::string textOf(const std::string& utf8);

// Rows as one text, each between bars, for failure messages.
std::string joined(const std::vector<std::string>& rows);

// A session's script: in `dir`, under LANG=C.UTF-8 and `environment` (" NAME=VALUE…" or ""),
// runs `command` (the program and its options) with its pid in talvor.pid and its standard
// error in talvor.err, prints "EXITED " and its status when `sayExit`, then waits.
std::string programScript(const std::string& dir, const std::string& command,
                          const std::string& environment, bool sayExit);

// The pid the script wrote to `dir`/talvor.pid; 0 before it has.
pid_t programPid(const std::string& dir);

class TmuxSession {
 public:
  // Runs `script` (a shell script) in a new detached session of a private tmux server whose
  // socket and files live in `dir`.
  TmuxSession(const std::string& dir, const std::string& script, int width, int height);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string tmux(const std::string& args);
  std::vector<std::string> capture(bool escapes = false);
  bool contains(const std::string& text);
  // "alternate screen, cursor shown" as tmux keeps them for the pane.
  std::string terminalState();
  void type(const std::string& text);
  void key(const std::string& name);

  // Polls until `done` holds; false after `patience` seconds.
  bool waitUntil(const std::function<bool()>& done, double patience = kTmuxPatience);

 private:
  std::string dir_;
};

}  // namespace talvor::testing
