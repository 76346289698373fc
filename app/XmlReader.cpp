/*
 * Parses a small subset of XML into a tree of TXmlElement by recursive descent. ReadXml makes a
 * parser for one text; Document handles what surrounds the root, and Element and ElementBody call
 * each other for each nested level. All of them advance the shared position at_, and each expects
 * it just past the token its caller consumed with Next. The first problem ends the parse through
 * Fail, which throws with the line number, so no partial tree is returned.
 */
#include "XmlReader.h"

#include <algorithm>
#include <cstdlib>

#include "Errors.h"
#include "WideText.h"

// A missing attribute and an empty one both give an empty text.
std::string TXmlElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : Attributes)
    if (key == name) return value;
  return {};
}

// Finds the first direct child of that name, not deeper ones. The pointer refers into Children, so
// it lasts only as long as this element and that vector are left alone.
const TXmlElement* TXmlElement::Child(std::string_view name) const {
  for (const TXmlElement& child : Children)
    if (child.Name == name) return &child;
  return nullptr;
}

namespace {

class TXmlParser {
 public:
  explicit TXmlParser(std::string_view text) : text_(text) {}

  TXmlElement Document() {
    // A UTF-8 byte order mark is skipped first, since the XML declaration is looked for exactly at
    // at_.
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    // The declaration is accepted only here and its contents are ignored, including any encoding
    // it names; a later "<?" is refused.
    if (Next("<?xml")) {
      const std::size_t end = text_.find("?>", at_);
      if (end == std::string_view::npos) Fail("unterminated XML declaration");
      at_ = end + 2;
    }
    SkipMisc();
    if (!Next("<")) Fail("no root element");
    TXmlElement root = Element();
    SkipMisc();
    if (at_ != text_.size()) Fail("text after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& problem) const {
    // The line is one more than the line feeds before at_, so it tells where reading stopped,
    // which for an unclosed element is the end of the text.
    const auto line = 1 + std::count(text_.begin(), text_.begin() + std::min(at_, text_.size()), '\n');
    throw Exception("line " + std::to_string(line) + ": " + problem);
  }

  // Moves at_ only on a match, so callers can try one token after another from the same place.
  bool Next(std::string_view token) {
    if (!text_.substr(at_).starts_with(token)) return false;
    at_ += token.size();
    return true;
  }

  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  // Bytes from 0x80 up are let through unchecked, which keeps UTF-8 names whole; a leading digit
  // is accepted too.
  static bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
  }

  void SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }

  void SkipComment() {
    const std::size_t end = text_.find("-->", at_);
    if (end == std::string_view::npos) Fail("unterminated comment");
    at_ = end + 3;
  }

  // Blanks and comments around the root element.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (Next("<!--")) {
        SkipComment();
      } else if (text_.substr(at_).starts_with("<!") || text_.substr(at_).starts_with("<?")) {
        Fail("document type declarations and processing instructions are not supported");
      } else {
        return;
      }
    }
  }

  std::string Name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    if (at_ == start) Fail("a name was expected");
    return std::string(text_.substr(start, at_ - start));
  }

  // After '&': one reference, appended to out.
  void Reference(std::string& out) {
    const std::size_t end = text_.find(';', at_);
    // The limit keeps a stray '&' from searching far ahead for its ';'. The longest plain form,
    // "#x10FFFF", has 8 characters and fits.
    if (end == std::string_view::npos || end - at_ > 10) Fail("unterminated character reference");
    const std::string_view name = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "amp") {
      out += '&';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name.starts_with('#')) {
      const bool hex = name.starts_with("#x");
      const std::string digits(name.substr(hex ? 2 : 1));
      char* stop = nullptr;
      const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
      // Zero, surrogates and values above 0x10FFFF are no XML characters. *stop catches trailing
      // characters that are not digits, as in "#12x".
      if (digits.empty() || *stop != '\0' || code == 0 || code > 0x10FFFF || IsSurrogate(code))
        Fail("bad character reference &" + std::string(name) + ";");
      AppendNarrow(out, char32_t(code));
    } else {
      Fail("unknown entity &" + std::string(name) + ";");
    }
  }

  std::string AttributeValue() {
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) Fail("a quoted value was expected");
    const char quote = text_[at_++];
    std::string value;
    while (at_ < text_.size() && text_[at_] != quote) {
      const char c = text_[at_++];
      if (c == '<') Fail("'<' in an attribute value");
      // A referenced character goes straight into value and skips the blank rule below, so "&#10;"
      // stays a line feed while a literal one becomes a space.
      if (c == '&')
        Reference(value);
      else
        value += IsSpace(c) ? ' ' : c;  // attribute values normalise blanks
    }
    if (at_ >= text_.size()) Fail("unterminated attribute value");
    ++at_;
    return value;
  }

  // After '<': the element up to and including its end tag. Each level of
  // nesting takes stack: a depth far beyond any form's is refused rather
  // than followed until the stack runs out.
  static constexpr int kMaxDepth = 256;
  TXmlElement Element() {
    // depth_ counts the elements now open, so 256 levels pass and the 257th fails.
    if (depth_ == kMaxDepth) Fail("elements nested more than " + std::to_string(kMaxDepth) + " deep");
    ++depth_;
    TXmlElement element = ElementBody();
    --depth_;
    return element;
  }

  TXmlElement ElementBody() {
    TXmlElement element;
    element.Name = Name();
    for (;;) {
      // Remembering the position shows whether a blank was skipped: <a x="1"y="2"> fails at y,
      // while <a/> needs no blank.
      const std::size_t before = at_;
      SkipSpace();
      if (Next("/>")) return element;
      if (Next(">")) break;
      if (at_ == before) Fail("a blank was expected in <" + element.Name + ">");
      std::string key = Name();
      SkipSpace();
      if (!Next("=")) Fail("'=' was expected after " + key);
      SkipSpace();
      if (std::any_of(element.Attributes.begin(), element.Attributes.end(),
                      [&](const auto& attribute) { return attribute.first == key; }))
        Fail("attribute " + key + " given twice");
      element.Attributes.emplace_back(std::move(key), AttributeValue());
    }
    for (;;) {
      if (at_ >= text_.size()) Fail("<" + element.Name + "> is not closed");
      if (Next("</")) {
        if (Name() != element.Name) Fail("the end tag does not match <" + element.Name + ">");
        SkipSpace();
        if (!Next(">")) Fail("'>' was expected");
        return element;
      }
      // Comments and CDATA must be tried before the general "<!", and that before the plain "<",
      // because each later token is a prefix of the earlier ones.
      if (Next("<!--")) {
        SkipComment();
      } else if (Next("<![CDATA[")) {
        const std::size_t end = text_.find("]]>", at_);
        if (end == std::string_view::npos) Fail("unterminated CDATA section");
        // CDATA is copied as it stands, so "&lt;" inside it remains four characters.
        element.Text += text_.substr(at_, end - at_);
        at_ = end + 3;
      } else if (Next("<?") || Next("<!")) {
        Fail("processing instructions and declarations are not supported inside elements");
      } else if (Next("<")) {
        // Text before and after a child runs together in the parent: a<b/>c gives the text "ac"
        // and one child.
        element.Children.push_back(Element());
      } else if (Next("&")) {
        Reference(element.Text);
      } else {
        // Blanks are kept, so the indentation between child elements ends up in Text.
        element.Text += text_[at_++];
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace

TXmlElement ReadXml(std::string_view text) { return TXmlParser(text).Document(); }
