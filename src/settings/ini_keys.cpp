#include "settings/ini_keys.h"

#include "texts/interface_texts.h"

namespace bv::settings {

std::u16string Decimal(int n) {
  std::u16string out;
  unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  do {
    out.insert(out.begin(), static_cast<char16_t>(u'0' + u % 10));
    u /= 10;
  } while (u != 0);
  if (n < 0) out.insert(out.begin(), u'-');
  return out;
}

// Appending to a named string rather than `literal + temporary` keeps GCC 12's
// -Wrestrict false positive at -O3 away from the release build.
static std::u16string Prefixed(std::u16string_view prefix, int n) {
  std::u16string out(prefix);
  out += Decimal(n);
  return out;
}

// The separator is added even after a drive's root ("C:\\bvset.ini"): the
// system reads the doubled separator as one.
std::u16string PathBesideProgram(platform::FileSystem& files, std::u16string_view fileName) {
  std::u16string folder = files.ProgramFolder();
  if (folder.empty() || folder.back() != u'\\') folder += u'\\';
  return folder + std::u16string(fileName);
}

std::u16string SettingsFilePath(platform::FileSystem& files) { return PathBesideProgram(files, kIniFileName); }

std::u16string SchemeNameKey(int scheme) { return Prefixed(u"xm", scheme); }
std::u16string DefaultSchemeName(int scheme) { return Prefixed(texts::kDefaultSchemeNameLead, scheme); }
std::u16string SchemeSection(int scheme) { return Prefixed(u"HH", scheme); }
std::u16string SlotTextKey(int slot) { return Prefixed(u"N", slot); }
std::u16string SlotHotkeyName(int slot) { return Prefixed(u"S", slot); }

int SchemeCount(std::u16string_view value) {
  int count = 0;
  for (char16_t c : value) {
    if (c < u'0' || c > u'9') break;
    count = count * 10 + (c - u'0');
    if (count >= kMaxSchemeCount) return kMaxSchemeCount;
  }
  return count;
}

}  // namespace bv::settings
