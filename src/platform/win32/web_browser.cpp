#include "platform/win32/web_browser.h"

#include <exdisp.h>
#include <ole2.h>

#include <string>
#include <utility>

#include "platform/win32/handles.h"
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

// The client site, in-place site and frame of one control, all in one
// object. It lives as long as the control it hosts, which it outlives, so
// reference counts need not keep it alive.
class Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  explicit Site(HWND host) : host_(host) {}
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else {
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    if (moniker != nullptr) *moniker = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** container) override {
    if (container != nullptr) *container = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, for the site and the frame alike
  STDMETHODIMP GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = host_;
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr || info == nullptr) {
      return E_POINTER;
    }
    *frame = static_cast<IOleInPlaceFrame*>(this);
    *document = nullptr;
    ::GetClientRect(host_, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    info->hwndFrame = ::GetAncestor(host_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow and IOleInPlaceFrame: no toolbars, menus or status line
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return OLE_E_INVALIDRECT; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  HWND host_;
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// A white child window holding the control in place. Without a control it
// is simply the white panel.
class Win32WebBrowser final : public WebBrowser {
 public:
  Win32WebBrowser(HWND parent, const Placement& where) {
    host_.reset(::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | SS_WHITERECT,
                                  TwipsToPixels(where.left), TwipsToPixels(where.top), TwipsToPixels(where.width),
                                  TwipsToPixels(where.height), parent, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    if (!host_) return;
    // Over the parent's other children, e.g. a window's client panel.
    ::SetWindowPos(host_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    site_ = std::make_unique<Site>(host_.get());
    Embed();
  }

  ~Win32WebBrowser() override {
    browser_.reset();
    if (inPlace_) inPlace_.get()->InPlaceDeactivate();
    inPlace_.reset();
    if (object_) {
      object_.get()->Close(OLECLOSE_NOSAVE);
      object_.get()->SetClientSite(nullptr);
    }
    object_.reset();
    host_.reset();
  }

  void Navigate(const std::u16string& address) override {
    if (!browser_) return;
    UniqueBstr url(::SysAllocString(reinterpret_cast<const OLECHAR*>(address.c_str())));
    if (!url) return;
    VARIANT none;
    ::VariantInit(&none);
    browser_.get()->Navigate(url.get(), &none, &none, &none, &none);
  }

  void Navigate2(const std::u16string& address) override {
    if (!browser_) return;
    UniqueBstr text(::SysAllocString(reinterpret_cast<const OLECHAR*>(address.c_str())));
    if (!text) return;
    VARIANT url, none;
    ::VariantInit(&url);
    ::VariantInit(&none);
    url.vt = VT_BSTR;
    url.bstrVal = text.get();
    browser_.get()->Navigate2(&url, &none, &none, &none, &none);
  }

 private:
  // Any step that fails leaves the white panel alone.
  void Embed() {
    void* created = nullptr;
    if (::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, &created) != S_OK) return;
    object_.reset(static_cast<IOleObject*>(created));
    IOleClientSite* site = site_.get();
    if (FAILED(object_.get()->SetClientSite(site))) return Abandon();
    ::OleSetContainedObject(object_.get(), TRUE);
    RECT area;
    ::GetClientRect(host_.get(), &area);
    if (FAILED(object_.get()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, host_.get(), &area))) return Abandon();
    inPlace_ = Query<IOleInPlaceObject>(object_.get(), IID_IOleInPlaceObject);
    browser_ = Query<IWebBrowser2>(object_.get(), IID_IWebBrowser2);
    if (!browser_) return Abandon();
    browser_.get()->put_Silent(VARIANT_TRUE);  // no script-error or security boxes of its own
  }

  void Abandon() {
    browser_.reset();
    inPlace_.reset();
    if (object_) {
      object_.get()->Close(OLECLOSE_NOSAVE);
      object_.get()->SetClientSite(nullptr);
    }
    object_.reset();
  }

  UniqueWindow host_;
  std::unique_ptr<Site> site_;
  UniqueCom<IOleObject> object_;
  UniqueCom<IOleInPlaceObject> inPlace_;
  UniqueCom<IWebBrowser2> browser_;
};

}  // namespace

Win32WebBrowsers::~Win32WebBrowsers() {
  if (oleInitialised_) ::OleUninitialize();
}

std::unique_ptr<WebBrowser> Win32WebBrowsers::Create(WindowId parent, const Placement& where) {
  if (!oleTried_) {
    oleTried_ = true;
    oleInitialised_ = SUCCEEDED(::OleInitialize(nullptr));
  }
  return std::make_unique<Win32WebBrowser>(reinterpret_cast<HWND>(parent), where);
}

}  // namespace bv::platform::win32
