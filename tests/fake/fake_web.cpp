#include "fake/fake_web.h"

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
  FakeWebView record;
  record.parent = parent;
  record.where = where;
  record.engine = !unavailable_;
  views_.push_back(record);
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
    views_[view].arrived = false;
  }
  return verdict;
}

// A page that replaced the arriving one is still on its way: nothing loads yet.
void FakeWebBrowsers::Load(std::size_t view) {
  if (views_.at(view).control == nullptr || views_[view].shown.empty()) return;
  if (!views_[view].arrived) {
    const std::u16string address = views_[view].shown;
    if (Arrive(view, NavigationTarget::TopFrame, address) != address || !views_[view].arrived) return;
  }
  WebBrowser* control = views_[view].control;
  if (control != nullptr) Raise(control->on.PageLoaded, views_[view].shown);
}

// As the system's backend: a stopped frame shows the blank page, and so does
// the top frame unless the handler navigated it elsewhere.
std::u16string FakeWebBrowsers::Arrive(std::size_t view, NavigationTarget frame, const std::u16string& address) {
  WebBrowser* control = views_.at(view).control;
  if (control == nullptr || !views_[view].engine) return {};
  const bool top = frame == NavigationTarget::TopFrame;
  if (top) {
    views_[view].shown = address;
    views_[view].arrived = true;
  }
  const std::size_t navigations = views_[view].navigations.size();
  if (!control->on.PageArrived || control->on.PageArrived(PageArrival{address, frame}) == NavigationVerdict::Proceed) {
    return address;
  }
  if (!top) return kBlankPage;
  if (views_[view].navigations.size() == navigations) {
    views_[view].shown = kBlankPage;
    views_[view].arrived = false;
  }
  return views_[view].shown;
}

void FakeWebBrowsers::Press(std::size_t view, MouseButton button) {
  for (std::size_t i = 0; i < views_.size(); ++i) {
    views_[i].clicks.Pressed(button, i == view ? PointerPlace::InThisView : PointerPlace::Elsewhere);
  }
}

void FakeWebBrowsers::Release(std::size_t view, const std::u16string& link, MouseButton button) {
  const std::uint64_t now = clock_.NowMilliseconds();
  for (std::size_t i = 0; i < views_.size(); ++i) {
    if (i == view) {
      views_[i].clicks.Released(button, PointerPlace::InThisView, link, now);
    } else {
      views_[i].clicks.Released(button, PointerPlace::Elsewhere, {}, now);
    }
  }
}

NavigationVerdict FakeWebBrowsers::FollowLink(std::size_t view, NavigationTarget frame, const std::u16string& address) {
  // A frame that loads is never the player's doing.
  const bool byPlayer =
      frame == NavigationTarget::TopFrame && views_.at(view).clicks.Take(address, clock_.NowMilliseconds());
  return Request(view, NavigationRequest{address, frame, byPlayer ? NavigationCause::Player : NavigationCause::Page});
}

NavigationVerdict FakeWebBrowsers::PopUp(std::size_t view, const std::u16string& address, PopUpKind kind,
                                         PopUpOrigin origin) {
  if (EvaluatePopUp(kind, origin) == PopUpVerdict::Refuse) return NavigationVerdict::Cancel;
  // The control's word that the player asked, and his click on that link.
  const bool byPlayer =
      origin == PopUpOrigin::PlayerAction && views_.at(view).clicks.Take(address, clock_.NowMilliseconds());
  return Request(view, NavigationRequest{address, NavigationTarget::NewWindow,
                                         byPlayer ? NavigationCause::Player : NavigationCause::Page});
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
