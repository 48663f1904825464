#pragma once
// Where the program loads system libraries from. A downloaded program is
// often unpacked into a folder full of other files; a DLL there named like a
// system one must never be loaded in its place.

namespace bv::platform::win32 {

enum class DllSearch {
  SystemFolderOnly,      // every later load, delay-loaded ones included
  CurrentFolderRemoved,  // a system without SetDefaultDllDirectories: the best it allows
};

// Call first thing, before anything loads a library (the first call into a
// delay-loaded DLL loads it).
DllSearch SearchSystemFolderOnly();

}  // namespace bv::platform::win32
