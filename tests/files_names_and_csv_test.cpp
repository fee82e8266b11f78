// Names in the receiver's characters, and the generic CSV read with a CSV parser.
#include <gtest/gtest.h>

#include "files/generic_csv.h"
#include "files/receiver_characters.h"

namespace talvor {
namespace {

// Checks how names are reduced to plain ASCII and how the generic CSV is read and written. One
// ReceiverCharacters object converts UTF-8, Latin-1, or text that may be either; what has no ASCII
// form turns into blanks, and so do commas. The CSV tests go through read, which parses a text
// that must succeed, and then look at fields and line numbers. The last test sends a written row
// back through the reader.
TEST(ReceiverCharacters, AccentsDropOtherCharactersAndCommasBecomeBlanks) {
  ReceiverCharacters characters;
  struct Case {
    const char* utf8;
    const char* ascii;
  };
  // Some literals are split because a hex escape takes as many hex digits as follow: in "\xA1dio"
  // the d would join the number. A whole character without an ASCII form gives one blank, but
  // broken UTF-8 gives one for each byte, so the overlong pair C0 AF becomes two.
  const Case cases[] = {
      {"R\xC3\xA1"
       "dio Clube do Par\xC3\xA1",
       "Radio Clube do Para"},
      {"Stra\xC3\x9F"
       "e",
       "Strasse"},
      {"M\xC3\xBCnchen \xC3\x98resund", "Munchen Oresund"},
      {"BBC, WS", "BBC  WS"},
      {"\xE4\xB8\xAD"
       "CRI",
       " CRI"},  // no form in ASCII
      {"A\tB\x7F"
       "C",
       "A B C"},                           // control bytes
      {"bad \xC3(", "bad  ("},             // a lead byte without its continuation
      {"over\xC0\xAFlong", "over  long"},  // an overlong form, byte by byte
      {"end \xE2\x82", "end   "},          // cut short at the end
      {"a?b", "a?b"},                      // a question mark of its own stays
  };
  for (const Case& c : cases) EXPECT_EQ(characters.fromUtf8(c.utf8), c.ascii) << c.utf8;
  EXPECT_EQ(characters.fromLatin1("Nemzetis\xE9gi R\xE1"
                                  "di\xF3"),
            "Nemzetisegi Radio");
  // Three blanks end the result: one from the comma, the blank that was there, and one from byte
  // 85, a control code in Latin-1.
  EXPECT_EQ(characters.fromLatin1("Estaci\xF3n 4940, \x85"), "Estacion 4940   ");
  // A schedule re-saved as UTF-8 reads the same.
  EXPECT_EQ(characters.fromLatin1OrUtf8("R\xC3\xA1"
                                        "dio"),
            "Radio");
  // A lone E1 followed by a d is not valid UTF-8, so the text falls back to Latin-1, where E1 is
  // an accented a.
  EXPECT_EQ(characters.fromLatin1OrUtf8("R\xE1"
                                        "dio"),
            "Radio");
  EXPECT_EQ(characters.fromLatin1OrUtf8("Radio"), "Radio");
}

// Parses a text that is expected to be good. A refusal is reported with its reason, but the test
// goes on with whatever the reader left in csv, so callers check the number of rows before they
// index.
GenericCsv read(const std::string& text) {
  GenericCsv csv;
  std::string error;
  EXPECT_TRUE(readGenericCsv(text, csv, error)) << error;
  return csv;
}

TEST(GenericCsv, FindsColumnsByNameAndTakesQuotesBomAndEitherLineEnd) {
  const GenericCsv csv = read(
      "\xEF\xBB\xBF# exported\r\n"
      "Location,Mode,Name,Frequency,Extra\r\n"
      "1,AM,\"BBC, WS\",9.410000,x\n"
      "# a comment row\n"
      "2,USB,\"say \"\"hi\"\"\",14.2,y\r\n"
      "3,FM,short\n");
  EXPECT_EQ(csv.header,
            (std::vector<std::string>{"Location", "Mode", "Name", "Frequency", "Extra"}));
  // Columns are found by name and counted from 0, so Mode and Name may change places. A column
  // that is absent gives -1, which must not be used as an index.
  EXPECT_EQ(columnOf(csv, "Frequency"), 3);
  EXPECT_EQ(columnOf(csv, "Comment"), -1);
  ASSERT_EQ(csv.rows.size(), 3u);
  EXPECT_EQ(csv.rows[0].fields[2], "BBC, WS");
  EXPECT_EQ(csv.rows[0].line, 3);
  EXPECT_EQ(csv.rows[1].fields[2], "say \"hi\"");
  EXPECT_EQ(csv.rows[1].line, 5);
  EXPECT_EQ(csv.rows[2].fields.size(), 3u);  // fewer than the header: the caller refuses it
}

TEST(GenericCsv, NumbersRowsByTheirLineWhateverEndsTheLines) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    const std::string e = end;
    const GenericCsv csv = read("Location,Name,Frequency" + e + "1,A,7.1" + e + e + "2,\"B" + e +
                                "C\",7.2" + e + "3,D,7.3" + e);
    ASSERT_EQ(csv.rows.size(), 3u) << e.size();
    // Inside quotes the line end is data and is kept byte for byte, not turned into one common
    // form.
    EXPECT_EQ(csv.rows[1].fields[1], "B" + e + "C");
    EXPECT_EQ(csv.rows[0].line, 2);
    EXPECT_EQ(csv.rows[1].line, 5);
    EXPECT_EQ(csv.rows[2].line, 6);
  }
}

TEST(GenericCsv, WantsLocationFirst) {
  GenericCsv csv;
  std::string error;
  EXPECT_FALSE(readGenericCsv("Name,Location,Frequency\r\nA,1,7.1\r\n", csv, error));
  EXPECT_NE(error.find("Location"), std::string::npos);
  EXPECT_FALSE(readGenericCsv("", csv, error));
  EXPECT_FALSE(readGenericCsv("kHz:75;Time(UTC):93;\r\n", csv, error));
}

TEST(GenericCsv, WritesQuotesOnlyWhereTheyAreNeeded) {
  EXPECT_EQ(csvRowText({"1", "BBC WS", "", "9.410000"}), "1,BBC WS,,9.410000\r\n");
  EXPECT_EQ(csvRowText({"a,b", "say \"hi\""}), "\"a,b\",\"say \"\"hi\"\"\"\r\n");
  // Takes the row through the writer and the reader again: a comma and quotes in one field must
  // survive both.
  EXPECT_EQ(read("Location,Name\r\n" + csvRowText({"7", "a,\"b\""})).rows[0].fields[1], "a,\"b\"");
}

}  // namespace
}  // namespace talvor
