/*
 * Turns CSV bytes into a header and rows through libcsv's callbacks, and writes single rows back.
 * The reader feeds the parser one physical line at a time while the callbacks fill a shared
 * Collector: fields gather until a row ends, then move into a row stamped with the current line
 * number. Comment rows are dropped and the header is checked only after parsing has finished.
 */
#include "files/generic_csv.h"

#include <csv.h>

#include <algorithm>

#include "text/text_helpers.h"

namespace talvor {

namespace {

struct Collector {
  int line = 0;
  std::vector<std::string> fields;
  std::vector<CsvRow> rows;
};

void onField(void* text, std::size_t length, void* data) {
  auto* c = static_cast<Collector*>(data);
  // The field is copied out by its length, since libcsv's buffer is not kept for it after the
  // callback.
  c->fields.emplace_back(static_cast<const char*>(text), length);
}

void onRowEnd(int, void* data) {
  auto* c = static_cast<Collector*>(data);
  c->rows.push_back({c->line, std::move(c->fields)});
  // A moved-from vector has no promised contents, so it is emptied before the next row's fields
  // arrive.
  c->fields.clear();
}

bool isComment(const CsvRow& row) {
  return !row.fields.empty() && row.fields[0].starts_with('#');
}

}  // namespace

bool readGenericCsv(std::string_view bytes, GenericCsv& csv, std::string& error) {
  csv = GenericCsv{};
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  csv_parser parser;
  if (csv_init(&parser, 0) != 0) {
    error = "no memory for the CSV parser";
    return false;
  }
  Collector collector;
  // Line by line, so that each row knows where it ends; the parser keeps a quoted field
  // open across lines.
  std::size_t start = 0;
  bool ok = true;
  while (ok && start < bytes.size()) {
    // A line ends at CR LF, LF or a CR alone, as the parser's rows do.
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
      end = bytes.size();
    else
      end += bytes.substr(end).starts_with("\r\n") ? std::size_t{2} : std::size_t{1};
    ++collector.line;
    const std::size_t length = end - start;
    // libcsv returns how many bytes it took; fewer than it was given means an error.
    ok = csv_parse(&parser, bytes.data() + start, length, onField, onRowEnd, &collector) == length;
    start = end;
  }
  // Delivers a last row that has no line end, still through the callbacks.
  if (ok) ok = csv_fini(&parser, onField, onRowEnd, &collector) == 0;
  if (!ok) error = std::string("the CSV parser stopped: ") + csv_strerror(csv_error(&parser));
  csv_free(&parser);
  if (!ok) return false;

  auto row = collector.rows.begin();
  while (row != collector.rows.end() && isComment(*row)) ++row;
  if (row == collector.rows.end() || row->fields.empty() ||
      trimBlanks(row->fields[0]) != "Location") {
    error = "its first row is no header beginning with Location";
    return false;
  }
  for (const std::string& name : row->fields) csv.header.push_back(trimBlanks(name));
  for (++row; row != collector.rows.end(); ++row) {
    // Rows keep their own field counts, so a place found by columnOf may lie beyond the end of a
    // short row.
    if (!isComment(*row)) csv.rows.push_back(std::move(*row));
  }
  return true;
}

int columnOf(const GenericCsv& csv, std::string_view name) {
  // With duplicate names the first column wins.
  const auto at = std::find(csv.header.begin(), csv.header.end(), name);
  return at == csv.header.end() ? -1 : static_cast<int>(at - csv.header.begin());
}

std::string csvRowText(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      text += field;
      continue;
    }
    // The worst case is a field of nothing but quotes, each doubled, plus the enclosing pair. For
    // a"b that reserves 8 bytes; csv_write uses 6, and the rest is cut off.
    std::string quoted(field.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), field.data(), field.size()));
    text += quoted;
  }
  return text + "\r\n";
}

}  // namespace talvor
