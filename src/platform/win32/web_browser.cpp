#include "platform/win32/web_browser.h"

#include <exdisp.h>
#include <exdispid.h>
#include <mshtml.h>
#include <ole2.h>
#include <shobjidl.h>
#include <urlmon.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/portable/player_clicks.h"
#include "platform/portable/web_address.h"
#include "platform/win32/handles.h"
#include "platform/win32/ole_site.h"
#include "platform/win32/program_file.h"
#include "platform/win32/ui.h"
#include "platform/win32/wide.h"

namespace bv::platform::win32 {
namespace {

template <class Interface>
UniqueCom<Interface> Query(IUnknown* object, REFIID iid) {
  void* found = nullptr;
  if (object == nullptr || object->QueryInterface(iid, &found) != S_OK) found = nullptr;
  return UniqueCom<Interface>(static_cast<Interface*>(found));
}

// COM interfaces have no virtual destructor by design: an object ends
// through Release, never through a delete of an interface pointer.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// The control's events, DWebBrowserEvents2, as our own IDispatch: the
// control calls Invoke by dispatch id; everything but navigation is ignored.
class EventSink final : public IDispatch {
 public:
  // Each is asked with the event's arguments; its answer becomes the event's Cancel.
  struct Handlers {
    std::function<NavigationVerdict(IDispatch* frame, const std::u16string& address)> BeforeNavigate;
    std::function<void(const std::u16string& address, bool byPlayer)> NewWindow;
    std::function<void(IDispatch* frame, const std::u16string& address)> NavigateComplete, NavigateError,
        DocumentComplete;
  };
  explicit EventSink(Handlers handlers) : handlers_(std::move(handlers)) {}
  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) && !IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
      return E_NOINTERFACE;
    }
    *out = static_cast<IDispatch*>(this);
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

  // Arguments come last first.
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (params == nullptr) return S_OK;
    VARIANTARG* a = params->rgvarg;
    const UINT n = params->cArgs;
    switch (id) {
      case DISPID_BEFORENAVIGATE2:  // pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel
        if (n == 7 && handlers_.BeforeNavigate) {
          SetCancel(a[0], handlers_.BeforeNavigate(Dispatch(a[6]), Text(a[5])) == NavigationVerdict::Cancel);
        }
        break;
      case DISPID_NEWWINDOW3:  // ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl
        if (n != 5) break;
        // The control would open a window of the system's browser: never.
        SetCancel(a[3], true);
        if (handlers_.NewWindow) handlers_.NewWindow(Text(a[0]), (Number(a[2]) & NWMF_USERINITED) != 0);
        break;
      case DISPID_NAVIGATEERROR:  // pDisp, URL, Frame, StatusCode, Cancel
        if (n != 5) break;
        // The control's own error page never shows.
        SetCancel(a[0], true);
        if (handlers_.NavigateError) handlers_.NavigateError(Dispatch(a[4]), Text(a[3]));
        break;
      case DISPID_NAVIGATECOMPLETE2:  // pDisp, URL
        if (n == 2 && handlers_.NavigateComplete) handlers_.NavigateComplete(Dispatch(a[1]), Text(a[0]));
        break;
      case DISPID_DOCUMENTCOMPLETE:  // pDisp, URL
        if (n == 2 && handlers_.DocumentComplete) handlers_.DocumentComplete(Dispatch(a[1]), Text(a[0]));
        break;
      default:
        break;
    }
    return S_OK;
  }

 private:
  static const VARIANT& Deref(const VARIANT& v) {
    return (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal != nullptr) ? Deref(*v.pvarVal) : v;
  }
  static std::u16string Text(const VARIANT& v) {
    const VARIANT& d = Deref(v);
    BSTR text = nullptr;
    if (d.vt == VT_BSTR) text = d.bstrVal;
    if (d.vt == (VT_BYREF | VT_BSTR) && d.pbstrVal != nullptr) text = *d.pbstrVal;
    if (text == nullptr) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
  }
  static IDispatch* Dispatch(const VARIANT& v) {
    const VARIANT& d = Deref(v);
    if (d.vt == VT_DISPATCH) return d.pdispVal;
    if (d.vt == (VT_BYREF | VT_DISPATCH) && d.ppdispVal != nullptr) return *d.ppdispVal;
    return nullptr;
  }
  static long Number(const VARIANT& v) {
    const VARIANT& d = Deref(v);
    if (d.vt == VT_I4 || d.vt == VT_UI4) return d.lVal;
    if (d.vt == VT_INT || d.vt == VT_UINT) return d.intVal;
    return 0;
  }
  static void SetCancel(VARIANT& v, bool cancel) {
    if (v.vt == (VT_BYREF | VT_BOOL) && v.pboolVal != nullptr) *v.pboolVal = cancel ? VARIANT_TRUE : VARIANT_FALSE;
  }

  Handlers handlers_;
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The white window that holds a control; it keeps its view in its user data.
constexpr wchar_t kHostClass[] = L"BrelvoxWebView";

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return ::DefWindowProcW(window, message, wp, lp);
}

