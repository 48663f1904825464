#include "platform/fake/fake_desktop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/keystrokes.h"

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
    case vk::kMenuMask: return out + "Mask";
    default: break;
  }
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return out + static_cast<char>(key);
  char buf[8];
  std::snprintf(buf, sizeof buf, "VK%02X", key);
  return out + buf;
}

bool FakeDesktop::ShouldFail(FakeOp op) {
  if (failAlways_.count(op) != 0) return true;
  return failNext_.erase(op) != 0;
}

// ---------------------------------------------------------------- keyboard

void FakeDesktop::HoldKey(VirtualKey key) { logical_[key] = physical_[key] = true; }
void FakeDesktop::ReleaseKey(VirtualKey key) { logical_[key] = physical_[key] = false; }

void FakeDesktop::Apply(const KeyEvent& e) {
  injected_.push_back(e);
  logical_[e.key] = e.down;
  if (!e.down || IsModifier(e.key)) return;
  ArrivedKey k;
  k.key = e.key;
  k.shift = logical_[vk::kLShift] || logical_[vk::kRShift];
  k.ctrl = logical_[vk::kLControl] || logical_[vk::kRControl];
  k.alt = logical_[vk::kLMenu] || logical_[vk::kRMenu];
  k.win = logical_[vk::kLWin] || logical_[vk::kRWin];
  arrived_.push_back(k);
}

SendOutcome FakeDesktop::Send(std::string_view keys, bool wait) {
  auto parsed = ParseSendKeys(keys);
  if (!parsed) return SendOutcome::Invalid;
  if (ShouldFail(FakeOp::SendKeys)) return SendOutcome::Refused;

  BeginRun();  // a send outside a run is a run of its own
  std::vector<VirtualKey> down;
  for (VirtualKey m : kSidedModifiers) {
    if (!logical_[m]) continue;
    down.push_back(m);
    if (std::find(released_.begin(), released_.end(), m) == released_.end()) released_.push_back(m);
  }
  for (const KeyEvent& e : PlanSend(*parsed, down)) Apply(e);
  EndRun();
  log_.push_back("keys " + std::string(keys) + (wait ? " wait" : ""));
  return SendOutcome::Sent;
}

void FakeDesktop::BeginRun() { ++runs_; }

void FakeDesktop::EndRun() {
  if (runs_ == 0 || --runs_ > 0) return;
  std::vector<VirtualKey> up, held;
  for (VirtualKey m : released_) {
    if (!logical_[m]) up.push_back(m);
    if (physical_[m]) held.push_back(m);
  }
  for (const KeyEvent& e : PlanRestore(up, held)) Apply(e);
  released_.clear();
}

std::vector<std::string> FakeDesktop::ArrivedKeys() const {
  std::vector<std::string> out;
  for (const ArrivedKey& k : arrived_) {
    if (k.key != vk::kMenuMask) out.push_back(k.ToString());
  }
  return out;
}

// ---------------------------------------------------------------- memory

FakeDesktop::Block* FakeDesktop::Find(MemoryHandle block, const char* call) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) {
    violations_.push_back(std::string(call) + " on a block that is not ours");
    return nullptr;
  }
  return &it->second;
}

MemoryHandle FakeDesktop::Alloc(unsigned flags, std::size_t size) {
  if (ShouldFail(FakeOp::Alloc)) return 0;
  if ((flags & kGmemMoveable) == 0) violations_.push_back("clipboard blocks must be movable");
  MemoryHandle h = nextHandle_++;
  blocks_[h].bytes.assign(size, (flags & kGmemZeroInit) != 0 ? 0 : 0xCD);
  return h;
}

std::uint8_t* FakeDesktop::Lock(MemoryHandle block) {
  Block* b = Find(block, "Lock");
  if (b == nullptr || ShouldFail(FakeOp::Lock)) return nullptr;
  ++b->locks;
  return b->bytes.data();
}

void FakeDesktop::Unlock(MemoryHandle block) {
  Block* b = Find(block, "Unlock");
  if (b == nullptr) return;
  if (b->locks == 0) violations_.push_back("Unlock of a block that is not locked");
  else --b->locks;
}

void FakeDesktop::Free(MemoryHandle block) {
  Block* b = Find(block, "Free");
  if (b == nullptr) return;
  if (b->ownedByClipboard) violations_.push_back("Free of a block the clipboard owns");
  if (b->locks != 0) violations_.push_back("Free of a locked block");
  blocks_.erase(block);
}

std::size_t FakeDesktop::LiveBlocks() const {
  std::size_t n = 0;
  for (const auto& [h, b] : blocks_) n += b.ownedByClipboard ? 0 : 1;
  return n;
}

std::size_t FakeDesktop::LockedBlocks() const {
  std::size_t n = 0;
  for (const auto& [h, b] : blocks_) n += b.locks != 0 ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- clipboard

bool FakeDesktop::Open(WindowId) {
  if (openBy_ != Opener::None || ShouldFail(FakeOp::OpenClipboard)) return false;
  openBy_ = Opener::Us;
  return true;
}

bool FakeDesktop::Empty() {
  if (openBy_ != Opener::Us) {
    violations_.push_back("EmptyClipboard without opening it");
    return false;
  }
  for (const auto& [format, h] : formatBlocks_) blocks_.erase(h);
  formatBlocks_.clear();
  formats_.clear();
  return true;
}

bool FakeDesktop::SetData(unsigned format, MemoryHandle block) {
  if (openBy_ != Opener::Us) {
    violations_.push_back("SetClipboardData without opening it");
    return false;
  }
  Block* b = Find(block, "SetClipboardData");
  if (b == nullptr || ShouldFail(FakeOp::SetClipboardData)) return false;
  if (auto old = formatBlocks_.find(format); old != formatBlocks_.end()) blocks_.erase(old->second);
  b->ownedByClipboard = true;
  formatBlocks_[format] = block;
  formats_[format] = b->bytes;
  log_.push_back((format == kCfText ? std::string("clipboard CF_TEXT ") : "clipboard " + std::to_string(format) + " ") +
                 HexBytes(b->bytes));
  return true;
}

void FakeDesktop::Close() {
  if (openBy_ != Opener::Us) violations_.push_back("CloseClipboard without opening it");
  else openBy_ = Opener::None;
}

std::size_t FakeDesktop::ClipboardBlockSize(unsigned format) const {
  auto it = formatBlocks_.find(format);
  return it == formatBlocks_.end() ? 0 : blocks_.at(it->second).bytes.size();
}

// ---------------------------------------------------------------- clock

void FakeDesktop::Sleep(std::uint32_t milliseconds) {
  log_.push_back("sleep " + std::to_string(milliseconds));
  if (duringSleep_) std::exchange(duringSleep_, nullptr)();
}

}  // namespace bv::platform
