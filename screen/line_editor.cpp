#include "screen/line_editor.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

#include "platform/keyboard.h"
#include "screen/help_pages.h"
#include "screen/history_file.h"
#include "screen/periodic.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kKeyPollInterval = 0.02;
constexpr double kClockPeriod = 5;
constexpr int kCursorColour = 7;
constexpr int kEraseColour = 0;

// Where the mouse works at COMMAND>, in the screen's pixels: the frequency of the status
// screen (row 12, columns 21 to 32) and the key legends of the command summary (rows 24 to 27,
// columns 8 to 13).
struct PixelArea {
  int left, top, right, bottom;
  bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
constexpr PixelArea kFrequencyArea{8 * 20, 16 * 11, 8 * 32 - 1, 16 * 12 - 1};
constexpr int kLegendFirstRow = 24;
constexpr PixelArea kLegendArea{8 * 7, 16 * (kLegendFirstRow - 1), 8 * 13 - 1, 16 * 27 - 1};

// The overwrite buffer: positions count from 1; the line is cells 1 to lineEnd - 1.
struct LineBuffer {
  std::string cells = std::string(kLineCells, ' ');
  int lineEnd = 1;
  int cursor = 1;

  std::string text() const { return cells.substr(0, static_cast<std::size_t>(lineEnd - 1)); }
};

class Editor {
 public:
  Editor(Program& program, const std::string& prompt, int row, int column,
         CommandHistory* history = nullptr)
      : program_(program),
        console_(program.console),
        prompt_(prompt),
        row_(row),
        column_(column),
        history_(history) {}

  std::string run() {
    if (history_) startWithHistory();
    double lastRefresh = console_.clock().elapsed();
    double lastPoll = -std::numeric_limits<double>::infinity();
    for (;;) {
      periodicStep(program_, lastRefresh);
      if (program_.loop.promptService) program_.loop.promptService->serveAtPrompt();
      waitSince(lastPoll);
      show();

      lastPoll = console_.clock().elapsed();
      const std::string key = history_ ? console_.pollEvent() : console_.pollKey();
      if (key.empty()) {
        if (lastPoll >= program_.display.promptNoticeUntil) blankPromptNotice();
        idle(lastRefresh);
        continue;
      }
      blankPromptNotice();
      program_.loop.lastKeyAt = lastPoll;
      if (const auto mouse = keys::mouseOf(key)) {
        if (const auto command = mouseCommand(*mouse)) return *command;
        continue;
      }
      if (program_.loop.pagingEnabled) pageSummary(key);
      const std::string result = upperCased(line_.text());
      if (keys::isPlain(key, keys::kEnter)) {
        drawCursor(kEraseColour);
        if (history_)
          rememberCommand(program_.machine.files, *history_, trimmedRight(line_.text()));
        return result;
      }
      if (history_ && recall(key)) {
        show();
        continue;
      }
      edit(key);
      // The key shows at once, not a poll later.
      show();
    }
  }

 private:
  void waitSince(double lastPoll) {
    Clock& clock = console_.clock();
    for (;;) {
      const double remaining = kKeyPollInterval - (clock.elapsed() - lastPoll);
      if (remaining <= 1e-9) return;
      clock.wait(remaining);
    }
  }

  // No key at this poll: sleep until a key comes or the periodic step is due, rather than
  // wake 50 times a second (or at all) for nothing.
  void idle(double lastRefresh) {
    Clock& clock = console_.clock();
    const DisplayState& display = program_.display;
    double due =
        std::min(display.lastClockDraw + kClockPeriod, lastRefresh + refreshPeriodOf(display));
    // A device that has gone is looked for again once a second.
    if (program_.link.disconnected()) due = std::min(due, program_.link.nextAttemptAt());
    if (display.promptNoticeRow != 0) due = std::min(due, display.promptNoticeUntil);
    // A network client's set kept back is served when its turn comes.
    if (program_.loop.networkServeAt > 0) due = std::min(due, program_.loop.networkServeAt);
    const double idle = due - clock.elapsed();
    if (idle > 0) clock.wait(idle);
  }

  void blankPromptNotice() {
    DisplayState& display = program_.display;
    if (display.promptNoticeRow == 0) return;
    console_.blankRow(display.promptNoticeRow);
    display.promptNoticeRow = 0;
  }

  void show() {
    console_.moveCursor(row_, column_, true);
    console_.printText(prompt_);
    console_.printLine(line_.text());
    drawCursor(kCursorColour);
  }

  void drawCursor(int colour) {
    const int x = 8 * (column_ - 2 + static_cast<int>(prompt_.size()) + line_.cursor);
    const int y = 16 * row_ - 1;
    console_.drawLine(x, y, x + 8, y, colour);
  }

  void pageSummary(const std::string& key) {
    int& page = program_.loop.helpPage;
    if (keys::isExtended(key, keys::kHome)) {
      page = 1;
    } else if (keys::isExtended(key, keys::kPgUp)) {
      page -= 1;
    } else if (keys::isExtended(key, keys::kEnd)) {
      page = kHelpPages;
    } else if (keys::isExtended(key, keys::kPgDn)) {
      page += 1;
    } else {
      return;
    }
    page = std::clamp(page, 1, kHelpPages);
    R8ACMDS(program_, page);
  }