HWND CreateHostWindow(HWND parent, const Placement& where, void* view) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kHostClass;
  // A second registration fails harmlessly.
  ::RegisterClassW(&wc);
  return ::CreateWindowExW(0, kHostClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                           ToScreenPixels(where.left), ToScreenPixels(where.top), ToScreenPixels(where.width),
                           ToScreenPixels(where.height), parent, nullptr, instance, view);
}

// Our sink advised to the control's events for as long as it lives.
class EventConnection {
 public:
  EventConnection(IUnknown* control, IDispatch* sink) {
    auto container = Query<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
    if (!container) return;
    IConnectionPoint* found = nullptr;
    if (container.get()->FindConnectionPoint(DIID_DWebBrowserEvents2, &found) != S_OK) return;
    point_.reset(found);
    if (point_.get()->Advise(sink, &cookie_) != S_OK) point_.reset();
  }
  ~EventConnection() {
    if (point_) point_.get()->Unadvise(cookie_);
  }
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;

 private:
  UniqueCom<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

// A white child window holding the control in place. Without a control it
// is simply the white panel.
class Win32WebBrowser final : public WebBrowser {
 public:
  Win32WebBrowser(HWND parent, const Placement& where) {
    host_.reset(CreateHostWindow(parent, where, this));
    if (!host_) return;
    // The control lies over the parent's other children, such as a window's client panel.
    ::SetWindowPos(host_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    site_ = std::make_unique<ControlSite>(host_.get());
    Embed();
  }

  ~Win32WebBrowser() override {
    if (host_) ::SetWindowLongPtrW(host_.get(), GWLP_USERDATA, 0);
    Unembed();
    host_.reset();
  }

  WebEngine Engine() const override { return browser_ ? WebEngine::Present : WebEngine::Missing; }

  // Every press and release of the player's on this thread.
  void PlayerPressed(MouseButton button, PointerPlace place) { clicks_.Pressed(button, place); }
  void PlayerReleased(MouseButton button, PointerPlace place, POINT screen) {
    clicks_.Released(button, place, place == PointerPlace::InThisView ? LinkAt(screen) : std::u16string(),
                     ::GetTickCount64());
  }

  void SetVisible(bool visible) override {
    if (host_) ::ShowWindow(host_.get(), visible ? SW_SHOWNA : SW_HIDE);
  }

  void Navigate(const std::u16string& address) override {
    if (!browser_) return;
    ++navigations_;
    ByProgram program(programNavigating_);
    NavigateFrame(browser_.get(), address);
  }

 private:
  static void NavigateFrame(IWebBrowser2* frame, const std::u16string& address) {
    UniqueBstr text(::SysAllocString(reinterpret_cast<const OLECHAR*>(address.c_str())));
    if (!text) return;
    VARIANT url, none;
    ::VariantInit(&url);
    ::VariantInit(&none);
    url.vt = VT_BSTR;
    url.bstrVal = text.get();
    frame->Navigate2(&url, &none, &none, &none, &none);
  }

  // The control asks before a navigation of ours inside the call that starts it.
  class ByProgram {
   public:
    explicit ByProgram(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~ByProgram() { flag_ = before_; }
    ByProgram(const ByProgram&) = delete;
    ByProgram& operator=(const ByProgram&) = delete;

   private:
    bool& flag_;
    bool before_;
  };

  bool IsTopFrame(IDispatch* frame) const {
    if (frame == nullptr || !object_) return false;
    auto a = Query<IUnknown>(frame, IID_IUnknown);
    auto b = Query<IUnknown>(object_.get(), IID_IUnknown);
    return a && a.get() == b.get();
  }

  // The address of the link under a point of the screen in the top frame's
  // document, empty over anything else (a frame's links included).
  std::u16string LinkAt(POINT screen) const {
    if (!browser_) return {};
    UniqueCom<IDispatch> document;
    if (browser_.get()->get_Document(document.put()) != S_OK || !document) return {};
    auto html = Query<IHTMLDocument2>(document.get(), IID_IHTMLDocument2);
    auto window = Query<IOleWindow>(document.get(), IID_IOleWindow);
    HWND documentWindow = nullptr;
    if (!html || !window || window.get()->GetWindow(&documentWindow) != S_OK) return {};
    POINT client = screen;
    ::ScreenToClient(documentWindow, &client);
    UniqueCom<IHTMLElement> element;
    if (html.get()->elementFromPoint(client.x, client.y, element.put()) != S_OK) return {};
    while (element) {
      UniqueBstr href;
      if (auto anchor = Query<IHTMLAnchorElement>(element.get(), IID_IHTMLAnchorElement)) {
        anchor.get()->get_href(href.put());
      } else if (auto area = Query<IHTMLAreaElement>(element.get(), IID_IHTMLAreaElement)) {
        area.get()->get_href(href.put());
      }
      if (href) return std::u16string(reinterpret_cast<const char16_t*>(href.get()), ::SysStringLen(href.get()));
      IHTMLElement* parent = nullptr;
      if (element.get()->get_parentElement(&parent) != S_OK) parent = nullptr;
      element.reset(parent);
    }
    return {};
  }

  void Listen() {
    EventSink::Handlers handlers;
    handlers.BeforeNavigate = [this](IDispatch* frame, const std::u16string& address) {
      const bool top = IsTopFrame(frame);
      // A frame that loads is never the player's doing.
      NavigationCause cause = NavigationCause::Page;
      if (top && programNavigating_) {
        cause = NavigationCause::Program;
      } else if (top && clicks_.Take(address, ::GetTickCount64())) {
        cause = NavigationCause::Player;
      }
      NavigationRequest request{address, top ? NavigationTarget::TopFrame : NavigationTarget::InnerFrame, cause};
      return on.BeforeNavigate ? on.BeforeNavigate(request) : NavigationVerdict::Proceed;
    };
    handlers.NewWindow = [this](const std::u16string& address, bool byPlayer) {
      if (!on.BeforeNavigate) return;
      // The control's own word that the player asked, and his click on that link in this view.
      const bool clicked = byPlayer && clicks_.Take(address, ::GetTickCount64());
      on.BeforeNavigate(NavigationRequest{address, NavigationTarget::NewWindow,
                                          clicked ? NavigationCause::Player : NavigationCause::Page});
    };
    handlers.NavigateComplete = [this](IDispatch* frame, const std::u16string& address) {
      PageArrived(frame, address);
    };
    handlers.NavigateError = [this](IDispatch* frame, const std::u16string& address) {
      if (IsTopFrame(frame)) Raise(on.NavigateError, address);
    };
    handlers.DocumentComplete = [this](IDispatch* frame, const std::u16string& address) {
      if (IsTopFrame(frame)) Raise(on.PageLoaded, address);
    };
    sink_ = std::make_unique<EventSink>(std::move(handlers));
    events_ = std::make_unique<EventConnection>(object_.get(), sink_.get());
  }

  // A page that may not stay is stopped; the top frame is left to a
  // navigation the handler started, any other frame shows the blank page.
  void PageArrived(IDispatch* frame, const std::u16string& address) {
    if (!on.PageArrived) return;
    const bool top = IsTopFrame(frame);
    const std::uint64_t navigations = navigations_;
    const PageArrival arrival{address, top ? NavigationTarget::TopFrame : NavigationTarget::InnerFrame};
    if (on.PageArrived(arrival) == NavigationVerdict::Proceed) return;
    if (top && navigations_ != navigations) return;
    auto stopped = Query<IWebBrowser2>(frame, IID_IWebBrowser2);
    if (!stopped) return;
    stopped.get()->Stop();
    if (top) {
      Navigate(kBlankPage);
    } else {
      NavigateFrame(stopped.get(), kBlankPage);
    }
  }

  // Any step that fails leaves the white panel alone.
  void Embed() {
    void* created = nullptr;
    if (::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, &created) != S_OK) return;
    object_.reset(static_cast<IOleObject*>(created));
    IOleClientSite* site = site_.get();
    if (FAILED(object_.get()->SetClientSite(site))) return Unembed();
    ::OleSetContainedObject(object_.get(), TRUE);
    RECT area;
    ::GetClientRect(host_.get(), &area);
    if (FAILED(object_.get()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, host_.get(), &area))) return Unembed();
    inPlace_ = Query<IOleInPlaceObject>(object_.get(), IID_IOleInPlaceObject);
    browser_ = Query<IWebBrowser2>(object_.get(), IID_IWebBrowser2);
    if (!browser_) return Unembed();
    // A silent control shows no script-error or security boxes of its own.
    browser_.get()->put_Silent(VARIANT_TRUE);
    Listen();
  }

