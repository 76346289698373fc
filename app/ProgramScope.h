// What comes before the main routine's first call and after its last: the
// last-resort handler for errors before the loop, the random source seeded
// once, the toolkit brought up, and the application object, which is the
// program's Application while this lives. Destroying it shuts down.
#pragma once

#include <memory>

class TApplication;
extern TApplication* Application;

// The application object, current (Application) from its making until this
// ends; none is current afterwards. Made only once the toolkit is up.
template <class TApp>
class TCurrentApplication {
 public:
  TCurrentApplication() : application_(std::make_unique<TApp>()) { Application = application_.get(); }
  ~TCurrentApplication() {
    // Its forms go with it; nothing may reach it through Application meanwhile.
    Application = nullptr;
    application_.reset();
  }
  TCurrentApplication(const TCurrentApplication&) = delete;
  TCurrentApplication& operator=(const TCurrentApplication&) = delete;

 private:
  std::unique_ptr<TApp> application_;
};

class TProgramScope {
 public:
  TProgramScope(int& argc, char** argv);
  ~TProgramScope();
  TProgramScope(const TProgramScope&) = delete;
  TProgramScope& operator=(const TProgramScope&) = delete;

 private:
  // What the toolkit keeps up while the program runs; brought up first, by
  // StartToolkit, and taken down last.
  struct TToolkit;
  static std::unique_ptr<TToolkit> StartToolkit(int& argc, char** argv);

  std::unique_ptr<TToolkit> toolkit_;
  TCurrentApplication<TApplication> application_;
};
