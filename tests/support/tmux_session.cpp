/*
 * Drives a program inside a tmux server of its own by running tmux commands through the shell.
 * programScript builds the script that a TmuxSession starts in its pane, and programPid reads the
 * pid that script leaves in the directory. From then on keys go in through type and key, and
 * capture brings the screen back as rows. Since the program draws in its own time, checks on the
 * screen belong inside waitUntil. The destructor ends the server and with it the pane.
 */
#include "tests/support/tmux_session.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace talvor::testing {

std::string commandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

bool tmuxAvailable() {
  // `command -v` prints a path or name when the shell finds tmux and nothing otherwise.
  return !commandOutput("command -v tmux 2>/dev/null").empty();
}

std::string programScript(const std::string& dir, const std::string& command,
                          const std::string& environment, bool sayExit) {
  // The inner shell writes its own pid and then execs the program, which keeps that pid, so
  // signals reach the program itself. `command` stands between single quotes and must contain
  // none. The closing sleep keeps the pane open, so the last screen can still be read after the
  // program ends.
  return "cd " + dir + "\nexport LANG=C.UTF-8" + environment +
         "\nunset LC_ALL LC_CTYPE\nsh -c 'echo $$ > talvor.pid; exec " + command +
         "' 2> talvor.err\n" + (sayExit ? "echo \"EXITED $?\"\n" : "") + "exec sleep 600\n";
}

pid_t programPid(const std::string& dir) {
  pid_t pid = 0;
  std::ifstream(dir + "/talvor.pid") >> pid;
  return pid;
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::string textOf(const std::string& utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    // Decodes UTF-8 by hand. E2 94 8C has lead 0xE2, hence length 3 and mask 0x0F, and gives
    // 0x250C, a frame corner that reads as a blank. Characters beyond ASCII outside the two drawn
    // ranges become '?'.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    const bool drawn = (c >= 0x2500 && c <= 0x257F) || (c >= 0x2800 && c <= 0x28FF);
    text += drawn ? ' ' : c < 0x80 ? static_cast<char>(c) : '?';
  }
  // tmux leaves off trailing blanks, so short rows are filled up to 80; longer ones are cut.
  text.resize(80, ' ');
  return text;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "|\n";
  return text;
}

TmuxSession::TmuxSession(const std::string& dir, const std::string& script, int width, int height)
    : dir_(dir) {
  std::ofstream(dir + "/session.sh") << script;
  // The terminal of tmux's own with 16 colours, whatever the machine's tmux defaults to.
  std::ofstream(dir + "/tmux.conf") << "set -g default-terminal tmux-256color\n";
  tmux("new-session -d -s talvor -x " + std::to_string(width) + " -y " + std::to_string(height) +
       " 'sh " + dir + "/session.sh'");
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
}

std::string TmuxSession::tmux(const std::string& args) {
  // The socket path in `dir_` separates this server from the user's own and from other sessions.
  // Error messages are merged into the result, so a failed command shows up in the captured text.
  return commandOutput("tmux -S " + dir_ + "/tmux.sock -f " + dir_ + "/tmux.conf " + args +
                       " 2>&1");
}

std::vector<std::string> TmuxSession::capture(bool escapes) {
  return textLines(tmux(std::string("capture-pane -p") + (escapes ? " -e" : "") + " -t talvor"));
}

bool TmuxSession::contains(const std::string& text) {
  for (const std::string& row : capture())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

std::string TmuxSession::terminalState() {
  return tmux("display -p -t talvor '#{alternate_on} #{cursor_flag}'");
}

void TmuxSession::type(const std::string& text) {
  // -l sends the characters literally, so a word such as Enter is typed and not taken as a key
  // name. The text must contain no single quote.
  tmux("send-keys -t talvor -l '" + text + "'");
}

void TmuxSession::key(const std::string& name) {
  tmux("send-keys -t talvor " + name);
}

bool TmuxSession::waitUntil(const std::function<bool()>& done, double patience) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last look after the deadline, for a condition that came true during the final sleep.
  return done();
}

}  // namespace talvor::testing
