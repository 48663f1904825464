#include "platform/fake/fake_web.h"

namespace bv::platform {

// Refers to its record by index: the vector may grow while the view lives.
class FakeWebBrowsers::View final : public WebBrowser {
 public:
  View(std::vector<FakeWebView>& views, std::size_t index) : views_(views), index_(index) {}
  ~View() override { views_[index_].live = false; }
  void Navigate(const std::u16string& address) override { Record(u"Navigate ", address); }
  void Navigate2(const std::u16string& address) override { Record(u"Navigate2 ", address); }

 private:
  void Record(const std::u16string& method, const std::u16string& address) {
    if (views_[index_].engine) views_[index_].navigations.push_back(method + address);
  }
  std::vector<FakeWebView>& views_;
  std::size_t index_;
};

std::unique_ptr<WebBrowser> FakeWebBrowsers::Create(WindowId parent, const Placement& where) {
  views_.push_back(FakeWebView{parent, where, true, !unavailable_, {}});
  return std::make_unique<View>(views_, views_.size() - 1);
}

std::size_t FakeWebBrowsers::LiveCount() const {
  std::size_t count = 0;
  for (const auto& view : views_) count += view.live ? 1 : 0;
  return count;
}

std::vector<std::u16string> FakeWebBrowsers::AllNavigations() const {
  std::vector<std::u16string> all;
  for (const auto& view : views_) all.insert(all.end(), view.navigations.begin(), view.navigations.end());
  return all;
}

}  // namespace bv::platform
