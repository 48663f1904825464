#pragma once
// One copy of the program per user session. Two copies would each register
// the same hotkeys (every one a conflict) and overwrite each other's at exit.
// The first copy holds a named mutex while its main window is loaded and
// publishes that window in a small named mapping; a later copy brings the
// window to the front and ends without touching anything else.

#include <windows.h>

#include "platform/win32/handles.h"

namespace bv::platform::win32 {

enum class InstanceClaim { First, AnotherCopyRuns };

class SingleInstance {
 public:
  SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  InstanceClaim claim() const { return claim_; }

  // The first copy's main window, for later copies to find.
  void Publish(HWND mainWindow);
  // Once the main window has unloaded a new start is a first copy again,
  // although a command-reference window may keep this process running.
  void Release();

  // Another copy's main window shown (also from the tray), restored and in
  // front; false when there is none to show (yet, or any more).
  bool ShowTheOtherCopy() const;

 private:
  UniqueEvent mutex_;
  UniqueEvent published_;
  InstanceClaim claim_ = InstanceClaim::First;
};

}  // namespace bv::platform::win32