  // Leaves the white panel without a control, from any step of Embed.
  void Unembed() {
    events_.reset();
    browser_.reset();
    if (inPlace_) inPlace_.get()->InPlaceDeactivate();
    inPlace_.reset();
    if (object_) {
      object_.get()->Close(OLECLOSE_NOSAVE);
      object_.get()->SetClientSite(nullptr);
    }
    object_.reset();
  }

  UniqueWindow host_;
  std::unique_ptr<ControlSite> site_;
  UniqueCom<IOleObject> object_;
  UniqueCom<IOleInPlaceObject> inPlace_;
  UniqueCom<IWebBrowser2> browser_;
  std::unique_ptr<EventSink> sink_;
  std::unique_ptr<EventConnection> events_;
  PlayerClicks clicks_;
  bool programNavigating_ = false;
  std::uint64_t navigations_ = 0;  // by the program, so far
};

// The view whose control holds this window, or null.
Win32WebBrowser* ViewAround(HWND window) {
  wchar_t name[32];
  for (HWND w = window; w != nullptr && (::GetWindowLongW(w, GWL_STYLE) & WS_CHILD) != 0; w = ::GetAncestor(w, GA_PARENT)) {
    if (::GetClassNameW(w, name, 32) > 0 && ::lstrcmpW(name, kHostClass) == 0) {
      return reinterpret_cast<Win32WebBrowser*>(::GetWindowLongPtrW(w, GWLP_USERDATA));
    }
  }
  return nullptr;
}

// One press or release of the player's, told to every view of this thread.
struct MouseEdge {
  bool pressed;
  MouseButton button;
  POINT screen;
  Win32WebBrowser* under;  // the view under the pointer, or null
};

BOOL CALLBACK TellView(HWND window, LPARAM data) {
  const auto& edge = *reinterpret_cast<const MouseEdge*>(data);
  wchar_t name[32];
  if (::GetClassNameW(window, name, 32) == 0 || ::lstrcmpW(name, kHostClass) != 0) return TRUE;
  auto* view = reinterpret_cast<Win32WebBrowser*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view == nullptr) return TRUE;
  const PointerPlace place = view == edge.under ? PointerPlace::InThisView : PointerPlace::Elsewhere;
  if (edge.pressed) {
    view->PlayerPressed(edge.button, place);
  } else {
    view->PlayerReleased(edge.button, place, edge.screen);
  }
  return TRUE;
}

