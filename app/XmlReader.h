// A small reader for the XML that the program's window descriptions use:
// elements, attributes, character data, comments, CDATA sections, the XML
// declaration and the predefined and numeric character references. Document
// type declarations and processing instructions other than the declaration
// are refused. Texts are UTF-8, as the descriptions are stored.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TXmlElement {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<TXmlElement> Children;
  std::string Text;  // the character data directly inside, joined

  // The attribute's value; empty when it is missing.
  std::string Attribute(std::string_view name) const;
  // The first child element of that name, or nullptr.
  const TXmlElement* Child(std::string_view name) const;
};

// The document's root element. Raises Exception ("line N: ...") when the text
// is not well-formed.
TXmlElement ReadXml(std::string_view text);
