// The base class of the program's windows. A form is built from its stored
// description, found among the program's resources under its upper-cased
// class name; the description names its controls, their settings and the
// handlers of their events, which the form class publishes by name.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

using TObject = QObject;

class TForm : public QWidget {
  Q_OBJECT

 public:
  // A field that receives the description's control of the same name; the
  // control is created as the field's class.
  struct TPublishedField {
    QString Name;
    QString ClassName;
    std::function<QWidget*(QWidget* parent)> Create;
  };
  // An event handler that the description refers to by name.
  struct TPublishedMethod {
    QString Name;
    std::function<void(TObject* Sender)> Call;
  };

  template <class TControl>
  static TPublishedField Published(const char* name, TControl*& field) {
    return {QString::fromLatin1(name), QString::fromLatin1(TControl::staticMetaObject.className()),
            [&field](QWidget* parent) -> QWidget* { return field = new TControl(parent); }};
  }

  TObject* Owner() const { return owner_; }

  void Show() { show(); }
  // A close request: the main form asks the application to terminate and
  // stays as it is; any other form hides.
  void Close();

  void setVisible(bool visible) override;

 protected:
  explicit TForm(TObject* AOwner);

  // Builds the form from the description of its class (call it from the
  // constructor of the final class). Raises EResNotFound when there is none.
  void InitInheritedComponent(const std::vector<TPublishedField>& fields, const std::vector<TPublishedMethod>& methods);

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadDescription(const QString& resourceName, const std::vector<TPublishedField>& fields);
  void BindEvents(const std::vector<TPublishedMethod>& methods);
  void ApplyWindowSettings();
  void ScaleControls(int multiplier, int divider);
  void AutoSizeControls(int textHeight);
  void SelectNext(bool forward);
  void Dispatch(const std::function<void(TObject*)>& handler, TObject* sender);

  TObject* owner_;
  bool centreWhenShown_ = false;
};
