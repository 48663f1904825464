// The floor for brelvox.exe's start-up and memory: a plain Win32 program,
// none of our code, that shows the same main window. The same top window and
// child controls in the same order, with the same classes, styles, texts,
// fonts, colours and places, the labels and frame lines drawn by their panel,
// the scheme list filled and the focus in the off-screen box; the same
// manifest and icon; after the first paint the tray icon, then the banner's
// browser control made as brelvox.exe makes it (through the same site), navigating to the product
// page and, when that fails, to the built-in banner page. The texts are those
// of the settings bench/run-startup writes for brelvox.exe. What it leaves
// out is our own work: the settings file, the hotkeys and their windows, the
// single-instance claim, the menus.
//
// bench/run-startup checks that its window tree matches brelvox.exe's.

#include <windows.h>

#include <commctrl.h>
#include <exdisp.h>
#include <exdispid.h>
#include <ole2.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/ole_site.h"
#include "version.h"

namespace {

constexpr wchar_t kPanelClass[] = L"BrelvoxPanel";
constexpr UINT kRunPosted = WM_APP + 1;
constexpr UINT kTrayMessage = WM_MOUSEMOVE;

// Colours as brelvox.exe's layout gives them.
constexpr COLORREF kWindowBack = 0x00FEFBEF, kWhite = 0x00FFFFFF, kRed = 0x000000FF, kHintText = 0x00AE7C13,
                   kListBack = 0x00E66C2B, kHotkeyText = 0x00404040, kFrameLine = 0x00F9DD9D;

struct Place {
  int left, top, width, height;  // twips
};

int Dpi() {
  HDC screen = ::GetDC(nullptr);
  int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// A label or frame line drawn by its panel.
struct Drawn {
  HWND panel;
  RECT bounds;
  std::wstring text;  // none: a line
  COLORREF back, fore;
  UINT format;
  HFONT font;
};

// A control's colours, answered to WM_CTLCOLOR*.
struct Painted {
  HWND window;
  COLORREF back, fore;
  HBRUSH brush;
};

// COM interfaces have no virtual destructor by design.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif

// The control's events: a failed navigation goes to the built-in page, and
// when that fails too the panel draws the banner; new windows are refused;
// all as brelvox.exe does.
class BannerEvents final : public IDispatch {
 public:
  IWebBrowser2* browser = nullptr;
  bool builtIn = false;
  std::function<void()> builtInFailed;

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) && !IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == DISPID_NEWWINDOW3 && params->cArgs == 5 && params->rgvarg[3].vt == (VT_BYREF | VT_BOOL)) {
      *params->rgvarg[3].pboolVal = VARIANT_TRUE;
    } else if (id == DISPID_NAVIGATEERROR && params->cArgs == 5) {
      if (params->rgvarg[0].vt == (VT_BYREF | VT_BOOL)) *params->rgvarg[0].pboolVal = VARIANT_TRUE;
      if (builtIn) {
        if (builtInFailed) builtInFailed();
      } else if (browser != nullptr) {
        builtIn = true;
        wchar_t path[MAX_PATH];
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        Navigate(browser, std::wstring(L"res://") + path + L"/BANNER.HTM");
      }
    }
    return S_OK;
  }

  static void Navigate(IWebBrowser2* browser, const std::wstring& address) {
    VARIANT url, none;
    ::VariantInit(&url);
    ::VariantInit(&none);
    url.vt = VT_BSTR;
    url.bstrVal = ::SysAllocString(address.c_str());
    browser->Navigate2(&url, &none, &none, &none, &none);
    ::VariantClear(&url);
  }
};

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

class Floor {
 public:
  Floor() : dpi_(Dpi()) {}

