#include "platform/terminal/terminal_screen.h"

#include "platform/terminal/terminal_signals.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace talvor {

namespace {

constexpr int kColumns = Framebuffer::kColumns;
constexpr int kRows = Framebuffer::kRows;
// Long enough for the rest of an escape sequence to arrive over a slow link, short enough that
// Esc on its own feels immediate.
constexpr int kEscDelayMs = 25;
// A picture no cell has: forces the cell to be written.
constexpr CellPicture kUnknown{U'\uFFFF', 0};
constexpr int kCellWidth = Framebuffer::kWidth / kColumns;
constexpr int kCellHeight = Framebuffer::kHeight / kRows;

// Terminals that take the xterm title sequence: those whose terminfo says so (XT), and the
// families known to when theirs does not.
bool titleSequenceUnderstood() {
  if (tigetflag(const_cast<char*>("XT")) > 0) return true;
  const char* type = std::getenv("TERM");
  if (type == nullptr) return false;
  for (const char* family : {"xterm", "rxvt", "tmux", "screen", "alacritty", "foot", "kitty"}) {
    if (std::strncmp(type, family, std::strlen(family)) == 0) return true;
  }
  return false;
}

// What ends the title sequence may not be inside it.
std::string printableTitle(const std::string& title) {
  std::string out;
  for (char c : title) out += c >= 32 && c <= 126 ? c : ' ';
  return out;
}

// The palette's order (blue first) against curses' (red first).
int cursesColour(int paletteIndex) {
  static constexpr int kBase[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  // Bit 8 is brightness and is dropped here; open adds it back as a deep colour, or present as
  // bold. Index 9 gives 9 & 7 = 1, COLOR_BLUE.
  return kBase[paletteIndex & 7];
}

std::string extendedFor(int code) {
  switch (code) {
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return keys::extended(keys::kHome);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return keys::extended(keys::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return keys::extended(keys::kPgUp);
    case KEY_NPAGE:
    case KEY_C3:
      return keys::extended(keys::kPgDn);
    case KEY_UP:
      return keys::extended(keys::kUp);
    case KEY_DOWN:
      return keys::extended(keys::kDown);
    case KEY_LEFT:
      return keys::extended(keys::kLeft);
    case KEY_RIGHT:
      return keys::extended(keys::kRight);
    case KEY_BACKSPACE:
      return std::string(1, keys::kBackspace);
    case KEY_ENTER:
      return std::string(1, keys::kEnter);
    case KEY_BTAB:
      return std::string(1, keys::kTab);
    default:
      return "";
  }
}

}  // namespace

bool onlyATerminal() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return false;
  return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

TerminalScreen::TerminalScreen(const Framebuffer& frame) : frame_(frame) {}

TerminalScreen::~TerminalScreen() {
  close();
}

void TerminalScreen::showMode(ScreenMode mode) {
  if (mode == ScreenMode::Graphics && !screen_) open();
}

void TerminalScreen::checkDisplay() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw DisplayUnavailable{"standard input and output are not a terminal"};
  }
}

void TerminalScreen::open() {
  checkDisplay();
  termios modes{};
  ::tcgetattr(STDIN_FILENO, &modes);
  // Only the character set follows the user's locale; numbers stay as the program writes them.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  // Our handlers first, so that curses leaves these signals to us; it keeps SIGWINCH and
  // SIGTSTP.
  takeSignals(modes);
  const char* type = std::getenv("TERM");
  screen_ = newterm(type, stdout, stdin);
  if (screen_ == nullptr) {
    // An unknown terminal: plain cursor addressing and ASCII still work nearly everywhere.
    unicode_ = false;
    screen_ = newterm("vt100", stdout, stdin);
  }
  if (screen_ == nullptr) {
    giveBackSignals();
    throw DisplayUnavailable{std::string("cannot use the terminal ") + (type ? type : "(no TERM)")};
  }
  set_term(screen_);
  // A terminal that cannot place the cursor (TERM=dumb) would show nothing at all while the
  // program ran on unseen.
  const char* placeCursor = tigetstr(const_cast<char*>("cup"));
  if (placeCursor == nullptr || placeCursor == reinterpret_cast<const char*>(-1)) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    giveBackSignals();
    throw DisplayUnavailable{std::string("the terminal ") + (type ? type : "(no TERM)") +
                             " cannot place the cursor; set TERM to the terminal's type"};
  }
  prepareFaultRestore();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  // Presses are reported at once, not held back to tell clicks from double clicks.
  mouseinterval(0);
  mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  titled_ = titleSequenceUnderstood();
  if (titled_) {
    // The terminal's own title is kept to be put back at the end.
    std::fputs("\033[22;0t", stdout);
    writeTitle();
  }
  curs_set(0);
  if (has_colors()) {
    start_color();
    deepColours_ = COLORS >= 16;
    for (int index = 0; index < 16; ++index) {
      const int colour = cursesColour(index) + (deepColours_ && (index & 8) ? 8 : 0);
      init_pair(static_cast<short>(index + 1), static_cast<short>(colour), COLOR_BLACK);
    }
    bkgdset(COLOR_PAIR(Framebuffer::kWhite + 1));
  }
  redrawAll();
}