BOOL CALLBACK TellViewsIn(HWND window, LPARAM data) {
  ::EnumChildWindows(window, TellView, data);
  return TRUE;
}

// Watches this thread's mouse messages for the player's clicks in the
// controls: only they let a page open anything outside. Where the pointer is
// decides, not which window the message went to: a control that captured
// the mouse gets the release wherever it happens.
LRESULT CALLBACK PlayerClickHook(int code, WPARAM message, LPARAM info) {
  if (code == HC_ACTION) {
    MouseEdge edge{true, MouseButton::Left, reinterpret_cast<const MOUSEHOOKSTRUCT*>(info)->pt, nullptr};
    bool seen = true;
    switch (message) {
      case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
        break;
      case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
        edge.button = MouseButton::Middle;
        break;
      case WM_LBUTTONUP: case WM_NCLBUTTONUP:
        edge.pressed = false;
        break;
      case WM_MBUTTONUP: case WM_NCMBUTTONUP:
        edge.pressed = false;
        edge.button = MouseButton::Middle;
        break;
      default:
        seen = false;
        break;
    }
    if (seen) {
      edge.under = ViewAround(::WindowFromPoint(edge.screen));
      ::EnumThreadWindows(::GetCurrentThreadId(), TellViewsIn, reinterpret_cast<LPARAM>(&edge));
    }
  }
  return ::CallNextHookEx(nullptr, code, message, info);
}

