#include "fake/fake_foreground.h"

#include <vector>

namespace bv::platform {

class FakeForeground::FakeWatch final : public ForegroundWatch {
 public:
  FakeWatch(FakeForeground& owner, int id) : owner_(owner), id_(id) {}
  ~FakeWatch() override { owner_.watchers_.erase(id_); }

 private:
  FakeForeground& owner_;
  int id_;
};

WindowFacts FakeForeground::Facts(WindowId window) {
  auto it = facts_.find(window);
  return it == facts_.end() ? WindowFacts{} : it->second;
}

std::unique_ptr<ForegroundWatch> FakeForeground::Watch(std::function<void()> changed) {
  if (!watchWorks_) return nullptr;
  int id = nextWatcher_++;
  watchers_.emplace(id, std::move(changed));
  return std::make_unique<FakeWatch>(*this, id);
}

// A watcher may end its own watch, or another's, while it is told.
void FakeForeground::BringToFront(WindowId window) {
  if (window == current_) return;
  current_ = window;
  std::vector<int> ids;
  for (const auto& [id, changed] : watchers_) ids.push_back(id);
  for (int id : ids) {
    auto it = watchers_.find(id);
    if (it == watchers_.end()) continue;
    std::function<void()> keep = it->second;
    keep();
  }
}

}  // namespace bv::platform
