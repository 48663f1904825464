#include "platform/win32/name_dialog.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/wide.h"
#include "texts/interface_texts.h"

namespace bv::platform::win32 {
namespace {

constexpr WORD kNameEditId = 100;
constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081;

// A DLGTEMPLATE and its items, WORD-aligned parts and DWORD-aligned items.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short width, short height, const std::u16string& caption, const wchar_t* font,
                 WORD points) {
    Dword(style);
    Dword(0);           // extended style
    countAt_ = words_.size();
    Word(0);            // number of items, counted as they come
    Word(0), Word(0);   // position: DS_CENTER places it
    Word(static_cast<WORD>(width)), Word(static_cast<WORD>(height));
    Word(0), Word(0);   // no menu, the standard class
    Text(Wide(caption));
    Word(points);
    Text(font);
  }
  void Item(DWORD style, short x, short y, short width, short height, WORD id, WORD windowClass, const wchar_t* text) {
    while (words_.size() % 2 != 0) Word(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(width)), Word(static_cast<WORD>(height));
    Word(id);
    Word(0xFFFF), Word(windowClass);
    Text(text);
    Word(0);  // no creation data
    ++words_[countAt_];
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void Text(const wchar_t* s) {
    for (; *s != L'\0'; ++s) Word(static_cast<WORD>(*s));
    Word(0);
  }
  std::vector<WORD> words_;
  std::size_t countAt_ = 0;
};

struct Exchange {
  const std::u16string* proposed;
  std::u16string typed;
};

std::u16string EditText(HWND edit) {
  int length = ::GetWindowTextLengthW(edit);
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  int copied = ::GetWindowTextW(edit, buffer.data(), length + 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* exchange = reinterpret_cast<Exchange*>(lp);
      ::SetWindowLongPtrW(dialog, DWLP_USER, lp);
      HWND edit = ::GetDlgItem(dialog, kNameEditId);
      ::SetWindowTextW(edit, Wide(*exchange->proposed));
      ::SetFocus(edit);
      ::SendMessageW(edit, EM_SETSEL, 0, -1);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        reinterpret_cast<Exchange*>(::GetWindowLongPtrW(dialog, DWLP_USER))->typed =
            EditText(::GetDlgItem(dialog, kNameEditId));
        ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

NameDialogResult Win32NameDialogs::Ask(WindowId owner, const std::u16string& title, const std::u16string& proposed) {
  DialogTemplate layout(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 190, 52, title,
                        L"宋体", 9);
  layout.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 10, 174, 13, kNameEditId, kEditClass, L"");
  layout.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 78, 31, 50, 14, IDOK, kButtonClass,
              Wide(std::u16string(texts::kOkButton)));
  layout.Item(BS_PUSHBUTTON | WS_TABSTOP, 132, 31, 50, 14, IDCANCEL, kButtonClass,
              Wide(std::u16string(texts::kCancelButton)));

  Exchange exchange{&proposed, {}};
  INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), layout.get(), reinterpret_cast<HWND>(owner),
                                             NameDialogProc, reinterpret_cast<LPARAM>(&exchange));
  if (result == IDOK) return {NameDialogAnswer::Ok, exchange.typed};
  if (result == IDCANCEL) return {NameDialogAnswer::Cancel, {}};
  return {NameDialogAnswer::NotShown, {}};
}

}  // namespace bv::platform::win32
