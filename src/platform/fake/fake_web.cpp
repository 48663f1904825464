#include "platform/fake/fake_web.h"

namespace bv::platform {

// Refers to its record by index: the vector may grow while the view lives.
class FakeWebBrowsers::View final : public WebBrowser {
 public:
  View(FakeWebBrowsers& owner, std::size_t index) : owner_(owner), index_(index) {}
  ~View() override {
    record().live = false;
    record().control = nullptr;
  }
  WebEngine Engine() const override { return owner_.views_[index_].engine ? WebEngine::Present : WebEngine::Missing; }
  void Navigate(const std::u16string& address) override {
    if (!record().engine) return;
    record().navigations.push_back(address);
    owner_.Request(index_, NavigationRequest{address, NavigationTarget::TopFrame, NavigationCause::Program});
  }
  void SetVisible(bool visible) override { record().visible = visible; }

 private:
  FakeWebView& record() { return owner_.views_[index_]; }
  FakeWebBrowsers& owner_;
  std::size_t index_;
};

std::unique_ptr<WebBrowser> FakeWebBrowsers::Create(WindowId parent, const Placement& where) {
  views_.push_back(FakeWebView{parent, where, true, !unavailable_, true, {}, {}, nullptr});
  auto view = std::make_unique<View>(*this, views_.size() - 1);
  views_.back().control = view.get();
  return view;
}

std::string FakeWebBrowsers::BuiltInPageText(const std::u16string& name) {
  auto it = pages_.find(name);
  return it == pages_.end() ? std::string() : it->second;
}

// As the system's control: a view without a handler loads what it is given
// and opens no new window.
NavigationVerdict FakeWebBrowsers::Request(std::size_t view, const NavigationRequest& request) {
  WebBrowser* control = views_.at(view).control;
  if (control == nullptr || !views_[view].engine) return NavigationVerdict::Cancel;
  NavigationVerdict verdict = request.target == NavigationTarget::NewWindow ? NavigationVerdict::Cancel
                                                                           : NavigationVerdict::Proceed;
  if (control->on.BeforeNavigate) verdict = control->on.BeforeNavigate(request);
  if (verdict == NavigationVerdict::Proceed && request.target == NavigationTarget::TopFrame) {
    views_[view].shown = request.address;
  }
  return verdict;
}

void FakeWebBrowsers::Load(std::size_t view) {
  WebBrowser* control = views_.at(view).control;
  if (control == nullptr || views_[view].shown.empty()) return;
  const std::u16string address = views_[view].shown;
  Raise(control->on.PageLoaded, address);
}

void FakeWebBrowsers::Redirect(std::size_t view, const std::u16string& address) {
  WebBrowser* control = views_.at(view).control;
  if (control == nullptr || views_[view].shown.empty()) return;
  views_[view].shown = address;
  Raise(control->on.PageLoaded, address);
}

void FakeWebBrowsers::Fail(std::size_t view) {
  WebBrowser* control = views_.at(view).control;
  if (control == nullptr || views_[view].shown.empty()) return;
  const std::u16string address = views_[view].shown;
  Raise(control->on.NavigateError, address);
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
