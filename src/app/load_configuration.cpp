// The loader's settings for this program, its PE load configuration. MSVC
// writes them from /DEPENDENTLOADFLAG; GNU ld takes this object, by its
// reserved name, as the image's load configuration directory.
#include <windows.h>

#if defined(__MINGW32__)
namespace {

// Windows 10 and later load the imports' own dependencies from the system
// folder only (LOAD_LIBRARY_SEARCH_SYSTEM32): they are loaded before WinMain
// can call SetDefaultDllDirectories, and a DLL of such a name beside the
// program (a download folder holds anything) is never taken. The headers
// still call the field by its old name, Reserved1; the size is the classic
// one, which every Windows reads.
constexpr IMAGE_LOAD_CONFIG_DIRECTORY LoadConfiguration() {
  IMAGE_LOAD_CONFIG_DIRECTORY configuration{};
  configuration.Size = sizeof configuration;
  configuration.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
  return configuration;
}

}  // namespace

extern "C" const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = LoadConfiguration();
#endif