// The browser control's own locks for this process, on before the first
// control: no page moves itself into a zone of more trust, the local machine
// zone runs no active content, and pop-ups are managed as in the browser.
void LockDownBrowserControl() {
  for (INTERNETFEATURELIST feature :
       {FEATURE_ZONE_ELEVATION, FEATURE_LOCALMACHINE_LOCKDOWN, FEATURE_WEBOC_POPUPMANAGEMENT}) {
    ::CoInternetSetFeatureEnabled(feature, SET_FEATURE_ON_PROCESS, TRUE);
  }
}

}  // namespace

Win32WebBrowsers::~Win32WebBrowsers() {
  if (oleInitialised_) ::OleUninitialize();
}

std::unique_ptr<WebBrowser> Win32WebBrowsers::Create(WindowId parent, const Placement& where) {
  if (!oleTried_) {
    oleTried_ = true;
    oleInitialised_ = SUCCEEDED(::OleInitialize(nullptr));
    LockDownBrowserControl();
  }
  if (!clickHook_) clickHook_.reset(::SetWindowsHookExW(WH_MOUSE, PlayerClickHook, nullptr, ::GetCurrentThreadId()));
  return std::make_unique<Win32WebBrowser>(reinterpret_cast<HWND>(parent), where);
}

// The control reads the page from the program's HTML resources (RT_HTML).
std::u16string Win32WebBrowsers::BuiltInPageAddress(const std::u16string& name) {
  const std::wstring path = ProgramFilePath();
  if (path.empty()) return {};
  return ResourcePageAddress(std::u16string(path.begin(), path.end()), name);
}

std::string Win32WebBrowsers::BuiltInPageText(const std::u16string& name) {
  HMODULE program = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(program, Wide(name), RT_HTML);
  if (found == nullptr) return {};
  // The resource is part of the image: nothing is freed.
  HGLOBAL loaded = ::LoadResource(program, found);
  const void* bytes = loaded == nullptr ? nullptr : ::LockResource(loaded);
  if (bytes == nullptr) return {};
  return std::string(static_cast<const char*>(bytes), ::SizeofResource(program, found));
}

}  // namespace bv::platform::win32
