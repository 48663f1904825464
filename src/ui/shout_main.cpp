// The main window: its controls, start-up, exit, close guard and unload.
#include "ui/shout_main.h"

#include "settings/ini_keys.h"
#include "shout/shout.h"
#include "ui/main_layout.h"

namespace bv::ui {
namespace {

using platform::Placement;
namespace mb = platform::mb;

// Appended to a named string: `literal + temporary` trips GCC 12's -Wrestrict at -O3.
std::u16string SlotName(int slot) {
  std::u16string name = u"S";
  name += settings::Decimal(slot);
  return name;
}

// The stored property set the window keeps for each hotkey control.
hotkey::StoredProperties SlotKeyProperties() {
  hotkey::StoredProperties set;
  set.entries["BackColor"] = platform::Color{layout::kWhite};
  set.entries["ForeColor"] = platform::Color{layout::kSlotKeyText};
  set.entries["Font"] = layout::kSlotKeyFont;
  set.entries["INIFileName"] = std::u16string(settings::kIniFileName);
  return set;
}

template <typename Control>
void Paint(Control& control, platform::Color back, platform::Color fore) {
  control.SetBackColor(back);
  control.SetForeColor(fore);
}

}  // namespace

platform::Font SlotHost::AmbientFont() const { return layout::kWindowFont; }

ShoutMain::ShoutMain(platform::Desktop& desktop)
    : desktop_(desktop),
      schemeSettings_(desktop.files(), desktop.text()),
      hotkeySettings_(desktop.files(), desktop.text()),
      hotkeyRoutines_(hotkeySettings_),
      slotHosts_{SlotHost(SlotName(1)), SlotHost(SlotName(2)), SlotHost(SlotName(3)), SlotHost(SlotName(4)),
                 SlotHost(SlotName(5)), SlotHost(SlotName(6)), SlotHost(SlotName(7)), SlotHost(SlotName(8))} {
  {
    auto oneRead = hotkeySettings_.Batch(settings::kIniFileName);  // the eight controls load their combinations
    CreateControls();
  }
  CreateTrayMenu();
  WireEvents();
}

// The controls go before the window; each hotkey control lets go of its
// hidden window while its text box still exists.
ShoutMain::~ShoutMain() {
  for (auto& key : S) key.reset();
}

// Creation order is the tab order: Text5, T8 .. T2, KSHH, S1, T1, S2 .. S8,
// FA, saves, Command1 .. Command3. Controls that take no focus come where
// they are drawn best.
void ShoutMain::CreateControls() {
  platform::WindowOptions options;
  options.caption = std::u16string(layout::kCaption);
  options.clientWidth = layout::kClientWidth;
  options.clientHeight = layout::kClientHeight;
  options.backColor = layout::kWindowBack;
  options.centred = true;
  window = desktop_.ui().CreateTopWindow(options);

  Picture2 = window->AddPictureBox(layout::kPicture2);
  Paint(*Picture2, layout::kWhite, platform::kSysWindowText);
  Text5 = window->AddTextBox(layout::kText5, {});
  Picture1 = window->AddPictureBox(layout::kPicture1);
  Paint(*Picture1, layout::kWhite, platform::kSysWindowText);

  platform::PictureBox& area = *Picture1;
  Line1 = area.AddLine(layout::kLine1, {layout::kFrameLine, layout::kFrameLineWidth});
  Line2 = area.AddLine(layout::kLine2, {layout::kFrameLine, layout::kFrameLineWidth});
  Line3 = area.AddLine(layout::kLine3, {layout::kFrameLine, layout::kFrameLineWidth});
  Line4 = area.AddLine(layout::kLine4, {layout::kFrameLine, layout::kFrameLineWidth});
  Label3 = area.AddLabel(layout::kLabel3, std::u16string(layout::kLabel3Caption), platform::Alignment::Left);
  Label4 = area.AddLabel(layout::kLabel4, std::u16string(layout::kLabel4Caption), platform::Alignment::Left);
  Label1 = area.AddLabel(layout::kLabel1, std::u16string(layout::kLabel1Caption), platform::Alignment::Left);
  Label2 = area.AddLabel(layout::kLabel2, std::u16string(layout::kLabel2Caption), platform::Alignment::Left);
  Label5 = area.AddLabel(layout::kLabel5, std::u16string(layout::kLabel5Caption), platform::Alignment::Center);
  Paint(*Label3, layout::kWhite, layout::kHintText);
  Paint(*Label4, layout::kWhite, layout::kHintText);
  Paint(*Label1, layout::kWhite, platform::kSysWindowText);
  Paint(*Label2, layout::kWhite, platform::kSysWindowText);
  Paint(*Label5, layout::kWhite, layout::kHintText);
  Label5->SetMousePointer(platform::MousePointer::Hand);

  CreateSlots();

  FA = area.AddComboBox(layout::kFA);
  Paint(*FA, layout::kSchemeListBack, layout::kWhite);
  saves = area.AddButton(layout::kSaves, std::u16string(layout::kSaveAs));

  Command1 = window->AddButton(layout::kCommand1, std::u16string(layout::kCommand1Caption));
  Command2 = window->AddButton(layout::kCommand2, std::u16string(layout::kCommand2Caption));
  Command3 = window->AddButton(layout::kCommand3, std::u16string(layout::kCommand3Caption));
}

void ShoutMain::CreateSlots() {
  platform::PictureBox& area = *Picture1;
  for (int k = kSlots; k >= 2; --k) T[k - 1] = area.AddTextBox(layout::SlotText(k), {});

  KSHH = area.AddCheckBox(layout::kKSHH, std::u16string(layout::kSwitchOff));
  Paint(*KSHH, layout::kWhite, layout::kRed);
  KSHH->SetFont(layout::kSwitchFont);
  KSHH->SetMousePointer(platform::MousePointer::Hand);
  KSHH->SetToolTipText(std::u16string(layout::kSwitchTip));

  const hotkey::StoredProperties keyProperties = SlotKeyProperties();
  for (int k = 1; k <= kSlots; ++k) {
    S[k - 1] = std::make_unique<hotkey::RKHotKey>(desktop_, hotkeyRoutines_, slotHosts_[k - 1], area,
                                                  layout::SlotKey(k));
    S[k - 1]->ReadProperties(keyProperties);
    if (k == 1) T[0] = area.AddTextBox(layout::SlotText(1), {});
  }
}

void ShoutMain::CreateTrayMenu() {
  rmenu = window->CreatePopupMenu();
  showform = &rmenu->AddItem(std::u16string(layout::kShowFormCaption));
  fexit = &rmenu->AddItem(std::u16string(layout::kExitCaption));
}

void ShoutMain::WireEvents() {
  window->on.QueryUnload = [this](bool& cancel) { Form_QueryUnload(cancel); };
  window->on.Unload = [this] { Form_Unload(); };
  Command1->on.Click = [this] { Exit(); };
  fexit->Click = [this] { Exit(); };
  Command3->on.Click = [this] { commandReference_->Show(); };
  for (int k = 1; k <= kSlots; ++k) {
    S[k - 1]->on.HotKeyPressed = [this, k] { HotKeyPressed(k); };
    T[k - 1]->on.Change = [this] { SlotText_Change(); };
  }
  FA->on.Click = [this] { FA_Click(); };
  saves->on.Click = [this] { saves_Click(); };
  KSHH->on.Click = [this] { KSHH_Click(); };
}

// --- start-up ----------------------------------------------------------------

void ShoutMain::Load() {
  steps_.Run("add the tray icon", [&] {
    if (!tray_->Add(std::u16string(layout::kTrayTip))) throw StepFailed("the system did not take the icon");
  });
  LayFrameLines();
  steps_.Run("fill the scheme list", [&] { FillSchemeList(); });
  steps_.Run("mark the texts saved", [&] { saved_ = 1; });
  steps_.Run("navigate the banner", [&] {
    if (!banner_->NavigateToProductPage()) throw StepFailed("the banner did not navigate");
  });
}

// Along Picture1's edges as they are now, one coordinate at a time.
void ShoutMain::LayFrameLines() {
  using Ends = platform::Line::Ends;
  const platform::Twips w = Picture1->ScaleWidth(), h = Picture1->ScaleHeight();
  const platform::Twips inset = layout::kFrameInset;
  auto set = [&](platform::Line& line, platform::Twips Ends::*coordinate, platform::Twips value) {
    steps_.Run("lay a frame line", [&] {
      Ends ends = line.ends();
      ends.*coordinate = value;
      line.SetEnds(ends);
    });
  };
  set(*Line1, &Ends::x1, inset);
  set(*Line1, &Ends::x2, inset);
  set(*Line1, &Ends::y2, h);
  set(*Line2, &Ends::x1, 0);
  set(*Line2, &Ends::y1, inset);
  set(*Line2, &Ends::y2, inset);
  set(*Line2, &Ends::x2, w);
  set(*Line3, &Ends::y1, h - inset);
  set(*Line3, &Ends::y2, h - inset);
  set(*Line3, &Ends::x2, w);
  set(*Line4, &Ends::x1, w - inset);
  set(*Line4, &Ends::x2, w - inset);
  set(*Line4, &Ends::y2, h);
}

void ShoutMain::Show() {
  window->Show();
  Text5->SetFocus();
}

// --- exit and shutdown -------------------------------------------------------

void ShoutMain::Exit() {
  commandReference_->Unload();
  window->Close();
}

// Going on discards the texts that were not saved; the guard offers no save.
void ShoutMain::Form_QueryUnload(bool& cancel) {
  if (saved_ != 0) return;
  platform::MessageBoxAnswer answer = desktop_.messageBoxes().Show(
      window->id(), std::u16string(layout::kCloseQuestion), std::u16string(layout::kCloseTitle),
      mb::kYesNo | mb::kIconQuestion | mb::kDefButton2);
  if (answer == platform::MessageBoxAnswer::No) cancel = true;
}

// The texts and the switch are not stored: only each slot's combination.
// The hotkey controls end with the window, not with the program: a command
// reference window left open keeps the program running, and a hotkey still
// registered then would go on typing texts from a window that is gone.
void ShoutMain::Form_Unload() {
  tray_->Remove();
  {
    auto oneWrite = hotkeySettings_.Batch();  // the eight combinations reach the disk together
    for (auto& key : S) key->SaveSettings();
  }
  for (auto& key : S) key.reset();
  platform::Raise(Unloaded);
}

// --- the slots' hotkeys ------------------------------------------------------

// Whatever the box holds now, saved or not.
void ShoutMain::HotKeyPressed(int slot) {
  std::u16string text;
  steps_.Run("read the slot's text", [&] { text = T[slot - 1]->Text(); });
  steps_.Run("shout", [&] { shout::DispatchShout(desktop_, text); });
}

}  // namespace bv::ui
