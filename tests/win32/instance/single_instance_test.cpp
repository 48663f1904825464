// One copy per session against programs that make our names first or write
// another window into them. The squatters are played by this process and by
// a copy of this test program under another file name.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/win32/controls.h"
#include "platform/win32/handles.h"
#include "platform/win32/single_instance.h"

namespace bv::platform::win32 {
namespace {

constexpr wchar_t kHelperDone[] = L"Local\\BrelvoxTest.HelperDone";

void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
}

UniqueWindow HiddenTopWindow(const wchar_t* windowClass) {
  RegisterPanelClass();
  return UniqueWindow(::CreateWindowExW(0, windowClass, L"Brelvox", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                        nullptr, ::GetModuleHandleW(nullptr), nullptr));
}

// A program that made the mapping first, holding `window`.
UniqueEvent SquattedMapping(std::uint64_t window) {
  UniqueEvent mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, kInstanceWindowName));
  void* view = ::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 8);
  std::memcpy(view, &window, 8);
  ::UnmapViewOfFile(view);
  return mapping;
}

std::uint64_t MappedValue() {
  UniqueEvent mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, kInstanceWindowName));
  if (!mapping) return 0;
  void* view = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 8);
  std::uint64_t value = 0;
  std::memcpy(&value, view, 8);
  ::UnmapViewOfFile(view);
  return value;
}

std::uint64_t Stored(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

TEST(SingleInstance, PublishesOnlyIntoAMappingOfItsOwn) {
  UniqueEvent squatted = SquattedMapping(0x1234);
  SingleInstance instance([] {});
  ASSERT_EQ(instance.claim(), InstanceClaim::First);
  UniqueWindow window = HiddenTopWindow(kPanelClass);

  EXPECT_EQ(instance.Publish(window.get()), PublishResult::NameTaken);
  EXPECT_EQ(MappedValue(), 0x1234u);
}

// Run as the administrator, the first copy makes names a normal copy may not open.
TEST(SingleInstance, AMutexThatDeniesAccessMeansAnotherCopyRuns) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
  ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;GA;;;WD)", SDDL_REVISION_1,
                                                                     &attributes.lpSecurityDescriptor, nullptr));
  UniqueEvent elevated(::CreateMutexW(&attributes, FALSE, kInstanceMutexName));
  ::LocalFree(attributes.lpSecurityDescriptor);
  ASSERT_TRUE(elevated);

  SingleInstance instance([] {});
  EXPECT_EQ(instance.claim(), InstanceClaim::AnotherCopyRuns);
}

TEST(SingleInstance, TheFirstCopyIsAskedToShowItsWindow) {
  SingleInstance first([] {});
  UniqueWindow window = HiddenTopWindow(kPanelClass);
  ASSERT_EQ(first.Publish(window.get()), PublishResult::Published);
  int told = 0;
  SingleInstance second([&] { ++told; });
  ASSERT_EQ(second.claim(), InstanceClaim::AnotherCopyRuns);

  EXPECT_EQ(second.ShowTheOtherCopy(), ShowResult::Shown);
  Pump();
  EXPECT_TRUE(::IsWindowVisible(window.get()));
  EXPECT_EQ(told, 0);
}

// Plays another program whose window has our class: it waits, pumping, until
// the test is done with it.
TEST(InstanceHelper, DISABLED_PlaysAnotherProgramWithOurWindowClass) {
  UniqueEvent done(::CreateEventW(nullptr, TRUE, FALSE, kHelperDone));
  HANDLE wait = done.get();
  UniqueWindow window = HiddenTopWindow(kPanelClass);
  const ULONGLONG end = ::GetTickCount64() + 60000;
  while (::GetTickCount64() < end && ::MsgWaitForMultipleObjects(1, &wait, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) {
    Pump();
  }
}

class OtherProgram {
 public:
  OtherProgram() {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring copy(self);
    copy = copy.substr(0, copy.find_last_of(L'\\') + 1) + L"bv_other_program.exe";
    if (!::CopyFileW(self, copy.c_str(), FALSE)) return;
    done_.reset(::CreateEventW(nullptr, TRUE, FALSE, kHelperDone));
    std::wstring command = L"\"" + copy +
                           L"\" --gtest_also_run_disabled_tests "
                           L"--gtest_filter=InstanceHelper.DISABLED_PlaysAnotherProgramWithOurWindowClass";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &started)) {
      return;
    }
    process_.reset(started.hProcess);
    UniqueKernelHandle thread(started.hThread);
    const ULONGLONG end = ::GetTickCount64() + 30000;
    while (window_ == nullptr && ::GetTickCount64() < end &&
           ::WaitForSingleObject(process_.get(), 50) == WAIT_TIMEOUT) {
      ::EnumWindows(
          [](HWND w, LPARAM data) {
            auto* program = reinterpret_cast<OtherProgram*>(data);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(w, &pid);
            wchar_t name[64];
            if (pid == ::GetProcessId(program->process_.get()) && ::GetClassNameW(w, name, 64) &&
                ::lstrcmpW(name, kPanelClass) == 0) {
              program->window_ = w;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(this));
    }
  }
  ~OtherProgram() {
    if (done_) ::SetEvent(done_.get());
    if (process_) ::WaitForSingleObject(process_.get(), 30000);
  }
  HWND window() const { return window_; }

 private:
  UniqueEvent done_;
  UniqueKernelHandle process_;
  HWND window_ = nullptr;
};

enum class Foreign { OtherClassHere, OurClassInAnotherProgram, NoWindow };

class ForeignWindows : public ::testing::TestWithParam<Foreign> {};

// The names made first by another program, which wrote a window of its
// choosing into the mapping: it is not shown, and the player is told.
TEST_P(ForeignWindows, AreNeitherShownNorBroughtForward) {
  std::optional<OtherProgram> other;
  UniqueWindow here = HiddenTopWindow(L"STATIC");
  HWND window = nullptr;
  switch (GetParam()) {
    case Foreign::OtherClassHere:
      window = here.get();
      break;
    case Foreign::OurClassInAnotherProgram:
      window = other.emplace().window();
      ASSERT_NE(window, nullptr) << "the other program shows no window";
      break;
    case Foreign::NoWindow:
      window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7FFF0));
      break;
  }
  UniqueEvent mutex(::CreateMutexW(nullptr, FALSE, kInstanceMutexName));
  UniqueEvent mapping = SquattedMapping(Stored(window));
  int told = 0;
  SingleInstance instance([&] { ++told; });
  ASSERT_EQ(instance.claim(), InstanceClaim::AnotherCopyRuns);

  EXPECT_EQ(instance.ShowTheOtherCopy(), ShowResult::NoWindowAnswers);
  Pump();
  EXPECT_EQ(told, 1);
  if (::IsWindow(window)) {
    EXPECT_FALSE(::IsWindowVisible(window));
  }
}

INSTANTIATE_TEST_SUITE_P(Squatters, ForeignWindows,
                         ::testing::Values(Foreign::OtherClassHere, Foreign::OurClassInAnotherProgram,
                                           Foreign::NoWindow));

}  // namespace
}  // namespace bv::platform::win32
