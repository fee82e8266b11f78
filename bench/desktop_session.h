// A display for the window benchmarks: the one the session has, else a software X server
// (Xvfb) started for the run, else SDL's offscreen driver, which shows nothing.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process_support.h"

namespace talvor::bench {

class DesktopSession {
 public:
  DesktopSession() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
      kind_ = std::string("DISPLAY ") + display;
      return;
    }
    const std::string xvfb = "/usr/bin/Xvfb";
    if (::access(xvfb.c_str(), X_OK) == 0) {
      const std::string display = ":" + std::to_string(90 + ::getpid() % 500);
      dir_ = testing::makeTempDirectory("xvfb");
      server_ = testing::startProcess(
          xvfb, {display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, dir_);
      // The server is up once its socket is there.
      const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
      for (int i = 0; i < 100 && ::access(socket.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ::setenv("DISPLAY", display.c_str(), 1);
      env_.push_back("DISPLAY=" + display);
      kind_ = "Xvfb " + display;
      return;
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    env_.push_back("SDL_VIDEODRIVER=offscreen");
    kind_ = "SDL offscreen driver (no display)";
  }
  ~DesktopSession() {
    if (server_.pid > 0) testing::stopProcess(server_);
  }
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // What a child process needs in its environment to reach the display.
  const std::vector<std::string>& env() const { return env_; }
  const std::string& kind() const { return kind_; }

 private:
  std::string dir_;
  testing::Child server_;
  std::vector<std::string> env_;
  std::string kind_;
};

// A field of /proc/PID/status (or of a thread's, given "PID/task/TID") as a number; -1 when
// it is not there.
inline long procStatusField(const std::string& process, const std::string& field) {
  const std::string text = testing::readText("/proc/" + process + "/status");
  const std::size_t at = text.find("\n" + field + ":");
  if (at == std::string::npos) return -1;
  return std::strtol(text.c_str() + at + field.size() + 2, nullptr, 10);
}

}  // namespace talvor::bench
