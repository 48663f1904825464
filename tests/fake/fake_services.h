#pragma once
// Message boxes answered by script, a keyboard layout's key names from a
// table, and the per-user settings store as a map. Each records what it was
// asked, in order.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/key_names.h"
#include "platform/message_box.h"
#include "platform/name_dialog.h"
#include "platform/user_settings.h"

namespace bv::platform {

struct ShownMessageBox {
  WindowId owner;
  std::u16string text, title;
  unsigned flags;
};

class FakeMessageBoxes final : public MessageBoxes {
 public:
  MessageBoxAnswer Show(WindowId owner, const std::u16string& text, const std::u16string& title,
                        unsigned flags) override;
  // Answers in order; without one the user takes the default button.
  void Answer(MessageBoxAnswer answer) { answers_.push_back(answer); }
  // Runs while the next boxes are up, as other messages would on a real desktop.
  std::function<void(const ShownMessageBox&)> whileShown;
  const std::vector<ShownMessageBox>& shown() const { return shown_; }

 private:
  std::deque<MessageBoxAnswer> answers_;
  std::vector<ShownMessageBox> shown_;
};

struct ShownNameDialog {
  WindowId owner;
  std::u16string title, proposed;
};

class FakeNameDialogs final : public NameDialogs {
 public:
  NameDialogResult Ask(WindowId owner, const std::u16string& title, const std::u16string& proposed) override;
  // Answers in order: the user types this name and presses "确定"...
  void Type(std::u16string name) { answers_.push_back({NameDialogAnswer::Ok, std::move(name)}); }
  // ... or presses "取消". Without an answer the user takes the proposed name.
  void Cancel() { answers_.push_back({NameDialogAnswer::Cancel, {}}); }
  const std::vector<ShownNameDialog>& shown() const { return shown_; }

 private:
  std::deque<NameDialogResult> answers_;
  std::vector<ShownNameDialog> shown_;
};

// A US English layout, for the keys the tests use.
class FakeKeyNames final : public KeyNames {
 public:
  std::uint32_t ScanCode(std::uint32_t virtualKey) override;
  std::u16string KeyName(std::int32_t keyLParam, int bufferSize) override;
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

class FakeUserSettings final : public UserSettings {
 public:
  std::u16string Read(const std::u16string& app, const std::u16string& section, const std::u16string& key,
                      const std::u16string& fallback) override;
  void Write(const std::u16string& app, const std::u16string& section, const std::u16string& key,
             const std::u16string& value) override;
  // "read VKCFG/VKCFG/S1Text=无" (the default), "write VKCFG/VKCFG/S1Text=Ctrl + F1".
  const std::vector<std::u16string>& log() const { return log_; }
  void ClearLog() { log_.clear(); }

 private:
  std::map<std::tuple<std::u16string, std::u16string, std::u16string>, std::u16string> values_;
  std::vector<std::u16string> log_;
};

}  // namespace bv::platform
