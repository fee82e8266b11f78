#include "core/talvor.h"

#include <memory>

#include "core/command_loop.h"
#include "core/network_control.h"
#include "core/recording_start.h"
#include "core/startup.h"
#include "core/wake_up.h"
#include "display/link_notices.h"
#include "radio/receiver_commands.h"
#include "record/recorder.h"
#include "record/recording_clock.h"
#include "screen/history_file.h"
#include "state/program.h"

namespace talvor {

namespace {

// Whatever ends the run, the recording under way is closed with all it captured.
class RecordingGuard {
 public:
  explicit RecordingGuard(Program& program) : program_(program) {}
  ~RecordingGuard() { tapeRelayOff(program_); }
  RecordingGuard(const RecordingGuard&) = delete;
  RecordingGuard& operator=(const RecordingGuard&) = delete;

 private:
  Program& program_;
};

// How often --follow refreshes the status: the receiver's own knob shows within a second.
constexpr double kFollowPeriod = 1;
}  // namespace

int runTalvor(Machine& machine, const TalvorCommandLine& line) {
  // Every wait goes through the recorder's clock, which writes out the captured sound.
  RecordingClock clock(machine.clock);
  Machine recorded{clock,         machine.keyboard,   machine.serial,
                   machine.frame, machine.screenHost, machine.shell,
                   machine.files, machine.network,    machine.audio};
  Program program(recorded);
  clock.attach(program);
  applyRecordingOptions(line.recording, program.recording);
  RecordingGuard recordingGuard(program);
  ReceiverWakeUp wakeUp(program);
  connectLinkNotices(program);
  std::unique_ptr<NetworkControl> network;
  program.sweeps.directory = line.sweeps;
  program.scanLog.directory = line.log;
  try {
    startUp(program, line);
    program.display.followPeriod = line.follow ? kFollowPeriod : 0;
    program.loop.wakeUpService = &wakeUp;
    // Clients' lines wait in the port until here, where the run's record is set up.
    network = attachNetworkControl(program);
    commandLoop(program);
  } catch (const StopRequest& stop) {
    tapeRelayOff(program);
    // Closing the window or a stop signal ends the program as END does, without the closing
    // pause; also while the options summary is still up.
    if (stop.windowClosed && program.loop.receiverScanning && program.link.isOpen()) {
      stopScan(program.link);
      program.link.SSLEEP(kSettingSettle);
    }
    program.link.closeLink();
    if (!stop.windowClosed) throw;
    saveCommandHistory(program.machine.files, program.history);
  }
  return 0;
}

}  // namespace talvor
