#include "platform/win32/shell.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/portable/web_address.h"
#include "platform/win32/wide.h"

namespace bv::platform::win32 {
namespace {

// The shell may hand the address on through COM: an apartment for the call,
// unless the thread has one already.
class ComForTheCall {
 public:
  ComForTheCall() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComForTheCall() {
    if (initialised_) ::CoUninitialize();
  }
  ComForTheCall(const ComForTheCall&) = delete;
  ComForTheCall& operator=(const ComForTheCall&) = delete;

 private:
  bool initialised_;
};

}  // namespace

ShellResult Win32Shell::OpenWebPage(const std::u16string& address) {
  if (address.empty() || CanonicalHttpsAddress(address) != address) return ShellResult::Refused;
  ComForTheCall com;
  const std::wstring verb = WideCopy(kOpenVerb), file = WideCopy(address);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC;
  info.lpVerb = verb.c_str();
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ::ShellExecuteExW(&info) ? ShellResult::Opened : ShellResult::Failed;
}

}  // namespace bv::platform::win32
