/*
 * Reduces text to printable ASCII without commas. Everything ends in fromUtf8, which filters ASCII
 * bytes directly and sends each valid multi-byte sequence through iconv, with a blank where that
 * yields nothing. ISO-8859-1 input is first re-encoded as UTF-8, and undecided input is scanned to
 * choose between the two. The converter and its locale last as long as the object, but the locale
 * is set on the calling thread only around iconv calls.
 */
#include "files/receiver_characters.h"

namespace talvor {

namespace {

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t sequenceLength(std::string_view text) {
  // `text` must not be empty; both callers stop before its end.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!isContinuation(static_cast<unsigned char>(text[i]))) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  // Overlong forms, UTF-16 surrogates and code points above U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

char receiverCharacter(char c) {
  // Bytes above 127 fail this test whether char is signed (negative) or unsigned (over 126).
  return c >= 32 && c <= 126 && c != ',' ? c : ' ';
}

}  // namespace

ReceiverCharacters::ReceiverCharacters() {
  // Transliteration follows the LC_CTYPE of the thread's locale; under the C locale it
  // gives "?" for every accented letter.
  utf8Locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  // Without the locale the converter stays at -1, and every character beyond ASCII becomes a
  // blank.
  if (!utf8Locale_) return;
  const locale_t previous = uselocale(utf8Locale_);
  toAscii_ = iconv_open("ASCII//TRANSLIT", "UTF-8");
  uselocale(previous);
}

ReceiverCharacters::~ReceiverCharacters() {
  // iconv_open reports failure with the same -1 that the member starts with, so one test covers
  // both cases.
  if (toAscii_ != reinterpret_cast<iconv_t>(-1)) iconv_close(toAscii_);
  if (utf8Locale_) freelocale(utf8Locale_);
}

std::string ReceiverCharacters::transliterated(std::string_view character) {
  if (toAscii_ == reinterpret_cast<iconv_t>(-1)) return "";
  const locale_t previous = uselocale(utf8Locale_);
  std::string input(character);
  char out[32];
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* at = out;
  std::size_t outLeft = sizeof out;
  const std::size_t result = iconv(toAscii_, &in, &inLeft, &at, &outLeft);
  // Puts the converter back in its initial state, so that a failed character cannot affect the
  // next.
  iconv(toAscii_, nullptr, nullptr, nullptr, nullptr);
  uselocale(previous);
  if (result == static_cast<std::size_t>(-1)) return "";
  std::string ascii(out, at);
  // "?" is what the transliteration gives a character it has no form for.
  if (ascii.find('?') != std::string::npos) return "";
  return ascii;
}

std::string ReceiverCharacters::fromUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      result += receiverCharacter(static_cast<char>(byte));
      ++i;
      continue;
    }
    const std::size_t length = sequenceLength(text.substr(i));
    if (length == 0) {
      result += ' ';
      // Only the one bad byte is skipped, so what follows is read afresh: C3 41 gives a blank and
      // then "A".
      ++i;
      continue;
    }
    const std::string ascii = transliterated(text.substr(i, length));
    if (ascii.empty()) {
      result += ' ';
    } else {
      // One character may give several, and each is filtered again in case the transliteration
      // holds a comma.
      for (char c : ascii) result += receiverCharacter(c);
    }
    i += length;
  }
  return result;
}

std::string ReceiverCharacters::fromLatin1(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size() * 2);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // The top two bits go into the lead byte and the low six into the second: E9 (é) becomes C3
      // A9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return fromUtf8(utf8);
}

std::string ReceiverCharacters::fromLatin1OrUtf8(std::string_view text) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = sequenceLength(text.substr(i));
    // A single invalid sequence makes the whole text ISO-8859-1, even after valid ones.
    if (length == 0) return fromLatin1(text);
    beyondAscii = true;
    i += length;
  }
  return beyondAscii ? fromUtf8(text) : fromLatin1(text);
}

}  // namespace talvor
