#pragma once
// An in-memory desktop for native tests. It behaves like the system where the
// core depends on it (one clipboard opener at a time, blocks owned by the
// clipboard once accepted, modifier keys held by the user) and records what
// the core did, in order, as readable lines:
//   "keys {enter}", "keys {enter} wait", "clipboard CF_TEXT E5 96 00 00", "sleep 200".

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/keys.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_hotkeys.h"
#include "platform/fake/fake_services.h"
#include "platform/fake/fake_tray.h"
#include "platform/fake/fake_ui.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_web.h"
#include "platform/posix/iconv_text_codec.h"

namespace bv::platform {

enum class FakeOp { Alloc, Lock, OpenClipboard, SetClipboardData, SendKeys };

// A key as it reached the foreground window, with the modifiers down then.
struct ArrivedKey {
  VirtualKey key = 0;
  bool shift = false, ctrl = false, alt = false, win = false;
  std::string ToString() const;  // e.g. "Ctrl+V", "Return"
};

class FakeDesktop final : public Desktop, Keyboard, Clipboard, GlobalMemory, Clock {
 public:
  Keyboard& keyboard() override { return *this; }
  Clipboard& clipboard() override { return *this; }
  GlobalMemory& memory() override { return *this; }
  TextCodec& text() override { return codec_; }
  Clock& clock() override { return *this; }
  FakeUi& ui() override { return ui_; }
  FakeHotKeys& hotkeys() override { return hotkeys_; }
  FakeMessageBoxes& messageBoxes() override { return messageBoxes_; }
  FakeKeyNames& keyNames() override { return keyNames_; }
  FakeUserSettings& userSettings() override { return userSettings_; }
  FakeFileSystem& files() override { return files_; }
  FakeTray& tray() override { return tray_; }
  FakeWebBrowsers& webBrowsers() override { return webBrowsers_; }
  FakeShell& shell() override { return shell_; }

  // --- what happened ---
  const std::vector<std::string>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  std::vector<std::string> ArrivedKeys() const;  // non-modifier key-downs
  const std::vector<KeyEvent>& injected() const { return injected_; }
  bool KeyDown(VirtualKey key) const { return logical_[key]; }
  std::size_t LiveBlocks() const;        // blocks allocated and not freed nor given away
  std::size_t LockedBlocks() const;
  bool ClipboardIsOpen() const { return openBy_ != Opener::None; }
  const std::map<unsigned, Bytes>& ClipboardFormats() const { return formats_; }
  std::size_t ClipboardBlockSize(unsigned format) const;
  const std::vector<std::string>& violations() const { return violations_; }  // API misuse

  // --- what the test arranges ---
  void FailAlways(FakeOp op) { failAlways_.insert(op); }
  void FailNext(FakeOp op) { failNext_.insert(op); }
  void HoldKey(VirtualKey key);     // the user presses and keeps holding
  void ReleaseKey(VirtualKey key);  // the user lets go
  // Something the user does while the core pauses next (e.g. ReleaseKey).
  void DuringNextSleep(std::function<void()> action) { duringSleep_ = std::move(action); }
  void OtherProgramOpensClipboard() { openBy_ = Opener::Other; }
  void OtherProgramClosesClipboard() { if (openBy_ == Opener::Other) openBy_ = Opener::None; }
  void PutOnClipboard(unsigned format, Bytes bytes) { formats_[format] = std::move(bytes); }


  // Keyboard
  SendOutcome Send(std::string_view keys, bool wait) override;
  void BeginRun() override;
  void EndRun() override;
  // Clipboard
  bool Open(WindowId owner) override;
  bool Empty() override;
  bool SetData(unsigned format, MemoryHandle block) override;
  void Close() override;
  // GlobalMemory
  MemoryHandle Alloc(unsigned flags, std::size_t size) override;
  std::uint8_t* Lock(MemoryHandle block) override;
  void Unlock(MemoryHandle block) override;
  void Free(MemoryHandle block) override;
  // Clock
  void Sleep(std::uint32_t milliseconds) override;

 private:
  enum class Opener { None, Us, Other };
  struct Block {
    Bytes bytes;
    int locks = 0;
    bool ownedByClipboard = false;
  };

  bool ShouldFail(FakeOp op);
  void Apply(const KeyEvent& e);
  Block* Find(MemoryHandle block, const char* call);

  IconvTextCodec codec_;
  FakeFileSystem files_;
  FakeUi ui_;
  FakeHotKeys hotkeys_;
  FakeMessageBoxes messageBoxes_;
  FakeKeyNames keyNames_;
  FakeUserSettings userSettings_;
  FakeTray tray_;
  FakeWebBrowsers webBrowsers_;
  FakeShell shell_;
  std::set<FakeOp> failAlways_, failNext_;
  std::array<bool, 256> logical_{}, physical_{};
  std::vector<KeyEvent> injected_;
  int runs_ = 0;
  std::vector<VirtualKey> released_;  // held modifiers let go in the current run
  std::function<void()> duringSleep_;
  std::vector<ArrivedKey> arrived_;
  std::map<MemoryHandle, Block> blocks_;
  MemoryHandle nextHandle_ = 0x1000;
  Opener openBy_ = Opener::None;
  std::map<unsigned, Bytes> formats_;
  std::map<unsigned, MemoryHandle> formatBlocks_;
  std::vector<std::string> violations_;
  std::vector<std::string> log_;
};

std::string HexBytes(const Bytes& bytes);  // "E5 96 8A"

}  // namespace bv::platform
