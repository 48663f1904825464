#include "fake/fake_services.h"

#include <algorithm>

namespace bv::platform {

MessageBoxAnswer FakeMessageBoxes::Show(WindowId owner, const std::u16string& text, const std::u16string& title,
                                        unsigned flags) {
  shown_.push_back(ShownMessageBox{owner, text, title, flags});
  // A copy: a box shown meanwhile moves the record.
  if (whileShown) whileShown(ShownMessageBox(shown_.back()));
  if (!answers_.empty()) {
    MessageBoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  if ((flags & 0xF) == mb::kYesNo) return (flags & mb::kDefButton2) != 0 ? MessageBoxAnswer::No : MessageBoxAnswer::Yes;
  return MessageBoxAnswer::Ok;
}

namespace {

struct KeyRow {
  std::uint32_t virtualKey;
  std::uint32_t scanCode;
  const char16_t* name;
};

// Set-1 scan codes; names as the layout gives them without the extended bit.
constexpr KeyRow kLayout[] = {
    {0x08, 0x0E, u"Backspace"}, {0x09, 0x0F, u"Tab"},     {0x0D, 0x1C, u"Enter"},
    {0x10, 0x2A, u"Shift"},     {0x11, 0x1D, u"Ctrl"},    {0x12, 0x38, u"Alt"},
    {0x1B, 0x01, u"Esc"},       {0x20, 0x39, u"Space"},   {0x24, 0x47, u"Num 7"},
    {0x25, 0x4B, u"Num 4"},     {0x2E, 0x53, u"Num Del"}, {0x5B, 0x5B, u"Left Windows"},
    {0x5C, 0x5C, u"Right Windows"}, {0x5D, 0x5D, u"Application"},
    {0x30, 0x0B, u"0"}, {0x31, 0x02, u"1"}, {0x32, 0x03, u"2"}, {0x33, 0x04, u"3"},
    {0x41, 0x1E, u"A"}, {0x42, 0x30, u"B"}, {0x43, 0x2E, u"C"}, {0x44, 0x20, u"D"},
    {0x51, 0x10, u"Q"}, {0x53, 0x1F, u"S"}, {0x56, 0x2F, u"V"}, {0x5A, 0x2C, u"Z"},
    {0x70, 0x3B, u"F1"}, {0x71, 0x3C, u"F2"}, {0x72, 0x3D, u"F3"}, {0x73, 0x3E, u"F4"},
    {0x74, 0x3F, u"F5"}, {0x75, 0x40, u"F6"}, {0x76, 0x41, u"F7"}, {0x77, 0x42, u"F8"},
    {0x78, 0x43, u"F9"}, {0x79, 0x44, u"F10"},
    {0x7A, 0x57, u"F11"}, {0x7B, 0x58, u"F12"},
};

}  // namespace

std::uint32_t FakeKeyNames::ScanCode(std::uint32_t virtualKey) {
  calls_.push_back("MapVirtualKeyA " + std::to_string(virtualKey) + " 0");
  for (const KeyRow& row : kLayout) {
    if (row.virtualKey == virtualKey) return row.scanCode;
  }
  return 0;
}

std::u16string FakeKeyNames::KeyName(std::int32_t keyLParam, int bufferSize) {
  calls_.push_back("GetKeyNameTextA " + std::to_string(keyLParam) + " " + std::to_string(bufferSize));
  std::uint32_t scanCode = (static_cast<std::uint32_t>(keyLParam) >> 16) & 0xFF;
  bool extended = (keyLParam & (1 << 24)) != 0;
  if (extended) return u"";  // the table knows only names without the extended bit
  for (const KeyRow& row : kLayout) {
    if (row.scanCode == scanCode && scanCode != 0) {
      std::u16string name = row.name;
      return name.substr(0, static_cast<std::size_t>(std::max(bufferSize - 1, 0)));
    }
  }
  return u"";
}

std::u16string FakeUserSettings::Read(const std::u16string& app, const std::u16string& section,
                                      const std::u16string& key, const std::u16string& fallback) {
  log_.push_back(u"read " + app + u"/" + section + u"/" + key + u"=" + fallback);
  auto it = values_.find({app, section, key});
  return it == values_.end() ? fallback : it->second;
}

void FakeUserSettings::Write(const std::u16string& app, const std::u16string& section, const std::u16string& key,
                             const std::u16string& value) {
  log_.push_back(u"write " + app + u"/" + section + u"/" + key + u"=" + value);
  values_[{app, section, key}] = value;
}

NameDialogResult FakeNameDialogs::Ask(WindowId owner, const std::u16string& title, const std::u16string& proposed) {
  shown_.push_back({owner, title, proposed});
  if (answers_.empty()) return {NameDialogAnswer::Ok, proposed};
  NameDialogResult result = std::move(answers_.front());
  answers_.pop_front();
  return result;
}

}  // namespace bv::platform
