#pragma once
// What the main window asks of the tray icon, the web banner and the
// command-reference window. The main window starts with the stand-ins below,
// which do nothing; the program attaches the real ones before the load.

#include <string>

namespace bv::ui {

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Shows the icon from now until Remove. An icon the system refuses is
  // the tray's own to show later: the caller goes on either way.
  virtual void Add(const std::u16string& tip) = 0;
  virtual void Remove() = 0;
  // A notice in a balloon from the icon.
  virtual void ShowNotice(const std::u16string& title, const std::u16string& text) = 0;
  // What the player asked for is done: told as a notice is, with a sound of
  // its own.
  virtual void ShowConfirmation(const std::u16string&, const std::u16string&) {}
  // The icon's tip from now on; an icon that shows no tip ignores it.
  virtual void SetTip(const std::u16string&) {}
};

class WebBanner {
 public:
  virtual ~WebBanner() = default;
  // Points the banner at the product page; false when it cannot.
  virtual bool NavigateToProductPage() = 0;
};

class CommandReference {
 public:
  virtual ~CommandReference() = default;
  virtual void Show() = 0;
  virtual void Unload() = 0;  // nothing happens when it is not open
  virtual bool IsOpen() const = 0;
};

// Stand-ins until the real ones are attached.
class NoTrayIcon final : public TrayIcon {
 public:
  void Add(const std::u16string&) override {}
  void Remove() override {}
  void ShowNotice(const std::u16string&, const std::u16string&) override {}
};

class NoWebBanner final : public WebBanner {
 public:
  bool NavigateToProductPage() override { return true; }
};

class NoCommandReference final : public CommandReference {
 public:
  void Show() override {}
  void Unload() override {}
  bool IsOpen() const override { return false; }
};

}  // namespace bv::ui
