// What comes before the main routine's first call and after its last: the
// random source seeded once, Qt brought up (or a clear message when there is
// no display), the handlers for errors before the loop and for the end of the
// desktop session, and the application object. Destroying it shuts down.
#pragma once

#include <memory>

class QApplication;
class TApplication;

class TPlatform {
 public:
  TPlatform(int& argc, char** argv);
  ~TPlatform();
  TPlatform(const TPlatform&) = delete;
  TPlatform& operator=(const TPlatform&) = delete;

 private:
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<TApplication> application_;
};
