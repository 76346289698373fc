/*
 * Turns the XML description of a form into checked data from which the form can be built.
 * LoadFormDescription finds the resource, has ReadFormDescription parse it into components with
 * typed properties, and lets CheckFormDescription compare it with what the form class publishes.
 * WindowSettings then reads the window's own properties, filling in defaults. Problems are raised
 * as exceptions that say where they lie, so a description that is returned has passed the checks.
 */
#include "FormDescription.h"

#include <algorithm>
#include <cstdlib>

#include "Errors.h"
#include "WideText.h"
#include "XmlReader.h"

// The first property of that name wins when one is repeated. The pointer goes into Properties and
// lasts only until that list changes.
const TPropertyValue* TComponentDescription::Find(std::string_view property) const {
  for (const auto& [name, value] : Properties)
    if (name == property) return &value;
  return nullptr;
}

std::string TComponentDescription::Text(std::string_view property, std::string_view fallback) const {
  const TPropertyValue* value = Find(property);
  // The fallback serves both a missing property and one of another kind, such as a number. A text
  // that is present but empty is returned as empty.
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return std::string(text ? std::string_view(*text) : fallback);
}

int TComponentDescription::Number(std::string_view property, int fallback) const {
  const TPropertyValue* value = Find(property);
  const auto* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : fallback;
}

std::optional<TBounds> TComponentDescription::Bounds() const {
  const TPropertyValue* value = Find("geometry");
  const auto* bounds = value ? std::get_if<TBounds>(value) : nullptr;
  return bounds ? std::optional<TBounds>(*bounds) : std::nullopt;
}

namespace {

int NumberIn(const TXmlElement& element, const std::string& where) {
  const std::string& digits = element.Text;
  char* stop = nullptr;
  const long value = std::strtol(digits.c_str(), &stop, 10);
  // strtol stops at the first character it can't use, so "12px" leaves stop at 'p' and is refused.
  // A value too large for long comes back as the largest long and fails the range check. The range
  // also makes the cast to int lossless.
  if (digits.empty() || *stop != '\0' || value < -1000000 || value > 1000000)
    throw Exception(where + ": \"" + digits + "\" is no number");
  return static_cast<int>(value);
}

TPropertyValue PropertyValue(const TXmlElement& property, const std::string& where) {
  // The value is the property's single child element, whose tag tells its kind.
  if (property.Children.size() != 1) throw Exception(where + ": one value expected");
  const TXmlElement& value = property.Children.front();
  // These four kinds are all kept as plain text, so a set stays one string, which WindowSettings
  // searches for its members.
  if (value.Name == "string" || value.Name == "cstring" || value.Name == "enum" || value.Name == "set")
    return value.Text;
  if (value.Name == "number") return NumberIn(value, where);
  if (value.Name == "rect") {
    const auto part = [&](const char* name) {
      const TXmlElement* element = value.Child(name);
      if (!element) throw Exception(where + ": the rectangle has no " + name);
      return NumberIn(*element, where);
    };
    // Braces evaluate from left to right, so when several parts are missing the error names the
    // first of them in this order.
    return TBounds{part("x"), part("y"), part("width"), part("height")};
  }
  throw Exception(where + ": values of the kind <" + value.Name + "> are not supported");
}

TComponentDescription Component(const TXmlElement& widget) {
  TComponentDescription component;
  component.ClassName = widget.Attribute("class");
  component.Name = widget.Attribute("name");
  if (component.ClassName.empty() || component.Name.empty()) throw Exception("a widget without a class or a name");
  // Children that are neither property nor widget are skipped without an error, whereas a property
  // with an unsupported value stops the reading.
  for (const TXmlElement& child : widget.Children) {
    if (child.Name == "property") {
      const std::string name = child.Attribute("name");
      component.Properties.emplace_back(name, PropertyValue(child, component.Name + "." + name));
    } else if (child.Name == "widget") {
      // A widget inside a widget becomes its child, in document order. That order decides the
      // order in which the form makes its controls.
      component.Controls.push_back(Component(child));
    }
  }
  return component;
}

}  // namespace

TFormDescription ReadFormDescription(std::string_view text) {
  const TXmlElement root = ReadXml(text);
  if (root.Name != "ui") throw Exception("the description is no form (<" + root.Name + ">)");
  const TXmlElement* widget = root.Child("widget");
  if (!widget) throw Exception("the description holds no form");
  TFormDescription description{Component(*widget), {}};
  // The tab stops stand beside the form's widget under the root, not inside it. Without them
  // TabOrder stays empty.
  if (const TXmlElement* tabStops = root.Child("tabstops"))
    for (const TXmlElement& tabStop : tabStops->Children)
      if (tabStop.Name == "tabstop") description.TabOrder.push_back(tabStop.Text);
  return description;
}

