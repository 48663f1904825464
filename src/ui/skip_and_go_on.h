#pragma once
// The window's handlers are lists of steps: when a step fails, it is skipped
// and the next one runs, and the user is told nothing. A step fails by
// throwing; StepFailed is what a step throws when it finds its own work
// undone (a write that did not reach the file, a list entry that is not
// there). The steps skipped last are kept, for tests and a debugger.

#include <cstddef>
#include <deque>
#include <exception>
#include <stdexcept>
#include <string>

namespace bv::ui {

class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SkipAndGoOn {
 public:
  // Runs one step; true when it did not fail.
  template <typename Step>
  bool Run(const char* step, Step&& body) {
    try {
      body();
      return true;
    } catch (const std::exception& failure) {
      Skipped(step, failure.what());
      return false;
    }
  }

  // "step: reason", oldest first.
  const std::deque<std::string>& skipped() const { return skipped_; }

 private:
  static constexpr std::size_t kKept = 32;
  void Skipped(const char* step, const char* reason);

  std::deque<std::string> skipped_;
};

}  // namespace bv::ui
