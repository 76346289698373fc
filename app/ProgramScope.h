// What comes before the main routine's first call and after its last: the
// last-resort handler for errors before the loop, the random source seeded
// once, the toolkit brought up, and the application object, which is the
// program's Application while this lives. Destroying it shuts down.
#pragma once

#include <memory>

class TApplication;

// The desktop session ends, as the front end hears it: the program ends at
// once with exit code 0, between two pictures of a run, since only the event
// loop hears it.
[[noreturn]] void EndSession();

class TProgramScope {
 public:
  TProgramScope(int& argc, char** argv);
  ~TProgramScope();
  TProgramScope(const TProgramScope&) = delete;
  TProgramScope& operator=(const TProgramScope&) = delete;

 private:
  // What the toolkit keeps up while the program runs (the front end's),
  // brought up before the application object and taken down last.
  static std::shared_ptr<void> StartToolkit(int& argc, char** argv);

  std::shared_ptr<void> toolkit_;
  std::unique_ptr<TApplication> application_;
};
