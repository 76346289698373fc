// What comes before the main routine's first call and after its last: the
// last-resort handler for errors before the loop, the random source seeded
// once, the toolkit brought up, and the application object, which is the
// program's Application while this lives. Destroying it shuts down.
#pragma once

#include <memory>

class TApplication;
class TFrontEnd;

// The desktop session ends, as the front end hears it: the program ends at
// once with exit code 0, between two pictures of a run, since only the event
// loop hears it.
[[noreturn]] void EndSession();

class TProgramScope {
 public:
  // The program runs on frontEnd from now on.
  TProgramScope(TFrontEnd& frontEnd, int& argc, char** argv);
  ~TProgramScope();
  TProgramScope(const TProgramScope&) = delete;
  TProgramScope& operator=(const TProgramScope&) = delete;

 private:
  // What the toolkit keeps up while the program runs, brought up before the
  // application object and taken down last.
  std::shared_ptr<void> toolkit_;
  std::unique_ptr<TApplication> application_;
};
