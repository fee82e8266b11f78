/*
 * Keeps a short command line in one-key slots and redraws it at each poll. SCANIN joins the slots
 * into line, shows it and only then polls, so a key's effect on the text appears at the next call.
 * The cursor stays between 1 and lengthCounter, and the caller reads lastKey and line afterwards
 * to find a finished command.
 */
#include "scan/scan_line_editor.h"

#include "display/clock_display.h"
#include "platform/keyboard.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr int kRow = 22;
constexpr int kLineColumn = 27;
constexpr int kCursorColour = 7;
constexpr int kEraseColour = 0;

void drawCursor(Console& console, int cursor, int colour) {
  const int x = 200 + 8 * cursor;
  console.drawLine(x, 351, x + 8, 351, colour);
}

// Where a shorter line or a moved cursor left characters behind, up to and including the
// column of the last slot.
void blankAfterLine(Console& console, int lengthCounter) {
  // With 3 characters lengthCounter is 4, so 12 spaces cover columns 30 to 41; with all 15 slots
  // filled the count is 0.
  const int count = kScanLineSlots + 1 - lengthCounter;
  if (count > 0)
    console.printAt(kRow, 26 + lengthCounter, std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace

void ScanLineEditor::clear() {
  for (std::string& slot : slots) slot.clear();
  lengthCounter = 1;
  cursor = 1;
  lastKey.clear();
}

void SCANIN(Program& program, bool scanning, ScanLineEditor& editor, double& lastKeyPoll) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;
  DisplayState& display = program.display;
  if (!scanning && clock.elapsed() - display.lastClockDraw >= kClockRedrawPeriod) {
    CLOCK(program, program.options.utcOffsetHours, program.options.clockBasis, display.clockRow,
          display.clockColumn);
    display.lastClockDraw = clock.elapsed();
  }

  editor.lastKey.clear();
  editor.line.clear();
  for (int i = 1; i < editor.lengthCounter; ++i)
    editor.line += editor.slots[static_cast<std::size_t>(i - 1)];
  console.moveCursor(kRow, kLineColumn, true);
  // Padded to the slots: an emptied slot inside the line shortens what is shown.
  std::string shown = editor.line;
  shown.resize(kScanLineSlots, ' ');
  console.printText(shown);
  drawCursor(console, editor.cursor, kCursorColour);

  editor.lastKey = console.pollKey();
  lastKeyPoll = clock.elapsed();
  const std::string& key = editor.lastKey;
  if (key.empty()) return;
  // Only the joined line is upper-cased; the slots, and so the display, keep the letters as typed.
  editor.line = upperCased(editor.line);

  // Enter empties the slots but leaves line and lastKey, from which the caller takes the command.
  if (keys::isPlain(key, keys::kEnter)) {
    console.printAt(kRow, kLineColumn, std::string(kScanLineSlots, ' '));
    drawCursor(console, editor.cursor, kEraseColour);
    editor.lengthCounter = 1;
    editor.cursor = 1;
    for (std::string& slot : editor.slots) slot.clear();
  } else if (keys::isPlain(key, keys::kBackspace)) {
    // The underline is erased at the old position, so this must come before the cursor changes.
    drawCursor(console, editor.cursor, kEraseColour);
    if (editor.lengthCounter > 1) --editor.lengthCounter;
    if (editor.cursor > 1) --editor.cursor;
    editor.slots[static_cast<std::size_t>(editor.cursor - 1)].clear();
    blankAfterLine(console, editor.lengthCounter);
  } else if (keys::isExtended(key, keys::kLeft)) {
    drawCursor(console, editor.cursor, kEraseColour);
    if (editor.cursor > 1) --editor.cursor;
    blankAfterLine(console, editor.lengthCounter);
  } else if (keys::isExtended(key, keys::kRight)) {
    drawCursor(console, editor.cursor, kEraseColour);
    if (editor.cursor < editor.lengthCounter) ++editor.cursor;
    blankAfterLine(console, editor.lengthCounter);
  } else if (key.size() == 1 && editor.cursor <= kScanLineSlots) {
    // The line grows only when the cursor is at its end: with lengthCounter 4, a key at cursor 4
    // makes both 5, while one at cursor 2 replaces that character and leaves the length alone.
    editor.slots[static_cast<std::size_t>(editor.cursor - 1)] = key;
    if (editor.cursor == editor.lengthCounter) ++editor.lengthCounter;
    ++editor.cursor;
  }
}

}  // namespace talvor
