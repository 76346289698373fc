// What comes before the main routine's first call and after its last: the
// last-resort handler for errors before the loop, the random source seeded
// once, the common controls registered, and the application object.
// Destroying it shuts down.
#pragma once

#include <memory>

class TApplication;

class TPlatform {
 public:
  TPlatform(int& argc, char** argv);  // the program reads no command line
  ~TPlatform();
  TPlatform(const TPlatform&) = delete;
  TPlatform& operator=(const TPlatform&) = delete;

 private:
  std::unique_ptr<TApplication> application_;
};
