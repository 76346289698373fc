// A form's stored description: the window settings, the controls with their
// settings, the tab order and the handlers bound by name. It is kept as a Qt
// Designer .ui file (res/Unit1.ui) and read here, the same way for every
// front end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Geometry.h"

// A property holds a text (<string>, <enum>, <set>), a number (<number>) or
// a rectangle (<rect>).
using TPropertyValue = std::variant<std::string, int, TBounds>;

struct TComponentDescription {
  std::string ClassName;
  std::string Name;
  std::vector<std::pair<std::string, TPropertyValue>> Properties;
  std::vector<TComponentDescription> Controls;  // in the order of creation

  const TPropertyValue* Find(std::string_view property) const;
  std::string Text(std::string_view property, std::string_view fallback = {}) const;
  int Number(std::string_view property, int fallback) const;
  std::optional<TBounds> Bounds() const;  // the "geometry" property
};

struct TFormDescription {
  TComponentDescription Form;
  std::vector<std::string> TabOrder;  // control names, first to last
};

// Reads a description; raises Exception naming the first problem.
TFormDescription ReadFormDescription(std::string_view text);

// A control field that a form class publishes.
struct TPublishedField {
  std::string Name;
  std::string ClassName;
};

// Checks that the description is of formClass and holds each published field
// as a control of the field's class, and that every handler it names is
// published. Raises Exception "Error reading <resourceName>: ..." (for a
// handler, "Error reading <control>.OnClick: ...").
void CheckFormDescription(const TFormDescription& description, std::string_view resourceName,
                          std::string_view formClass, const std::vector<TPublishedField>& fields,
                          const std::vector<std::string>& handlers);

// The window settings of a form, with the defaults of a form that names none.
struct TWindowSettings {
  std::u16string Caption;
  TSize ClientSize;
  bool Sizeable = true;  // BorderStyle
  bool SystemMenu = true;
  bool MinimizeButton = true;
  bool MaximizeButton = true;
  bool CentreWhenShown = false;  // Position poScreenCenter
  bool ButtonFaceBackground = false;
  std::u16string FontName = u"Tahoma";
  int FontHeight = -11;  // negative: character height in pixels
  int PixelsPerInch = 96;
  int TextHeight = 13;  // of "0" in the font at PixelsPerInch
};

TWindowSettings WindowSettings(const TComponentDescription& form);

// The description stored among the program's resources for formClass, under
// its upper-cased name: read and checked as above. findResource gives the
// stored bytes of a resource name, or nothing; a missing description raises
// EResNotFound "Resource <NAME> not found".
using TFindResource = std::function<std::optional<std::string>(const std::string& name)>;
TFormDescription LoadFormDescription(std::string_view formClass, const TFindResource& findResource,
                                     const std::vector<TPublishedField>& fields,
                                     const std::vector<std::string>& handlers);
