// The reader of the window's stored description under coverage-guided
// fuzzing: whatever the bytes, it either gives a tree or raises Exception, and
// never crashes or hangs. A tree it gives is kept: written out again as XML it
// reads back as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Errors.h"
#include "FormDescription.h"
#include "XmlReader.h"

namespace {

// Characters that would read otherwise written as they are: markup, and
// blanks, which attribute values normalise.
std::string Escaped(std::string_view text, bool inAttribute) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += inAttribute ? "&#9;" : "\t";
        break;
      case '\n':
        out += inAttribute ? "&#10;" : "\n";
        break;
      case '\r':
        out += inAttribute ? "&#13;" : "\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The element's text comes first: the reader joins an element's character
// data wherever it stands between the children.
void Write(const TXmlElement& element, std::string& out) {
  out += '<' + element.Name;
  for (const auto& [name, value] : element.Attributes) out += ' ' + name + "=\"" + Escaped(value, true) + '"';
  out += '>' + Escaped(element.Text, false);
  for (const TXmlElement& child : element.Children) Write(child, out);
  out += "</" + element.Name + '>';
}

bool Same(const TXmlElement& a, const TXmlElement& b) {
  if (a.Name != b.Name || a.Attributes != b.Attributes || a.Text != b.Text || a.Children.size() != b.Children.size())
    return false;
  for (std::size_t i = 0; i < a.Children.size(); ++i)
    if (!Same(a.Children[i], b.Children[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const TXmlElement tree = ReadXml(text);
    std::string written;
    Write(tree, written);
    if (!Same(ReadXml(written), tree)) {
      std::fprintf(stderr, "the tree read back differs: %s\n", written.c_str());
      std::abort();
    }
  } catch (const Exception&) {
    // not well-formed: refused with a message, as it should be
  }
  try {
    ReadFormDescription(text);
  } catch (const Exception&) {
  }
  return 0;
}