  void startWithHistory() {
    loadCommandHistory(program_.machine.files, *history_);
    recalled_ = history_->commands.size();
    // The mouse did nothing while a command ran; only the wheel's own turns follow on.
    if (history_->heldCursor == 0) {
      console_.dropMouseEvents();
      return;
    }
    setLine(history_->heldLine, history_->heldCursor);
    history_->heldCursor = 0;
    history_->heldLine.clear();
  }

  static std::string trimmedRight(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
  }

  // Up and Down step through the history as a shell does; past the newest, the line is as it
  // was before the first Up.
  bool recall(const std::string& key) {
    const std::vector<std::string>& commands = history_->commands;
    if (keys::isExtended(key, keys::kUp)) {
      if (recalled_ == 0) return true;
      if (recalled_ == commands.size()) draft_ = line_;
      --recalled_;
    } else if (keys::isExtended(key, keys::kDown)) {
      if (recalled_ >= commands.size()) return true;
      ++recalled_;
      if (recalled_ == commands.size()) {
        drawCursor(kEraseColour);
        line_ = draft_;
        clearRestOfRow();
        return true;
      }
    } else {
      return false;
    }
    const std::string& command = commands[recalled_];
    setLine(command, static_cast<int>(command.size()) + 1);
    return true;
  }

  void setLine(const std::string& text, int cursor) {
    drawCursor(kEraseColour);
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(usableCells()));
    line_.cells = std::string(kLineCells, ' ');
    line_.cells.replace(0, length, text, 0, length);
    line_.lineEnd = static_cast<int>(length) + 1;
    line_.cursor = std::clamp(cursor, 1, line_.lineEnd);
    clearRestOfRow();
  }

  // The wheel over the frequency enters "U" or "D" as if typed at an empty prompt; the line
  // being typed waits for the next prompt. A click on a key legend pages as that key does.
  std::optional<std::string> mouseCommand(const keys::MouseEvent& mouse) {
    if (mouse.action == keys::MouseAction::Click) {
      if (program_.loop.pagingEnabled && kLegendArea.holds(mouse.x, mouse.y)) {
        static const int kLegendKeys[] = {keys::kPgUp, keys::kPgDn, keys::kHome, keys::kEnd};
        pageSummary(keys::extended(kLegendKeys[mouse.y / 16 + 1 - kLegendFirstRow]));
      }
      return std::nullopt;
    }
    if (!kFrequencyArea.holds(mouse.x, mouse.y)) return std::nullopt;
    drawCursor(kEraseColour);
    history_->heldLine = line_.text();
    history_->heldCursor = line_.cursor;
    return mouse.action == keys::MouseAction::WheelUp ? "U" : "D";
  }

  void edit(const std::string& key) {
    if (keys::isPlain(key, keys::kBackspace)) {
      drawCursor(kEraseColour);
      if (line_.lineEnd > 1) --line_.lineEnd;
      if (line_.cursor > 1) --line_.cursor;
      line_.cells[static_cast<std::size_t>(line_.cursor - 1)] = ' ';
      clearRestOfRow();
    } else if (keys::isExtended(key, keys::kLeft)) {
      drawCursor(kEraseColour);
      if (line_.cursor > 1) --line_.cursor;
      clearRestOfRow();
    } else if (keys::isExtended(key, keys::kRight)) {
      drawCursor(kEraseColour);
      if (line_.cursor < line_.lineEnd) ++line_.cursor;
      clearRestOfRow();
    } else if (key.size() == 1 && line_.cursor <= usableCells()) {
      line_.cells[static_cast<std::size_t>(line_.cursor - 1)] = key[0];
      if (line_.cursor == line_.lineEnd) ++line_.lineEnd;
      ++line_.cursor;
    }
  }

  // The 50 cells, less what would run past column 80 after a long prompt: a line that wrapped
  // onto the next row could not be edited or cleared there.
  int usableCells() const {
    const int room = 80 - (column_ + static_cast<int>(prompt_.size())) + 1;
    return std::clamp(room, 0, kLineCells);
  }

  // Blanks from the first free column to column 79, where a shortened line left its old end.
  void clearRestOfRow() {
    const int start = column_ + static_cast<int>(prompt_.size()) + line_.lineEnd - 1;
    if (start < 1 || start >= 80) return;
    console_.moveCursor(row_, start, true);
    console_.printLine(std::string(static_cast<std::size_t>(80 - start), ' '));
  }

  Program& program_;
  Console& console_;
  const std::string& prompt_;
  const int row_;
  const int column_;
  CommandHistory* history_;
  LineBuffer line_;
  // The history entry on the line; commands.size() past the newest, where draft_ waits.
  std::size_t recalled_ = 0;
  LineBuffer draft_;
};

}  // namespace

std::string INNER(Program& program, const std::string& prompt, int row, int column) {
  return Editor(program, prompt, row, column).run();
}

std::string promptCommand(Program& program, const std::string& prompt, int row, int column) {
  return Editor(program, prompt, row, column, &program.history).run();
}

std::string INNER2(Program& program, double& lastRefresh) {
  periodicStep(program, lastRefresh);
  std::string key = program.console.pollKey();
  return key.size() == 1 ? upperCased(key) : key;
}

}  // namespace talvor