void CheckFormDescription(const TFormDescription& description, std::string_view resourceName,
                          std::string_view formClass, const std::vector<TPublishedField>& fields,
                          const std::vector<std::string>& handlers) {
  // It throws every time, so the code after a failed test can rely on what was tested: below,
  // control is not dereferenced when the search found nothing.
  const auto fail = [&](const std::string& problem) {
    throw Exception("Error reading " + std::string(resourceName) + ": " + problem);
  };
  const std::vector<TComponentDescription>& controls = description.Form.Controls;
  // Case counts here, although the resource was looked up by its upper-cased name.
  if (description.Form.ClassName != formClass)
    fail("The description is of " + description.Form.ClassName + ", not of " + std::string(formClass));
  // Together with the next loop this makes fields and controls match both ways. FieldNamed in the
  // form can then find a field for each control it is asked to make.
  for (const TPublishedField& field : fields) {
    const auto control = std::find_if(controls.begin(), controls.end(),
                                      [&](const TComponentDescription& c) { return c.Name == field.Name; });
    if (control == controls.end()) fail("The description has no control " + field.Name);
    if (control->ClassName != field.ClassName)
      fail(field.Name + " is a " + control->ClassName + ", not a " + field.ClassName);
  }
  // Controls are made only as the fields that publish them.
  for (const TComponentDescription& control : controls)
    if (std::none_of(fields.begin(), fields.end(), [&](const TPublishedField& f) { return f.Name == control.Name; }))
      fail("The form publishes no control " + control.Name);
  for (const TComponentDescription& control : controls) {
    const std::string handler = control.Text("OnClick");
    // A control without OnClick is fine; a handler that is named must be published, or the form
    // could not connect it.
    if (!handler.empty() && std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
      throw Exception("Error reading " + control.Name + ".OnClick: no handler " + handler);
  }
}

TWindowSettings WindowSettings(const TComponentDescription& form) {
  TWindowSettings settings;
  settings.Caption = WideFromNarrow(form.Text("windowTitle"));
  // Only the size is taken from the geometry; its x and y are not used here.
  if (const std::optional<TBounds> bounds = form.Bounds()) settings.ClientSize = {bounds->Width, bounds->Height};
  const std::string borderStyle = form.Text("BorderStyle", "bsSizeable");
  // Any style but these two counts as sizeable, a missing one included.
  settings.Sizeable = borderStyle != "bsSingle" && borderStyle != "bsDialog";
  // The default applies only when the property is missing. One stored as empty text turns all
  // three buttons off, and "biSystemMenu" alone leaves just the system menu.
  const std::string borderIcons = form.Text("BorderIcons", "biSystemMenu,biMinimize,biMaximize");
  settings.SystemMenu = borderIcons.find("biSystemMenu") != std::string::npos;
  settings.MinimizeButton = borderIcons.find("biMinimize") != std::string::npos;
  settings.MaximizeButton = borderIcons.find("biMaximize") != std::string::npos;
  settings.CentreWhenShown = form.Text("Position") == "poScreenCenter";
  settings.ButtonFaceBackground = form.Text("Color") == "clBtnFace";
  settings.FontName = WideFromNarrow(form.Text("FontName", "Tahoma"));
  settings.FontHeight = form.Number("FontHeight", -11);
  settings.PixelsPerInch = form.Number("PixelsPerInch", 96);
  settings.TextHeight = form.Number("TextHeight", 13);
  return settings;
}

TFormDescription LoadFormDescription(std::string_view formClass, const TFindResource& findResource,
                                     const std::vector<TPublishedField>& fields,
                                     const std::vector<std::string>& handlers) {
  std::string resourceName(formClass);
  // Changes ASCII letters only, whatever the locale: "TMainForm" is looked up as "TMAINFORM".
  for (char& c : resourceName)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  const std::optional<std::string> stored = findResource(resourceName);
  // Raised outside the try below, so a missing resource keeps its own error class.
  if (!stored) throw EResNotFound("Resource " + resourceName + " not found");
  TFormDescription description;
  try {
    description = ReadFormDescription(*stored);
  } catch (const Exception& error) {
    // The parser's errors don't know which resource they concern, so its name is put in front
    // here.
    throw Exception("Error reading " + resourceName + ": " + error.Message());
  }
  // Left outside the try because its errors already carry their own "Error reading" prefix.
  CheckFormDescription(description, resourceName, formClass, fields, handlers);
  return description;
}
