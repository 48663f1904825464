#pragma once
// What the contract cases need of a backend beyond the core's own interfaces:
// another program's view of the clipboard, and a way onto the shout thread.
// One implementation drives the fake desktop, one the real Windows desktop.

#include <functional>
#include <map>
#include <memory>

#include "platform/desktop.h"

namespace bv::contract {

class Harness {
 public:
  virtual ~Harness() = default;
  virtual platform::Desktop& desktop() = 0;
  // Runs work on the shout thread and returns once it has run.
  virtual void OnShoutThread(const std::function<void()>& work) = 0;
  // Another program's use of the clipboard.
  virtual void OtherProgramOpensClipboard() = 0;
  virtual void OtherProgramClosesClipboard() = 0;
  // Replaces what the clipboard holds with these formats.
  virtual void OtherProgramPuts(const std::map<unsigned, platform::Bytes>& formats) = 0;
  virtual bool HasFormat(unsigned format) = 0;
  virtual platform::Bytes Read(unsigned format) = 0;  // the bytes as stored
  // The marks that keep data out of clipboard history, cloud sync and monitors.
  virtual bool MarkedAsTransport() = 0;
  // A format number that only the test uses.
  virtual unsigned PrivateFormat() = 0;
};

std::unique_ptr<Harness> MakeHarness();

}  // namespace bv::contract
