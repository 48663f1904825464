#pragma once
// One copy of the program per user session. Two copies would each register
// the same hotkeys (every one a conflict) and overwrite each other's at exit.
// The first copy holds a named mutex while its main window is loaded and
// publishes that window in a small named mapping; a later copy lets it take
// the foreground, asks it to show its window and ends without touching
// anything else.
//
// Any program of the session can make these names first or write into the
// mapping: the first copy publishes only into a mapping it made itself, and
// a later copy asks only a window of our class whose process runs our own
// program file. Where no such window answers, the player is told.

#include <windows.h>

#include <functional>
#include <memory>

#include "platform/win32/handles.h"

namespace bv::platform::win32 {

// "Local\": one per user session; another user logged on at the same time
// runs a copy of their own.
inline constexpr wchar_t kInstanceMutexName[] = L"Local\\Brelvox.Running";
inline constexpr wchar_t kInstanceWindowName[] = L"Local\\Brelvox.MainWindow";

enum class InstanceClaim { First, AnotherCopyRuns };
enum class PublishResult { Published, NameTaken, Failed };
enum class ShowResult { Shown, NoWindowAnswers };

class SingleInstance {
 public:
  // How long a later copy waits for a first copy that is still starting.
  static constexpr DWORD kAnswerWaitMs = 5000;

  // `tellNoCopyAnswers`: tells the player another copy seems to run but
  // shows no window; by default a message box.
  explicit SingleInstance(std::function<void()> tellNoCopyAnswers = {});
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  InstanceClaim claim() const { return claim_; }

  // The first copy's main window, for later copies to find. The window then
  // answers their request to show itself.
  PublishResult Publish(HWND mainWindow);
  // Once the main window has unloaded a new start is a first copy again,
  // although a command-reference window may keep this process running.
  void Release();

  // Another copy's main window shown (also from the tray), restored and in
  // front, by that copy itself. NoWindowAnswers, after the player was told,
  // when there is none of ours to show within kAnswerWaitMs.
  ShowResult ShowTheOtherCopy() const;

 private:
  class ShowRequests;

  std::function<void()> tellNoCopyAnswers_;
  UniqueEvent mutex_;
  UniqueEvent published_;
  std::unique_ptr<ShowRequests> answering_;
  InstanceClaim claim_ = InstanceClaim::First;
};

}  // namespace bv::platform::win32
