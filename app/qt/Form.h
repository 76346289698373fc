// The base class of the program's windows. A form is built from its stored
// description, found among the program's resources under its upper-cased
// class name; the description names its controls, their settings and the
// handlers of their events, which the form class publishes by name.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "Object.h"
#include "Publishing.h"
#include "StdCtrls.h"

class TForm : public QWidget, public TObject, public TPublishing<TControl, TForm, TObject> {
  Q_OBJECT

 public:
  TObject* Owner() const { return owner_; }

  void Show() { show(); }
  // A close request, as CloseForm has it; a form that is not the main one hides.
  void Close();

  void setVisible(bool visible) override;

  // Runs an event handler inside the error trap: an error goes to the
  // application's error box with sender, and the caller carries on.
  void Dispatch(const std::function<void(TObject*)>& handler, TObject* sender);

 protected:
  explicit TForm(TObject* AOwner);

  // Builds the form from the description of its class, the Qt resource
  // ":/forms/<CLASS>" (call it from the constructor of the final class).
  // Raises EResNotFound when there is none.
  void InitInheritedComponent(const std::vector<TPublishedControl>& fields,
                              const std::vector<TPublishedMethod>& methods);

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls(const TFormDescription& description, const std::vector<TPublishedControl>& fields);
  void BindEvents(const TFormDescription& description, const std::vector<TPublishedMethod>& methods);
  // Sets the form's font; whether it is the designed one (family and height).
  bool ApplyFont(const TWindowSettings& settings);
  void ApplyWindowSettings(const TFormDescription& description, const TWindowSettings& settings, bool designedFont);
  void SelectNext(bool forward);

  TObject* owner_;
  std::vector<std::unique_ptr<TControl>> controls_;  // in the description's order
  bool centreWhenShown_ = false;
};
