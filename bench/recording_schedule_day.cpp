// A day and two hours of the schedule in the scripted runner with three recorded windows
// (one across midnight): the wall time, and each file's length against its window. The sound
// is a 997 Hz tone, whose phase runs through a whole second before it repeats: every sample of
// a file is checked to follow the one before, so that none was lost or written twice.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bench/script_timing.h"
#include "tools/script_runner.h"

namespace {

const char* kSchedule =
    "CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE,BW,FREQMHZ,NAME,START,END\r\n"
    "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,\"NEWS\",2300TO,0100TF\r\n"
    "2,M,OFF,OFF,OFF,S,OFF,OFF,1,USB,2.3,14.2,\"DX\",0500TO,0530TF\r\n"
    "3,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,6.07,\"MUSIC\",1200TO,1300TF\r\n";

constexpr double kHertz = 997;
constexpr double kAmplitude = 32768 * 0.5011872336272722;  // -6 dBFS
constexpr int kRate = 16000;

struct Window {
  const char* file;
  double seconds;  // 0: cut by the end of the run
};

std::int16_t toneSample(long long n) {
  const double turn = std::fmod(kHertz * static_cast<double>(n), kRate) / kRate;
  return static_cast<std::int16_t>(std::lround(kAmplitude * std::sin(2 * std::numbers::pi * turn)));
}

// The samples read back; the number of the first one the source gave, found from the first
// samples; how many samples break the run (a gap or a repeat).
long long breaks(const std::vector<short>& samples) {
  long long first = -1;
  for (long long n0 = 0; n0 < kRate && first < 0; ++n0) {
    bool fits = true;
    for (int i = 0; i < 64 && fits; ++i)
      fits = toneSample(n0 + i) == samples[static_cast<std::size_t>(i)];
    if (fits) first = n0;
  }
  if (first < 0) return static_cast<long long>(samples.size());
  long long broken = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (toneSample(first + static_cast<long long>(i)) != samples[i]) ++broken;
  return broken;
}

std::vector<short> readAll(const std::string& path) {
  SF_INFO info{};
  std::vector<short> samples;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return samples;
  std::vector<short> block(1 << 16);
  for (sf_count_t got; (got = sf_read_short(file, block.data(), sf_count_t(block.size()))) > 0;)
    samples.insert(samples.end(), block.begin(), block.begin() + got);
  sf_close(file);
  return samples;
}

}  // namespace

int main() {
  const talvor::bench::ScratchDirectory scratch("recording-day");
  std::ofstream("TALVOR.CFG", std::ios::binary) << "COM1\r\n0,bench\r\nR8B\r\nUTC\r\n";
  std::ofstream("SKED.TXT", std::ios::binary) << kSchedule;
  std::filesystem::create_directories("rec");
  // 22:58 to 00:58 two days later: 93 600 s of virtual time.
  const std::string script =
      "clock 22:58:00\naudio tone 997 -6\nrun 5\nline REFRESH OFF\nrun 3\nline SCHEDULE\n"
      "run 0.5\nline SKED.TXT\nrun 93591.5\nkey E\nrun 2\n";
  talvor::runner::RunOptions options;
  options.recording.directory = "rec";
  std::istringstream in(script);
  std::ostringstream out, err;
  const auto start = std::chrono::steady_clock::now();
  const int status = talvor::runner::runScript(in, out, err, options);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) {
    std::fprintf(stderr, "script failed (%d):\n%s%s\n", status, out.str().c_str(),
                 err.str().c_str());
    return 1;
  }
  std::printf(
      "26 hours of schedule recording three windows: %.3f s of wall time (%.0f times "
      "real time)\n",
      wall, 93600 / wall);
  const Window windows[] = {
      {"rec/20000101-230000Z-9580.00kHz-NEWS.flac", 7200},
      {"rec/20000102-050000Z-14200.00kHz-DX.flac", 1800},
      {"rec/20000102-120000Z-6070.00kHz-MUSIC.flac", 3600},
      {"rec/20000102-230000Z-9580.00kHz-NEWS.flac", 0},
  };
  int failed = 0;
  for (const Window& window : windows) {
    const std::vector<short> samples = readAll(window.file);
    const long long wanted = static_cast<long long>(window.seconds * kRate);
    const long long broken = samples.empty() ? -1 : breaks(samples);
    if (wanted == 0) {
      std::printf("%s: %zu samples (cut by the end of the run), %lld out of sequence\n",
                  window.file, samples.size(), broken);
    } else {
      std::printf("%s: %zu samples, the window %lld (%+lld), %lld out of sequence\n", window.file,
                  samples.size(), wanted, static_cast<long long>(samples.size()) - wanted, broken);
    }
    if (samples.empty() || broken != 0) failed = 1;
  }
  return failed;
}
