/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Neither direction rejects a lone
 * surrogate, which is why one survives the round trip as three bytes; malformed UTF-8 becomes
 * U+FFFD instead.
 */
#include "Utf16.h"

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next >> 6) == 0x2;
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid || code > 0x10FFFF) {
      result += u'\uFFFD';  // not UTF-8 at all: one replacement per byte
      // Only one byte is skipped, so the bytes after it are tried afresh: E2 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
      code -= 0x10000;
      result += char16_t(0xD800 + (code >> 10));
      result += char16_t(0xDC00 + (code & 0x3FF));
    } else {
      result += char16_t(code);
    }
    i += length;
  }
  return result;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    // A high surrogate is joined only with a low one right after it, and ++i consumes that second
    // unit; otherwise it falls through to the three-byte form.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (code < 0x80) {
      result += char(code);
    } else if (code < 0x800) {
      result += char(0xC0 | (code >> 6));
      result += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      result += char(0xE0 | (code >> 12));
      result += char(0x80 | ((code >> 6) & 0x3F));
      result += char(0x80 | (code & 0x3F));
    } else {
      result += char(0xF0 | (code >> 18));
      result += char(0x80 | ((code >> 12) & 0x3F));
      result += char(0x80 | ((code >> 6) & 0x3F));
      result += char(0x80 | (code & 0x3F));
    }
  }
  return result;
}
