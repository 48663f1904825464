#include "ui/scheme_hotkeys_dialog.h"

#include "texts/interface_texts.h"
#include "ui/main_window_layout.h"

namespace bv::ui {
namespace {

using platform::Placement;

// In the designer's twips.
constexpr Twips kRowTop = 300, kRowPitch = 480;
constexpr Placement LabelPlacement(int key) { return PlacedInTwips(300, kRowTop + 30 + kRowPitch * key, 1200, 225); }
constexpr Placement kHint = PlacedInTwips(300, 1260, 4800, 690);

std::unique_ptr<platform::Label> AddLabel(platform::Window& window, const Placement& where, std::u16string_view text) {
  auto label = window.AddLabel(where, std::u16string(text), platform::Alignment::Left);
  label->SetBackColor(layout::kWindowBack);
  return label;
}

}  // namespace

platform::WindowOptions SchemeHotkeysDialog::Options() {
  platform::WindowOptions options;
  options.caption = std::u16string(texts::kSchemeKeysCaption);
  options.clientWidth = FromTwips(5400);
  options.clientHeight = FromTwips(2670);
  options.backColor = layout::kWindowBack;
  options.centred = true;
  options.toolWindow = true;
  return options;
}

Placement SchemeHotkeysDialog::KeyPlacement(int key) { return PlacedInTwips(1620, kRowTop + kRowPitch * key, 3480, 285); }

// Its close box hides it: the window and the boxes in it stay.
SchemeHotkeysDialog::SchemeHotkeysDialog(platform::Ui& ui) : window_(ui.CreateTopWindow(Options())) {
  previousLabel_ = AddLabel(*window_, LabelPlacement(0), texts::kPreviousScheme);
  nextLabel_ = AddLabel(*window_, LabelPlacement(1), texts::kNextScheme);
  hint_ = AddLabel(*window_, kHint, texts::kSchemeKeysHint);
  hint_->SetForeColor(layout::kHintText);
  closeButton_ = window_->AddButton(kClosePlacement, std::u16string(texts::kCloseButton));
  window_->on.QueryUnload = [this](bool& cancel) {
    cancel = true;
    window_->Hide();
  };
  closeButton_->on.Clicked = [this] { window_->Hide(); };
}

void SchemeHotkeysDialog::Show() {
  window_->Show();
  window_->Activate();
}

}  // namespace bv::ui
