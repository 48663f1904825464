#pragma once
// What the web-browser control asks its container about the pages it shows:
// the control's site answers through these (ole_site.h). No pop-up opens but
// one the player asked for, and that only through the NewWindow event, where
// the program decides; an HTML dialog (showModalDialog,
// showModelessDialog), which opens without that event, never does. A page
// gets no context menu (its "Open in new window" and "Save target as" would
// leave the program's checks behind) and no external object.

#include <windows.h>
#include <mshtmhst.h>
#include <ole2.h>
#include <servprov.h>
#include <shobjidl.h>

#include "platform/portable/pop_up_rule.h"

namespace bv::platform::win32 {

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// IUnknown, and EnableModeless, which IDocHostUIHandler shares with
// IOleInPlaceFrame, come from the site that derives from it.
class PageHostRules : public IDocHostUIHandler, public IServiceProvider, public INewWindowManager {
 public:
  // IServiceProvider: the control asks its site for a new-window manager.
  STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsEqualGUID(service, SID_SNewWindowManager)) return E_NOINTERFACE;
    return static_cast<INewWindowManager*>(this)->QueryInterface(iid, out);
  }

  // INewWindowManager: asked before every pop-up, NewWindow3 included.
  STDMETHODIMP EvaluateNewWindow(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, BOOL, DWORD flags, DWORD) override {
    const PopUpKind kind = (flags & NWMF_HTMLDIALOG) != 0 ? PopUpKind::HtmlDialog : PopUpKind::Window;
    const PopUpOrigin origin = (flags & NWMF_USERINITED) != 0 ? PopUpOrigin::PlayerAction : PopUpOrigin::Script;
    return EvaluatePopUp(kind, origin) == PopUpVerdict::OnToNewWindow ? S_OK : S_FALSE;
  }

  // IDocHostUIHandler. S_OK from ShowContextMenu: the host showed its own
  // menu, which is none.
  STDMETHODIMP ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }
  // The control's own defaults: the pages look as they always did.
  STDMETHODIMP GetHostInfo(DOCHOSTUIINFO*) override { return E_NOTIMPL; }
  STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                      IOleInPlaceUIWindow*) override {
    return S_FALSE;
  }
  STDMETHODIMP HideUI() override { return S_OK; }
  STDMETHODIMP UpdateUI() override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
  STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD) override {
    if (key != nullptr) *key = nullptr;
    return S_FALSE;
  }
  STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget** target) override {
    if (target != nullptr) *target = nullptr;
    return E_NOTIMPL;
  }
  // window.external is null.
  STDMETHODIMP GetExternal(IDispatch** external) override {
    if (external != nullptr) *external = nullptr;
    return S_FALSE;
  }
  STDMETHODIMP TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) override {
    if (translated != nullptr) *translated = nullptr;
    return S_FALSE;
  }
  STDMETHODIMP FilterDataObject(IDataObject*, IDataObject** filtered) override {
    if (filtered != nullptr) *filtered = nullptr;
    return S_FALSE;
  }
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace bv::platform::win32
