#include "settings/scheme_catalog.h"

#include "settings/ini_keys.h"

namespace bv::settings {
namespace {

using platform::WriteOutcome;

// Runs the changes in one batch; any refused change, or a disk that refuses
// the file, leaves the file as it was.
template <typename Changes>
WriteOutcome InOneWrite(SchemeSettings& settings, Changes changes) {
  auto oneWrite = settings.Batch();
  if (!changes()) {
    oneWrite.Discard();
    return WriteOutcome::Failed;
  }
  return oneWrite.Commit();
}

bool Done(WriteOutcome outcome) { return outcome == WriteOutcome::Written; }

}  // namespace

WriteOutcome AppendScheme(SchemeSettings& settings, int count, std::u16string_view name,
                          const std::vector<std::u16string>& texts) {
  const int scheme = count + 1;
  return InOneWrite(settings, [&] {
    if (!Done(settings.RemoveSection(SchemeSection(scheme)))) return false;
    for (std::size_t k = 1; k <= texts.size(); ++k) {
      if (!Done(settings.SetIniString(SchemeSection(scheme), SlotTextKey(static_cast<int>(k)), texts[k - 1]))) {
        return false;
      }
    }
    return Done(settings.SetIniString(kSchemesSection, SchemeNameKey(scheme), name)) &&
           Done(settings.SetIniString(kSchemesSection, kSchemeCountKey, Decimal(scheme)));
  });
}

WriteOutcome RenameScheme(SchemeSettings& settings, int scheme, std::u16string_view name) {
  return InOneWrite(settings, [&] { return Done(settings.SetIniString(kSchemesSection, SchemeNameKey(scheme), name)); });
}

WriteOutcome DeleteScheme(SchemeSettings& settings, int scheme, int count) {
  if (scheme < 1 || scheme > count) return WriteOutcome::Failed;
  return InOneWrite(settings, [&] {
    if (!Done(settings.RemoveSection(SchemeSection(scheme)))) return false;
    for (int i = scheme + 1; i <= count; ++i) {
      // A name never read is its default, which moves with it as a default would not.
      std::u16string name = settings.GetIniString(kSchemesSection, SchemeNameKey(i), DefaultSchemeName(i));
      if (!Done(settings.SetIniString(kSchemesSection, SchemeNameKey(i - 1), name)) ||
          !Done(settings.RenameSection(SchemeSection(i), SchemeSection(i - 1)))) {
        return false;
      }
    }
    return Done(settings.RemoveKey(kSchemesSection, SchemeNameKey(count))) &&
           Done(settings.SetIniString(kSchemesSection, kSchemeCountKey, Decimal(count - 1)));
  });
}

}  // namespace bv::settings
