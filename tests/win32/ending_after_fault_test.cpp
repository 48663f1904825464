// Once the ending after a fault has begun, the program neither writes nor
// types: the fault's box still dispatches a hotkey's press and the end of
// the session, and what they would act on is no longer known. A program of
// its own, since the state is never cleared.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/file_system.h"
#include "platform/win32/key_input.h"
#include "platform/win32/keyboard_hook.h"
#include "platform/win32/last_resort.h"
#include "win32/game_window.h"

namespace bv::platform::win32 {
namespace {

using Keys = std::vector<std::string>;

TEST(EndingAfterFaultTest, NothingIsWrittenOrTypedOnceItHasBegun) {
  test::GameWindow game;
  ASSERT_TRUE(game.focused()) << "the stand-in did not get the focus";
  KeyboardHook hook;
  Win32KeyInput keys{hook.tracker()};
  Win32FileSystem files;
  wchar_t temp[MAX_PATH];
  ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring wide = std::wstring(temp) + L"bv-ending-" + std::to_wstring(::GetCurrentProcessId()) + L".ini";
  const std::u16string path(wide.begin(), wide.end());
  const std::vector<KeyEvent> enter = {{vk::kReturn, true}, {vk::kReturn, false}};

  // Both work before it.
  ASSERT_EQ(files.ReplaceWholeFile(path, Bytes{'o', 'l', 'd'}), WriteOutcome::Written);
  ASSERT_EQ(keys.Inject(enter), enter.size());
  ASSERT_EQ(game.WaitForKeys(1), Keys{"Return"});

  EXPECT_TRUE(BeginEndingAfterFault());
  EXPECT_FALSE(BeginEndingAfterFault()) << "only the first caller begins it";

  EXPECT_EQ(files.ReplaceWholeFile(path, Bytes{'n', 'e', 'w'}), WriteOutcome::Failed);
  Bytes kept;
  EXPECT_EQ(files.ReadWholeFile(path, kept, 100), ReadOutcome::Read);
  EXPECT_EQ(kept, (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(keys.Inject(enter), 0u);
  EXPECT_EQ(game.WaitForKeys(2, 300), Keys{"Return"});
  ::DeleteFileW(wide.c_str());
}

}  // namespace
}  // namespace bv::platform::win32
