// What a form class publishes for its description: the fields that receive
// its controls and the handlers its events are bound to by name. TControl is
// the front end's control base, TParent what controls are made in, TSender
// what handlers receive.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ErrorText.h"
#include "Errors.h"
#include "FormDescription.h"

template <class TControlBase, class TParent, class TSender>
struct TPublishing {
  // A field that receives the description's control of the same name; the
  // control is made as the field's class.
  struct TPublishedControl {
    TPublishedField Field;
    std::function<TControlBase*(TParent* parent)> Create;
  };
  // An event handler that the description refers to by name.
  struct TPublishedMethod {
    std::string Name;
    std::function<void(TSender* Sender)> Call;
  };

  template <class TControl>
  static TPublishedControl Published(const char* name, TControl*& field) {
    return {{name, ClassNameOf(typeid(TControl))},
            [&field](TParent* parent) -> TControlBase* { return field = new TControl(parent); }};
  }

  // The description of formClass, read and checked against what is published.
  static TFormDescription LoadDescription(
      const std::string& formClass, const std::function<std::optional<std::string>(const std::string&)>& findResource,
      const std::vector<TPublishedControl>& fields, const std::vector<TPublishedMethod>& methods) {
    std::vector<TPublishedField> names;
    for (const TPublishedControl& field : fields) names.push_back(field.Field);
    std::vector<std::string> handlers;
    for (const TPublishedMethod& method : methods) handlers.push_back(method.Name);
    return LoadFormDescription(formClass, findResource, names, handlers);
  }

  // The field published under name, or the handler; the description is
  // checked, so they exist.
  static const TPublishedControl& FieldNamed(const std::vector<TPublishedControl>& fields, const std::string& name) {
    for (const TPublishedControl& field : fields)
      if (field.Field.Name == name) return field;
    throw Exception("No field " + name);
  }
  static const TPublishedMethod& MethodNamed(const std::vector<TPublishedMethod>& methods, const std::string& name) {
    for (const TPublishedMethod& method : methods)
      if (method.Name == name) return method;
    throw Exception("No handler " + name);
  }
};
