// A DLL dropped beside the program is never loaded in place of a system one.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/win32/dll_search.h"

namespace bv::platform::win32 {
namespace {

TEST(DllSearch, ALibraryBesideTheProgramIsNotLoaded) {
  wchar_t self[MAX_PATH];
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring planted(self);
  planted = planted.substr(0, planted.find_last_of(L'\\') + 1) + L"bvplanted.dll";
  ASSERT_NE(::GetFileAttributesW(planted.c_str()), INVALID_FILE_ATTRIBUTES) << "the planted DLL is missing";

  EXPECT_EQ(SearchSystemFolderOnly(), DllSearch::SystemFolderOnly);

  EXPECT_EQ(::LoadLibraryW(L"bvplanted.dll"), nullptr);
  EXPECT_NE(::LoadLibraryW(L"version.dll"), nullptr) << "a system library";
}

}  // namespace
}  // namespace bv::platform::win32
