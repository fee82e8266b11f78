// Names from outside files in the receiver's characters: printable ASCII only. Accented
// letters lose their accents (é -> e, ß -> ss) through the C library's transliteration, other
// characters and control bytes become blanks, and so does a comma, because TALVOR's readers
// split their files at every comma, quoted or not.
#pragma once

#include <iconv.h>
#include <locale.h>

#include <string>
#include <string_view>

namespace talvor {

class ReceiverCharacters {
 public:
  ReceiverCharacters();
  ~ReceiverCharacters();
  ReceiverCharacters(const ReceiverCharacters&) = delete;
  ReceiverCharacters& operator=(const ReceiverCharacters&) = delete;

  // Text in UTF-8; a byte that begins no valid sequence becomes a blank.
  std::string fromUtf8(std::string_view text);
  // Text in ISO-8859-1, as the EiBi files are.
  std::string fromLatin1(std::string_view text);
  // ISO-8859-1, or UTF-8 when the text is valid UTF-8 beyond ASCII: a schedule re-saved by an
  // editor. Accented ISO-8859-1 text is as good as never valid UTF-8.
  std::string fromLatin1OrUtf8(std::string_view text);

 private:
  // One character's UTF-8 bytes, transliterated; "" when it has no form in ASCII.
  std::string transliterated(std::string_view character);

  locale_t utf8Locale_ = nullptr;
  iconv_t toAscii_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace talvor
