#include "platform/win32/last_resort.h"

#include <windows.h>

#include <atomic>
#include <exception>
#include <new>
#include <string>

#include "platform/win32/message_wait.h"
#include "platform/win32/wide.h"
#include "texts/interface_texts.h"

namespace bv::platform::win32 {
namespace {

constexpr wchar_t kTitle[] = L"Brelvox";

std::wstring Describe() noexcept {
  try {
    std::exception_ptr fault = std::current_exception();
    if (!fault) return {};
    try {
      std::rethrow_exception(fault);
    } catch (const std::bad_alloc&) {
      return WideCopy(texts::kOutOfMemory);
    } catch (const std::exception& e) {
      const std::string what = e.what();
      return std::wstring(what.begin(), what.end());  // the library's texts are ASCII
    } catch (...) {
    }
  } catch (...) {
  }
  return {};
}

// The one piece of state shared by every thread, set once and never cleared.
std::atomic<bool>& Ending() noexcept {
  static std::atomic<bool> ending{false};
  return ending;
}

}  // namespace

bool BeginEndingAfterFault() noexcept { return !Ending().exchange(true); }

bool EndingAfterFault() noexcept { return Ending().load(); }

void EndAfterFault() noexcept {
  // The first fault is told; a fault of another thread meanwhile waits for
  // the end that is coming. That thread may own windows (the shout thread
  // owns the clipboard's), so it answers what other programs send it rather
  // than leave them hanging.
  if (!BeginEndingAfterFault()) {
    for (;;) WaitAnsweringSentMessages(nullptr, INFINITE);
  }
  std::wstring text = WideCopy(texts::kFault);
  const std::wstring detail = Describe();
  if (!detail.empty()) text += L"\n\n（" + detail + L"）";
  ::MessageBoxW(nullptr, text.c_str(), kTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST);
  ::TerminateProcess(::GetCurrentProcess(), kFaultExitCode);
  // TerminateProcess does not return for its own process; should it, this
  // thread still answers what is sent to it.
  for (;;) WaitAnsweringSentMessages(nullptr, INFINITE);
}

void InstallLastResort() noexcept { std::set_terminate([] { EndAfterFault(); }); }

}  // namespace bv::platform::win32
