#pragma once
// What the main window asks of the command reference window, a window of
// its own beside it.

namespace bv::ui {

class CommandReference {
 public:
  virtual ~CommandReference() = default;
  virtual void Show() = 0;
  virtual void Unload() = 0;  // nothing happens when it is not open
  virtual bool IsOpen() const = 0;
};

}  // namespace bv::ui
