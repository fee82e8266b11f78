/*
 * Reads one line of text in a polling loop that also keeps the status lines refreshed. Each pass
 * redraws the prompt and the text, so most keys only change `slots`, `length` and `cursor` and
 * leave the display to the next pass. The loop ends at Enter alone.
 */
#include "spectrum/line_editor.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/keyboard.h"
#include "spectrum/alternate_commands.h"
#include "spectrum/status_lines.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kKeyPollInterval = 0.02;
constexpr double kLongestIdle = 1;
constexpr double kShortestIdle = 1e-6;
constexpr int kCursorColour = 7;
constexpr int kEraseColour = 0;

}  // namespace

std::string INNSPC(Program& program, SpectrumState& state, int pageKeys, int& page,
                   const std::string& prompt, int row, int column) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;
  std::string slots(kSpectrumLineSlots, ' ');
  int length = 1;  // characters + 1
  int cursor = 1;
  // With the prompt at column 12 and 20 characters long, slot 1 is at column 32 and slot 49 at
  // column 80, so 49 slots are usable.
  const int promptLength = static_cast<int>(prompt.size());
  // The slots that fit on the row after the prompt: a line that wrapped could not be edited.
  const int usable = std::clamp(80 - (column + promptLength) + 1, 0, kSpectrumLineSlots);
  double refreshMark = clock.elapsed();
  // Minus infinity lets the first poll go ahead without a wait.
  double lastKeyRead = -std::numeric_limits<double>::infinity();

  const auto drawCursor = [&](int colour) {
    // Text columns count from 1 and are 8 pixels wide, rows 16 high; the cursor is an underline on
    // the row's lowest pixel line.
    const int x = (column - 2 + promptLength + cursor) * 8;
    console.drawLine(x, row * 16 - 1, x + 8, row * 16 - 1, colour);
  };
  const auto blankRest = [&] {
    const int c = column + promptLength + length - 1;
    if (c < 1 || c >= 80) return;
    console.moveCursor(row, c, true);
    console.printLine(std::string(static_cast<std::size_t>(80 - c), ' '));
  };
  for (;;) {
    if (clock.elapsed() >= refreshMark + program.display.refreshPeriod) {
      REFSPC(program, state, 1);
      // Taken after the refresh, so the time REFSPC needs does not shorten the next period.
      refreshMark = clock.elapsed();
    }
    for (double left = kKeyPollInterval - (clock.elapsed() - lastKeyRead); left > 1e-9;
         left = kKeyPollInterval - (clock.elapsed() - lastKeyRead))
      clock.wait(left);
    console.moveCursor(row, column, true);
    console.printText(prompt);
    console.printLine(slots.substr(0, static_cast<std::size_t>(length - 1)));
    drawCursor(kCursorColour);

    const std::string key = console.pollKey();
    lastKeyRead = clock.elapsed();
    if (key.empty()) {
      // Sleep until a key comes or the refresh is due.
      const double due = refreshMark + program.display.refreshPeriod - clock.elapsed();
      clock.wait(std::clamp(due, kShortestIdle, kLongestIdle));
      continue;
    }
    if (pageKeys == 1 &&
        (keys::isExtended(key, keys::kPgUp) || keys::isExtended(key, keys::kPgDn))) {
      page += keys::isExtended(key, keys::kPgUp) ? -1 : 1;
      page = std::clamp(page, 1, 3);
      SPALTCMD(program.console, page);
      continue;
    }
    if (keys::isPlain(key, keys::kEnter)) {
      drawCursor(kEraseColour);
      // Enter on an empty line returns an empty string, which callers can take as a cancel.
      return upperCased(slots.substr(0, static_cast<std::size_t>(length - 1)));
    }
    if (keys::isPlain(key, keys::kBackspace)) {
      drawCursor(kEraseColour);
      if (length > 1) --length;
      if (cursor > 1) --cursor;
      slots[static_cast<std::size_t>(cursor - 1)] = ' ';
      blankRest();
    } else if (keys::isExtended(key, keys::kLeft)) {
      drawCursor(kEraseColour);
      if (cursor > 1) --cursor;
      blankRest();
    } else if (keys::isExtended(key, keys::kRight)) {
      drawCursor(kEraseColour);
      if (cursor < length) ++cursor;
      blankRest();
    } else if (key.size() == 1 && cursor <= usable) {
      slots[static_cast<std::size_t>(cursor - 1)] = key[0];
      // Typing inside the text overwrites; only a key at the end makes the line longer. This keeps
      // 1 <= cursor <= length <= usable + 1, so the slot index stays within the string.
      if (cursor == length) ++length;
      ++cursor;
    }
  }
}

}  // namespace talvor