void TerminalScreen::close() {
  if (!screen_) return;
  if (titled_) {
    std::fputs("\033[23;0t", stdout);
    std::fflush(stdout);
  }
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  giveBackSignals();
  // The closing lines of the text screen stay readable in the terminal.
  if (frame_.mode() == ScreenMode::Text) printTextScreen();
}

void TerminalScreen::printTextScreen() {
  std::string out;
  for (int row = 1; row <= frame_.rows(); ++row) {
    std::string text = frame_.textRow(row);
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    for (std::size_t i = 0; i <= end; ++i) {
      const CellPicture cell = pictureOfCell(frame_, row, static_cast<int>(i) + 1, false);
      out += static_cast<char>(cell.character);
    }
    out += '\n';
  }
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

void TerminalScreen::showSizeMessage() {
  erase();
  const std::string message = "TALVOR NEEDS 80 x " + std::to_string(frame_.rows()) +
                              "- THIS TERMINAL IS " + std::to_string(COLS) + " x " +
                              std::to_string(LINES);
  const int width = std::min<int>(COLS, static_cast<int>(message.size()));
  const int column = std::max(0, (COLS - width) / 2);
  attrset(COLOR_PAIR(Framebuffer::kWhite + 1) | (deepColours_ ? 0 : A_BOLD));
  // Never the last column of the last row, where a terminal may scroll.
  mvaddnstr(LINES / 2, column, message.c_str(), LINES / 2 == LINES - 1 ? width - 1 : width);
  refresh();
}

void TerminalScreen::redrawAll() {
  if (!screen_) return;
  shown_.assign(static_cast<std::size_t>(kRows * kColumns), kUnknown);
  clearok(curscr, TRUE);
  // Settled before present is called: present comes back here when its own size test disagrees
  // with tooSmall_, and would otherwise recurse.
  tooSmall_ = COLS < kColumns || LINES < frame_.rows();
  if (tooSmall_) {
    showSizeMessage();
    return;
  }
  erase();
  present(frame_);
}

// The argument goes unused; the cells are read from the frame_ bound at construction.
void TerminalScreen::present(const Framebuffer&) {
  if (!screen_ || suspended_) return;
  // The text screen needs fewer rows than the graphics screen.
  if ((COLS < kColumns || LINES < frame_.rows()) != tooSmall_) {
    redrawAll();
    return;
  }
  if (tooSmall_) return;
  const int rows = frame_.rows();
  bool changed = false;
  for (int row = 1; row <= std::min(kRows, LINES); ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      CellPicture picture;
      // Rows below the frame's own keep the default blank picture, which wipes what a taller
      // screen mode left there.
      if (row <= rows) picture = pictureOfCell(frame_, row, column, unicode_);
      CellPicture& shown = shown_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
      if (picture == shown) continue;
      shown = picture;
      changed = true;
      const int colour = picture.colour & 15;
      // Without 16 colours bold stands in for brightness: colour 10 is pair 11, green, drawn with
      // A_BOLD.
      attr_t attributes = (!deepColours_ && (colour & 8)) ? A_BOLD : A_NORMAL;
      wchar_t text[2] = {static_cast<wchar_t>(picture.character), L'\0'};
      cchar_t cell;
      setcchar(&cell, text, attributes, has_colors() ? static_cast<short>(colour + 1) : 0, nullptr);
      mvadd_wch(row - 1, column - 1, &cell);
    }
  }
  if (changed) refresh();
}

