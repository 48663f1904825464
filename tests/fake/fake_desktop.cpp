#include "fake/fake_desktop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bv::platform {

std::string HexBytes(const Bytes& bytes) {
  std::string out;
  char buf[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

std::string ArrivedKey::ToString() const {
  std::string out;
  if (win) out += "Win+";
  if (ctrl) out += "Ctrl+";
  if (alt) out += "Alt+";
  if (shift) out += "Shift+";
  switch (key) {
    case vk::kReturn: return out + "Return";
    case vk::kEscape: return out + "Escape";
    case vk::kMaskKey: return out + "Mask";
    default: break;
  }
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return out + static_cast<char>(key);
  char buf[8];
  std::snprintf(buf, sizeof buf, "VK%02X", key);
  return out + buf;
}

FakeDesktop::FakeDesktop() {
  hotkeys_.ReadForegroundFrom([this] { return foregroundWindows_.InFront(); });
  foregroundWindows_.Describe(kGame, {u"Warcraft III", u"Warcraft III", true});
  foregroundWindows_.Describe(kOtherWindow, {u"TXGuiFoundation", u"QQ", true});
  foregroundWindows_.BringToFront(kGame);
}

// ---------------------------------------------------------------- shout thread

void FakeDesktop::Post(std::function<void()> work) {
  work_.push_back(std::move(work));
  RunWork();
}

void FakeDesktop::PostAfter(std::uint32_t milliseconds, std::function<void()> work) {
  later_.emplace(now_ + milliseconds, std::move(work));
}

void FakeDesktop::AdvanceClock(std::uint64_t milliseconds) {
  now_ += milliseconds;
  RunWork();
}

void FakeDesktop::RunWork() {
  if (working_) return;
  working_ = true;
  for (;;) {
    if (work_.empty() && !later_.empty() && later_.begin()->first <= now_) {
      work_.push_back(std::move(later_.begin()->second));
      later_.erase(later_.begin());
    }
    if (work_.empty()) break;
    std::function<void()> next = std::move(work_.front());
    work_.pop_front();
    next();
  }
  working_ = false;
}

void FakeDesktop::Pause(std::uint32_t milliseconds) {
  log_.push_back("pause " + std::to_string(milliseconds));
  now_ += milliseconds;
  if (duringPause_.empty()) return;
  std::function<void()> action = std::move(duringPause_.front());
  duringPause_.pop_front();
  action();
}

// ---------------------------------------------------------------- keys

// Like the backends' hook, the watch sees the user's modifiers and holds
// them back from a batch (and from a read to its batch), letting his other
// keys through.
void FakeDesktop::UserKey(VirtualKey key, bool down) {
  physical_[key] = down;
  if (WatchAlive() && IsModifier(key)) {
    watchHeld_[key] = down;
    seen_[key] = true;
    if (holding_) {
      heldBack_.push_back({key, down});
      return;
    }
  }
  logical_[key] = down;
}

std::size_t FakeDesktop::Inject(const std::vector<KeyEvent>& events) {
  holding_ = true;
  std::size_t taken = events.size();
  if (cutTo_ != SIZE_MAX && cutAfter_-- == 0) taken = std::min(taken, std::exchange(cutTo_, SIZE_MAX));
  for (std::size_t i = 0; i < taken; ++i) Apply(events[i]);
  holding_ = false;
  for (const KeyEvent& e : std::exchange(heldBack_, {})) logical_[e.key] = e.down;
  return taken;
}

void FakeDesktop::Apply(const KeyEvent& e) {
  injected_.push_back(e);
  logical_[e.key] = e.down;
  if (e.down && !IsModifier(e.key) &&
      hotkeys_.Injected(ModifiersDown(), e.key) == FakeHotKeys::PressWent::ToWindowInFront) {
    Arrive(e);
  }
  for (auto due = userKeysDue_.begin(); due != userKeysDue_.end();) {
    if (due->afterInjected != injected_.size()) {
      ++due;
      continue;
    }
    KeyEvent user = due->event;
    due = userKeysDue_.erase(due);
    UserKey(user.key, user.down);
  }
}

unsigned FakeDesktop::ModifiersDown() const {
  unsigned mask = 0;
  if (logical_[vk::kLShift] || logical_[vk::kRShift]) mask |= mod::kShift;
  if (logical_[vk::kLControl] || logical_[vk::kRControl]) mask |= mod::kControl;
  if (logical_[vk::kLMenu] || logical_[vk::kRMenu]) mask |= mod::kAlt;
  if (logical_[vk::kLWin] || logical_[vk::kRWin]) mask |= mod::kWin;
  return mask;
}

void FakeDesktop::Arrive(const KeyEvent& e) {
  ArrivedKey k;
  k.window = foregroundWindows_.Current();
  k.key = e.key;
  k.shift = logical_[vk::kLShift] || logical_[vk::kRShift];
  k.ctrl = logical_[vk::kLControl] || logical_[vk::kRControl];
  k.alt = logical_[vk::kLMenu] || logical_[vk::kRMenu];
  k.win = logical_[vk::kLWin] || logical_[vk::kRWin];
  arrived_.push_back(k);
  if (k.key == vk::kMaskKey) return;
  log_.push_back("key " + k.ToString() + (k.window == kGame ? "" : " @other"));
  if (k.window != kGame) return;
  if (gameLags_) {
    lagging_.push_back(k);
  } else {
    GameHandles(k);
  }
}

// The game pastes what the clipboard holds, rendered for it if it is our
// offer still unread.
void FakeDesktop::GameHandles(const ArrivedKey& k) {
  if (!gameReads_ || !k.ctrl || k.key != 'V' || heldByOther_) return;
  if (offerOpen_) {
    formats_[kCfText] = offer_;
    offerOpen_ = false;
    readByGame_ = true;
    log_.push_back("read");
  }
  auto text = formats_.find(kCfText);
  gamePasted_.push_back(text == formats_.end() ? Bytes{} : text->second);
}

void FakeDesktop::GameCatchesUp() {
  for (const ArrivedKey& k : std::exchange(lagging_, {})) GameHandles(k);
}

std::vector<std::string> FakeDesktop::ArrivedKeys(WindowId window, bool withMask) const {
  std::vector<std::string> out;
  for (const ArrivedKey& k : arrived_) {
    if (k.window == window && (withMask || k.key != vk::kMaskKey)) out.push_back(k.ToString());
  }
  return out;
}

// Like the system, the key without a side is down when either side is.
bool FakeDesktop::IsDown(VirtualKey key) {
  switch (key) {
    case vk::kShift: return logical_[vk::kLShift] || logical_[vk::kRShift];
    case vk::kControl: return logical_[vk::kLControl] || logical_[vk::kRControl];
    case vk::kMenu: return logical_[vk::kLMenu] || logical_[vk::kRMenu];
    default: return logical_[key];
  }
}

void FakeDesktop::PrepareToWatch() { preparedToWatch_ = true; }

void FakeDesktop::WatchHeld() {
  if (!WatchAlive()) {
    watchInstalled_ = watchWorks_;
    watchRemoved_ = false;
  }
  seen_ = {};
}

void FakeDesktop::NoteHeldAtRead(const std::vector<VirtualKey>& down) {
  for (VirtualKey key : kSidedModifiers) {
    if (!seen_[key]) watchHeld_[key] = std::find(down.begin(), down.end(), key) != down.end();
  }
}

// The backend knows a removed watch by its own events no longer passing it.
HeldModifiers FakeDesktop::HeldByUser() {
  if (!WatchAlive()) return {};
  HeldModifiers held{HeldWatch::Watched, {}};
  for (VirtualKey key : kSidedModifiers) {
    if (watchHeld_[key]) held.keys.push_back(key);
  }
  return held;
}

bool FakeDesktop::WaitUntilTaken(WindowId window) {
  log_.push_back("wait taken");
  if (window == kGame) GameCatchesUp();
  if (++waitsTaken_ == actionAtWaitTaken_.first && actionAtWaitTaken_.second) {
    std::exchange(actionAtWaitTaken_.second, nullptr)();
  }
  return true;
}

// ---------------------------------------------------------------- clipboard

ClipboardAccess FakeDesktop::Save() {
  if (saved_ && marked_) {
    log_.push_back("save kept");
    return ClipboardAccess::Done;
  }
  if (heldByOther_) return ClipboardAccess::Busy;
  savedFormats_ = formats_;
  saved_ = true;
  log_.push_back("save");
  return savePartial_ ? ClipboardAccess::Partial : ClipboardAccess::Done;
}

ClipboardAccess FakeDesktop::Offer(const Bytes& payload, WindowId) {
  if (heldByOther_) return ClipboardAccess::Busy;
  formats_.clear();
  marked_ = true;
  offer_ = payload;
  offerOpen_ = true;
  readByGame_ = false;
  readElsewhere_ = false;
  log_.push_back("offer " + HexBytes(payload));
  if (managerReads_) ManagerReads();
  return ClipboardAccess::Done;
}

void FakeDesktop::ReadClipboard() {
  if (!offerOpen_ || heldByOther_) return;
  formats_[kCfText] = offer_;
  offerOpen_ = false;
  readElsewhere_ = true;
}

void FakeDesktop::ManagerReads() {
  if (!offerOpen_) return;
  ReadClipboard();
  log_.push_back("manager read");
}

ReadWait FakeDesktop::WaitForRead(std::uint32_t timeoutMs) {
  // While the engine waits, a game behind with its keys gets to them.
  if (!readElsewhere_) GameCatchesUp();
  if (readByGame_) return ReadWait::ReadByTarget;
  if (readElsewhere_) return ReadWait::ReadElsewhere;
  log_.push_back("read timed out");
  now_ += timeoutMs;
  return ReadWait::TimedOut;
}

ClipboardAccess FakeDesktop::Restore() {
  if (!saved_) return ClipboardAccess::Done;
  if (heldByOther_) return ClipboardAccess::Busy;
  if (!marked_) {
    // Another program put something there since our offer: it stays.
    savedFormats_.clear();
    saved_ = false;
    log_.push_back("restore dropped");
    return ClipboardAccess::Done;
  }
  formats_ = std::exchange(savedFormats_, {});
  marked_ = false;
  offerOpen_ = false;
  saved_ = false;
  log_.push_back("restore");
  return ClipboardAccess::Done;
}

// UTF-16LE with its NUL, as CF_UNICODETEXT holds it.
void FakeDesktop::PutTextOnClipboard(const std::u16string& text) {
  Bytes bytes;
  for (char16_t c : text + u'\0') {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  formats_.clear();
  PutOnClipboard(kCfUnicodeText, std::move(bytes));
}

ClipboardAccess FakeDesktop::PutText(const std::u16string& text) {
  if (heldByOther_) return ClipboardAccess::Busy;
  PutTextOnClipboard(text);
  savedFormats_.clear();
  saved_ = false;
  log_.push_back("put text");
  return ClipboardAccess::Done;
}

ClipboardText FakeDesktop::ReadText(std::size_t maxUnits) {
  if (heldByOther_) return {ClipboardAccess::Busy, {}};
  auto found = formats_.find(kCfUnicodeText);
  if (found == formats_.end() || found->second.size() / 2 > maxUnits + 1) return {ClipboardAccess::Failed, {}};
  std::u16string text;
  for (std::size_t i = 0; i + 1 < found->second.size(); i += 2) {
    auto c = static_cast<char16_t>(found->second[i] | (found->second[i + 1] << 8));
    if (c == u'\0') break;
    text += c;
  }
  if (text.size() > maxUnits) return {ClipboardAccess::Failed, {}};
  return {ClipboardAccess::Done, std::move(text)};
}

// ---------------------------------------------------------------- windows

Integrity FakeDesktop::IntegrityAgainstOurs(WindowId window) {
  return window == kGame ? gameIntegrity_ : Integrity::NotHigher;
}

}  // namespace bv::platform
