#include "ui/skip_and_go_on.h"

namespace bv::ui {

void SkipAndGoOn::Skipped(const char* step, const char* reason) {
  if (skipped_.size() == kKept) skipped_.pop_front();
  skipped_.push_back(std::string(step) + ": " + reason);
}

}  // namespace bv::ui
