#include "screen/help_pages.h"

#include <array>
#include <string>

namespace talvor {

namespace {
using Page = std::array<std::string_view, kHelpLinesPerPage>;

// clang-format off
constexpr std::array<Page, kHelpPages> kPages = {{
    {{
        "*BASIC RADIO CONTROLS*  AGC FAST,AF      SYNC OFF,SF       BW 0.5, W0",
        " <PGUP>                 AGC SLOW,AS      SYNC ON, SO       BW 1.8, W1",
        " <PGDN>                 AGC OFF, AO      Fnnn...           BW 2.3, W2",
        " <HOME>                 ANT 1,   A1                        BW 4.0, W4",
        " <END >                 ANT 2,   A2                        BW 6.0, W6",
        "                        ANT VHF, AC                                  ",
    }},
    {{
        "*BASIC RADIO CONTROLS*  BLANK OFF,BF           UP, U         USB,  M1",
        " <PGUP>                 BLANK N,  BN         DOWN, D         LSB,  M2",
        " <PGDN>                 BLANK W,  BW        VFO A,VA         RTTY, M3",
        " <HOME>                 NOTCH OFF,NF        VFO B,VB         CW,   M4",
        " <END >                 NOTCH ON, NO        A=B, AEB         FM,   M5",
        "                                                             AM,   M6",
    }},
    {{
        "*BASIC RADIO CONTROLS*                                  POWER OFF, PF",
        " <PGUP>                           .XX ,ST0              POWER ON,  PO",
        " <PGDN>                           .X , ST1            PRE, PRE ON, G+",
        " <HOME>                           . ,  ST2          ATTN, ATTN ON, G-",
        " <END >                            STEP,ST      PRE OFF, ATTN OFF, G0",
        "                                                                     ",
    }},
    {{
        "*MEMORY MANAGEMENT*                   READ MEM, BR       NAME CH,  NC",
        " <PGUP>                               STORE MEM, BS      NAME ON,  NA",
        " <PGDN>                   BACKUP      ECnnn              NAME OFF, NI",
        " <HOME>        CHANNEL DATA, CHD      MEM TUNE OFF,CTF        Cnnn, C",
        " <END >           GO, GO ccccccc      MEM TUNE ON, CTO   STORE CH, PR",
        "                                                                     ",
    }},
    {{
        "*INFORMATION RETRIEVAL*                                              ",
        " <PGUP>                               ID                             ",
        " <PGDN>                               REPORT, RA                     ",
        " <HOME>                               REPORT LIST, RSL               ",
        " <END >                               SIG, RSS                       ",
        "                                                                     ",
    }},
    {{
        "*SCAN FUNCTIONS*        SCAN A-B SPECIAL, SCNAB          SCAN MEM, S1",
        " <PGUP>                 SCAN FREQ SPECIAL, SCNF          SCAN LIST,S2",
        " <PGDN>                 SCAN LIST SPECIAL, SCNL          SCAN A-B, S3",
        " <HOME>                 SCAN, SCAN START, SCO            SCAN SEEK,S4",
        " <END >                 VFO LIMIT A, SA                  SCAN TIME,S5",
        "        SLxxxxxx...     VFO LIMIT B, SB                  SCAN CARR,S6",
    }},
    {{
        "*CLOCK AND TIMER FUNCTIONS*          T1Fhhmm         TIMER 1 OFF, TD1",
        " <PGUP>                              T2Fhhmm         TIMER 2 OFF, TD2",
        " <PGDN>                              T1Ohhmm         TIMER 1 ON,  TE1",
        " <HOME>                              T2Ohhmm         TIMER 2 ON,  TE2",
        " <END >                 RELAY BREAK OFF, TSF      TIMER RELAY OFF, TF",
        "                        RELAY BREAK ON,  TSO      TIMER RELAY ON,  TO",
    }},
    {{
        "*CLOCK AND TIMER FUNCTIONS*          TL, TL?        TIMER 1, TIMER 1?",
        " <PGUP>                             TLhhmmss        TIMER 2, TIMER 2?",
        " <PGDN>                              TU, TU?                T1F, T1F?",
        " <HOME>                             TUhhmmss                T1O, T1O?",
        " <END >                       SET TIME, TIME                T2F, T2F?",
        "                             SCHEDULE, SCHED                T2O, T2O?",
    }},
    {{
        "*MISCELLANEOUS*                                               MHZ, SM",
        " <PGUP>                 LOCK OFF, UNLOCK, LF                  KHZ, SK",
        " <PGDN>                    LOCK ON, LOCK, LO         DISPLAY FREQ, FR",
        " <HOME>    SPECTRUM, SPEC       STEP 10, SSU         DISPLAY TIME, TI",
        " <END >   REFRESH n, RRATE n     STEP 9, SSE         BRIGHT, LAMP, LB",
        "        REFRESH OFF, RRATE OFF         SHELL                END, EXIT",
    }},
}};
// clang-format on
}  // namespace

// The view points at string literals in the constant table, so it stays valid for the whole run
// and the caller has nothing to free or copy.
std::string_view helpPageLine(int page, int line) {
  // This test must come before the lookup: std::array's operator[] does not check its index, and
  // page 0 would become -1, which the cast turns into a huge position. A number out of range gives
  // an empty view instead.
  if (page < 1 || page > kHelpPages || line < 1 || line > kHelpLinesPerPage) return {};
  return kPages[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(line - 1)];
}

// The page is taken by reference because a first call with 0 must leave 1 behind, the place from
// which the next paging key counts.
void R8ACMDS(Program& program, int& page) {
  if (page == 0) page = 1;
  // A separate variable keeps the caller's number as it was when it lies outside the table: page
  // 12 draws page 1 but stays 12.
  const int shown = page >= 1 && page <= kHelpPages ? page : 1;
  for (int line = 1; line <= kHelpLinesPerPage; ++line)
    program.console.printAt(22 + line, 7, std::string(helpPageLine(shown, line)));
}

}  // namespace talvor