void TerminalScreen::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  if (screen_ && titled_ && !suspended_) writeTitle();
}

void TerminalScreen::writeTitle() {
  std::fputs(("\033]0;" + printableTitle(title_) + "\007").c_str(), stdout);
  std::fflush(stdout);
}

std::string TerminalScreen::mouseKey(int cellRow, int cellColumn, unsigned long buttons) {
  if (cellRow < 0 || cellColumn < 0 || cellRow >= kRows || cellColumn >= kColumns) return "";
  // The middle of the cell's pixels.
  const int x = cellColumn * kCellWidth + kCellWidth / 2;
  const int y = cellRow * kCellHeight + kCellHeight / 2;
  if (buttons & BUTTON1_PRESSED) return keys::mouse(keys::MouseAction::Click, x, y);
  if (buttons & BUTTON4_PRESSED) return keys::mouse(keys::MouseAction::WheelUp, x, y);
  if (buttons & BUTTON5_PRESSED) return keys::mouse(keys::MouseAction::WheelDown, x, y);
  return "";
}

void TerminalScreen::keyFrom(int status, wint_t code) {
  std::string key;
  if (status == KEY_CODE_YES) {
    if (code == KEY_RESIZE) {
      redrawAll();
      return;
    }
    if (code == KEY_MOUSE) {
      MEVENT event{};
      if (getmouse(&event) != OK) return;
      key = mouseKey(event.y, event.x, static_cast<unsigned long>(event.bstate));
      if (!key.empty()) keys_.push(std::move(key));
      return;
    }
    key = extendedFor(static_cast<int>(code));
  } else if (code == L'\r' || code == L'\n') {
    key = std::string(1, keys::kEnter);
  } else if (code == 127 || code == 8) {
    key = std::string(1, keys::kBackspace);
  } else if (code == 9 || code == 27) {
    key = std::string(1, static_cast<char>(code));
  } else if (code >= 32 && code <= 126) {
    key = std::string(1, static_cast<char>(code));
  }
  // Other characters have no key of the program's.
  if (key.empty()) return;
  keys_.push(std::move(key));
}

void TerminalScreen::pumpEvents() {
  // While the shell has the terminal its keys are the shell's.
  if (!screen_ || suspended_) return;
  wint_t code = 0;
  for (;;) {
    const int status = get_wch(&code);
    if (status == ERR) break;
    keyFrom(status, code);
  }
}

bool TerminalScreen::quitRequested() const {
  return stopSignalSeen() != 0;
}

int TerminalScreen::stopSignal() const {
  return stopSignalSeen();
}

int TerminalScreen::eventDescriptor() const {
  // While the shell runs or nothing is open, pumpEvents would leave input unread, so no descriptor
  // is offered for waiting on.
  return screen_ && !suspended_ ? STDIN_FILENO : -1;
}

void TerminalScreen::suspend() {
  setShellRunning(true);
  if (!screen_) return;
  suspended_ = true;
  // Saves the curses modes before endwin resets them; resume puts them back with reset_prog_mode.
  def_prog_mode();
  endwin();
}

void TerminalScreen::resume() {
  setShellRunning(false);
  if (!screen_) return;
  // Cleared before redrawAll, since present draws nothing while it is set.
  suspended_ = false;
  reset_prog_mode();
  // The size may have changed while the shell had the terminal.
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    // LINES and COLS must be current before redrawAll, which decides from them whether the picture
    // fits.
    resizeterm(size.ws_row, size.ws_col);
  }
  redrawAll();
}

std::string TerminalScreen::pollKey() {
  if (!keys_.hasKey()) pumpEvents();
  return keys_.take();
}

bool TerminalScreen::keyWaiting() {
  if (!keys_.hasKey()) pumpEvents();
  return keys_.hasKey();
}

std::string TerminalScreen::pollEvent() {
  if (keys_.empty()) pumpEvents();
  return keys_.takeEvent();
}

}  // namespace talvor
