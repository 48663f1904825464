#pragma once
// The foreground window through the system's out-of-context event for
// foreground changes: no library goes into other programs, nothing polls,
// and the thread wakes only when another window comes forward.

#include "platform/foreground.h"

namespace bv::platform::win32 {

class Win32Foreground final : public Foreground {
 public:
  WindowId Current() override;
  WindowFacts Facts(WindowId window) override;
  // Delivered through the calling thread's message loop: call it on the
  // user-interface thread, and end the watch there.
  std::unique_ptr<ForegroundWatch> Watch(std::function<void()> changed) override;
  // Some under Wine, told by its ntdll's own export; Every on Windows.
  SwitchNotes Notes() override;
};

}  // namespace bv::platform::win32