  int Run() {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&init);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPanelClass;
    if (!::RegisterClassExW(&wc)) return 1;
    font_ = Font(180, false);
    switchFont_ = Font(210, true);
    CreateWindows();
    FillSchemeList();
    ::PostMessageW(frame_, kRunPosted, 0, 0);  // the tray icon
    ::PostMessageW(frame_, kRunPosted, 0, 0);  // the banner
    ::ShowWindow(frame_, SW_SHOW);
    ::SetFocus(focusHolder_);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    return 0;
  }

 private:
  int Px(int twips) const { return ::MulDiv(twips, dpi_, 1440); }
  int Twips(int pixels) const { return ::MulDiv(pixels, 1440, dpi_); }

  // 宋体 at a height given in twips, as brelvox.exe sizes its fonts.
  HFONT Font(int twips, bool underline, LONG weight = FW_NORMAL) const {
    LOGFONTW lf{};
    lf.lfHeight = -Px(twips);
    lf.lfWeight = weight;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfCharSet = GB2312_CHARSET;
    ::lstrcpyW(lf.lfFaceName, L"宋体");
    return ::CreateFontIndirectW(&lf);
  }

  HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex, const Place& at,
             int extraHeight = 0, HFONT font = nullptr) {
    HWND window = ::CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, Px(at.left), Px(at.top),
                                    Px(at.width), Px(at.height) + extraHeight, parent, nullptr,
                                    ::GetModuleHandleW(nullptr), this);
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font : font_), FALSE);
    return window;
  }

  HWND Panel(HWND parent, const Place& at, COLORREF back) {
    HWND panel = Child(parent, kPanelClass, L"", WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, at);
    Paint(panel, back, ::GetSysColor(COLOR_WINDOWTEXT));
    return panel;
  }

  HWND Edit(HWND parent, const Place& at, const wchar_t* text = L"", DWORD style = ES_AUTOHSCROLL) {
    HWND edit = Child(parent, L"EDIT", text, WS_TABSTOP | style, WS_EX_CLIENTEDGE, at);
    Paint(edit, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT));
    return edit;
  }

  HWND Button(HWND parent, const Place& at, const wchar_t* text) {
    HWND button = Child(parent, L"BUTTON", text, WS_TABSTOP | BS_PUSHBUTTON, 0, at);
    Paint(button, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT));
    return button;
  }

  void Paint(HWND window, COLORREF back, COLORREF fore) {
    for (Painted& p : painted_) {
      if (p.window == window) {
        p.back = back;
        p.fore = fore;
        return;
      }
    }
    painted_.push_back({window, back, fore, nullptr});
  }

  Painted* PaintedOf(HWND window) {
    for (Painted& p : painted_) {
      if (p.window == window) return &p;
    }
    return nullptr;
  }

  HBRUSH Colours(HWND window, HDC dc) {
    Painted* p = PaintedOf(window);
    if (p == nullptr) return nullptr;
    ::SetTextColor(dc, p->fore);
    ::SetBkColor(dc, p->back);
    if (p->brush == nullptr) p->brush = ::CreateSolidBrush(p->back);
    return p->brush;
  }

  RECT Bounds(const Place& at) const {
    int left = Px(at.left), top = Px(at.top);
    return RECT{left, top, left + Px(at.width), top + Px(at.height)};
  }

  void Label(HWND panel, const Place& at, const std::wstring& text, COLORREF fore, UINT side, HFONT font) {
    drawn_.push_back({panel, Bounds(at), text, kWhite, fore, side | DT_EXPANDTABS | DT_WORDBREAK, font});
    RECT bounds = Bounds(at);
    ::InvalidateRect(panel, &bounds, TRUE);
  }

  // A horizontal or vertical line of two pixels, as laid along the panel's edges.
  void Line(int x1, int y1, int x2, int y2) {
    int width = Twips(2);
    Place at{min(x1, x2), min(y1, y2), max(abs(x2 - x1), width), max(abs(y2 - y1), width)};
    drawn_.push_back({content_, Bounds(at), L"", kFrameLine, kFrameLine, 0, nullptr});
  }
  static int min(int a, int b) { return a < b ? a : b; }
  static int max(int a, int b) { return a > b ? a : b; }
  static int abs(int a) { return a < 0 ? -a : a; }

  void CreateWindows() {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_MINIMIZEBOX;
    RECT r{0, 0, Px(6960), Px(7485)};
    ::AdjustWindowRectEx(&r, style, FALSE, 0);
    int width = r.right - r.left, height = r.bottom - r.top;
    frame_ = ::CreateWindowExW(0, kPanelClass, L"Brelvox", style, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                               (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), this);
    HINSTANCE self = ::GetModuleHandleW(nullptr);
    int big = ::GetSystemMetrics(SM_CXICON), small = ::GetSystemMetrics(SM_CXSMICON);
    bigIcon_ = static_cast<HICON>(::LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_ICON, big, big, LR_DEFAULTCOLOR));
    smallIcon_ = static_cast<HICON>(::LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_ICON, small, small, LR_DEFAULTCOLOR));
    ::SendMessageW(frame_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    ::SendMessageW(frame_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    HWND client = Panel(frame_, {0, 0, 6960, 7485}, kWindowBack);

    banner_ = Panel(client, {0, 0, 7050, 885}, kWhite);
    focusHolder_ = Edit(client, {9990, 5640, 4815, 465});
    content_ = Panel(client, {150, 1050, 6645, 5835}, kWhite);

    const int w = 6645, h = 5835, inset = 8;
    Line(inset, 0, inset, h);
    Line(0, inset, w, inset);
    Line(0, h - inset, w, h - inset);
    Line(w - inset, 30, w - inset, h);
    Label(content_, {210, 660, 6285, 225}, L"- 喊话内容支持一次喊多行话, 只需要在喊话中加入 /kq/ 将要分行的分隔开", kHintText, DT_LEFT, font_);
    Label(content_, {210, 960, 6315, 225}, L"- 所有人频道喊话, 在喊话内容前面添加 SY| 即可, 盟友频道不用添加字符.", kHintText, DT_LEFT, font_);
    Label(content_, {270, 1380, 975, 225}, L"快捷键设置", ::GetSysColor(COLOR_WINDOWTEXT), DT_LEFT, font_);
    Label(content_, {1470, 1380, 4845, 225}, L"喊话内容", ::GetSysColor(COLOR_WINDOWTEXT), DT_LEFT, font_);
    Label(content_, {120, 5490, 6435, 225}, L"Brelvox 下载站 · 有朋自远方来不亦乐乎! 欢迎加入 Brelvox 玩家社区", kHintText,
          DT_CENTER, font_);

    auto slotText = [&](int slot) {
      std::wstring text = L"第" + std::to_wstring(slot) + L"句 shout " + std::to_wstring(slot);
      Edit(content_, {1470, 1650 + 480 * (slot - 1), 5000, 285}, text.c_str());
    };
    for (int slot = 8; slot >= 2; --slot) slotText(slot);
    HWND shouting = Child(content_, L"BUTTON", L"开启游戏中喊话", WS_TABSTOP | BS_AUTOCHECKBOX, 0,
                          {210, 180, 3375, 315}, 0, switchFont_);
    Paint(shouting, kWhite, kRed);
    for (int slot = 1; slot <= 8; ++slot) {
      std::wstring keys = L"Ctrl + F" + std::to_wstring(slot);
      HWND box = Edit(content_, {180, 1650 + 480 * (slot - 1), 1035, 285}, keys.c_str(),
                      ES_AUTOHSCROLL | ES_CENTER | ES_READONLY);
      Paint(box, kWhite, kHotkeyText);
      if (slot == 1) slotText(1);
    }
    schemeList_ = Child(content_, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                        {4950, 180, 1545, 300}, 200);
    Paint(schemeList_, kListBack, kWhite);
    FitSelectionField(Px(300));
    Button(content_, {3780, 160, 1095, 315}, L"保存为->");

    Button(client, {5340, 6990, 1455, 375}, L"- 退出程序 -");
    Button(client, {3720, 6990, 1515, 375}, L"最小化至托盘");
    Button(client, {1230, 6990, 2385, 375}, L"查看各地图常用命令大全");
  }

  // The closed field at the height the layout gives, whatever the font.
  void FitSelectionField(int pixels) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      RECT r;
      ::GetWindowRect(schemeList_, &r);
      int off = pixels - (r.bottom - r.top);
      auto item = static_cast<int>(::SendMessageW(schemeList_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
      if (off == 0 || item <= 0 || item + off <= 0) return;
      ::SendMessageW(schemeList_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item + off);
    }
  }

  void FillSchemeList() {
    for (int n = 1; n <= 5; ++n) {
      std::wstring name = L"喊话方案" + std::to_wstring(n);
      ::SendMessageW(schemeList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ::SendMessageW(schemeList_, CB_SETCURSEL, 0, 0);
  }

  void AddTrayIcon() {
    ::RegisterWindowMessageW(L"TaskbarCreated");
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = frame_;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = smallIcon_;
    ::lstrcpynW(data.szTip, L"Brelvox v" BV_VERSION_TEXT, sizeof data.szTip / sizeof data.szTip[0]);
    trayAdded_ = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  }

  void RemoveTrayIcon() {
    if (!trayAdded_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = frame_;
    data.uID = 1;
    ::Shell_NotifyIconW(NIM_DELETE, &data);
  }

  // As brelvox.exe embeds its banner: a white host over the panel's
  // children, the control in place in it, its events heard.
  void NavigateBanner() {
    ::OleInitialize(nullptr);
    WNDCLASSW hostClass{};
    hostClass.lpfnWndProc = ::DefWindowProcW;
    hostClass.hInstance = ::GetModuleHandleW(nullptr);
    hostClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    hostClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    hostClass.lpszClassName = L"BrelvoxWebView";
    ::RegisterClassW(&hostClass);
    HWND host = ::CreateWindowExW(0, L"BrelvoxWebView", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                  Px(-30), Px(-30), Px(7515), Px(1865), banner_, nullptr, ::GetModuleHandleW(nullptr),
                                  nullptr);
    ::SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    site_ = std::make_unique<bv::platform::win32::ControlSite>(host);
    void* created = nullptr;
    if (::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, &created) != S_OK) return;
    object_ = static_cast<IOleObject*>(created);
    object_->SetClientSite(site_.get());
    ::OleSetContainedObject(object_, TRUE);
    RECT area;
    ::GetClientRect(host, &area);
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.get(), 0, host, &area))) return;
    void* browser = nullptr;
    if (object_->QueryInterface(IID_IWebBrowser2, &browser) != S_OK) return;
    events_.browser = static_cast<IWebBrowser2*>(browser);
    events_.builtInFailed = [this, host] {
      ::ShowWindow(host, SW_HIDE);
      DrawBanner();
    };
    events_.browser->put_Silent(VARIANT_TRUE);
    IConnectionPointContainer* container = nullptr;
    if (object_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)) == S_OK) {
      IConnectionPoint* point = nullptr;
      DWORD cookie = 0;
      if (container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point) == S_OK) {
        point->Advise(&events_, &cookie);
        point->Release();
      }
      container->Release();
    }
    BannerEvents::Navigate(events_.browser, L"https://www.brelvox.example/software/brelvox.htm");
  }

  // The banner as the built-in page lays it out, drawn by its panel.
  void DrawBanner() {
    if (bannerDrawn_) return;
    bannerDrawn_ = true;
    Label(banner_, {300, 120, 4500, 390}, L"Brelvox v" BV_VERSION_TEXT, kHintText, DT_LEFT, Font(280, false, FW_BOLD));
    Label(banner_, {300, 570, 6450, 225}, L"欢迎加入 Brelvox 玩家社区: https://club.brelvox.example", kHintText, DT_LEFT,
          Font(180, true));
  }

  void RunPosted() {
    ::RedrawWindow(frame_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (posted_++ == 0) {
      AddTrayIcon();
    } else {
      NavigateBanner();
    }
  }

  // The last added first: the first added ends on top.
  void PaintDrawn(HWND panel) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(panel, &ps);
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
      RECT meet;
      if (it->panel != panel || !::IntersectRect(&meet, &it->bounds, &ps.rcPaint)) continue;
      HBRUSH back = ::CreateSolidBrush(it->back);
      ::FillRect(dc, &it->bounds, back);
      ::DeleteObject(back);
      if (it->text.empty()) continue;
      HGDIOBJ previous = ::SelectObject(dc, it->font);
      ::SetTextColor(dc, it->fore);
      ::SetBkColor(dc, it->back);
      ::SetBkMode(dc, OPAQUE);
      RECT area = it->bounds;
      ::DrawTextW(dc, it->text.c_str(), -1, &area, it->format);
      ::SelectObject(dc, previous);
    }
    ::EndPaint(panel, &ps);
  }

  LRESULT OnMessage(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORBTN:
        if (HBRUSH brush = Colours(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp))) {
          return reinterpret_cast<LRESULT>(brush);
        }
        break;
      case WM_ERASEBKGND:
        if (window != frame_) {
          RECT r;
          ::GetClientRect(window, &r);
          ::FillRect(reinterpret_cast<HDC>(wp), &r, Colours(window, reinterpret_cast<HDC>(wp)));
          return 1;
        }
        break;
      case WM_PAINT:
        if (window == content_ || window == banner_) {
          PaintDrawn(window);
          return 0;
        }
        break;
      case kRunPosted:
        RunPosted();
        return 0;
      case WM_CLOSE:
        if (window == frame_) {
          RemoveTrayIcon();
          ::DestroyWindow(frame_);
          return 0;
        }
        break;
      case WM_DESTROY:
        if (window == frame_) ::PostQuitMessage(0);
        break;
      default:
        break;
    }
    return ::DefWindowProcW(window, message, wp, lp);
  }

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_NCCREATE) {
      ::SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    }
    auto* self = reinterpret_cast<Floor*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->OnMessage(window, message, wp, lp) : ::DefWindowProcW(window, message, wp, lp);
  }

  int dpi_;
  HFONT font_ = nullptr, switchFont_ = nullptr;
  HICON bigIcon_ = nullptr, smallIcon_ = nullptr;
  HWND frame_ = nullptr, banner_ = nullptr, content_ = nullptr, focusHolder_ = nullptr, schemeList_ = nullptr;
  std::vector<Painted> painted_;
  std::vector<Drawn> drawn_;
  int posted_ = 0;
  bool trayAdded_ = false, bannerDrawn_ = false;
  std::unique_ptr<bv::platform::win32::ControlSite> site_;
  BannerEvents events_;
  IOleObject* object_ = nullptr;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Floor floor;
  return floor.Run();
}
