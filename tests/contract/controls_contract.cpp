// How controls raise their events, checked on both desktops: the window
// classes rely on these rules for their nested handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/ui_harness.h"

namespace bv::contract {
namespace {

using platform::Placement;

class ControlsContract : public ::testing::Test {
 protected:
  std::unique_ptr<UiHarness> h = MakeUiHarness();
  std::unique_ptr<platform::Window> form =
      h->desktop().ui().CreateTopWindow(platform::WindowOptions{u"contract", 400, 267});
  std::unique_ptr<platform::Panel> panel = form->AddPanel(Placement{10, 10, 333, 200});
  std::vector<std::string> events;

  void SetUp() override { form->Show(); }
};

TEST_F(ControlsContract, SettingTextRaisesTextChangedInsideTheStatementEvenWhenTheSame) {
  auto box = panel->AddTextBox(Placement{7, 7, 133, 20}, {});
  box->on.TextChanged = [&] { events.push_back("change " + std::to_string(box->Text().size())); };
  box->SetText(u"喊话");
  events.push_back("after");
  box->SetText(u"喊话");
  EXPECT_EQ(events, (std::vector<std::string>{"change 2", "after", "change 2"}));
  EXPECT_EQ(box->Text(), u"喊话");
}

TEST_F(ControlsContract, SelectionStartFollowsTheProgram) {
  auto box = panel->AddTextBox(Placement{7, 7, 133, 20}, {platform::Alignment::Center, true});
  box->SetText(u"Ctrl + F1");
  box->SetSelStart(9);
  EXPECT_EQ(box->SelStart(), 9);
  box->SetSelStart(3);
  EXPECT_EQ(box->SelStart(), 3);
}

TEST_F(ControlsContract, CheckBoxSetByProgramRaisesToggledOnlyWhenItChanges) {
  auto check = panel->AddCheckBox(Placement{7, 40, 133, 20}, u"开启游戏中喊话");
  check->on.Toggled = [&](bool checked) {
    events.push_back(std::string("toggled ") + (checked ? "on" : "off") + (check->Checked() == checked ? "" : " stale"));
  };
  check->SetChecked(true);
  check->SetChecked(true);
  check->SetChecked(false);
  EXPECT_EQ(events, (std::vector<std::string>{"toggled on", "toggled off"}));
}

TEST_F(ControlsContract, CheckBoxSetQuietlyRaisesNothing) {
  auto check = panel->AddCheckBox(Placement{7, 40, 133, 20}, u"x");
  check->on.Toggled = [&](bool) { events.push_back("toggled"); };
  check->SetCheckedQuietly(true);
  EXPECT_TRUE(check->Checked());
  check->SetCheckedQuietly(false);
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(events, std::vector<std::string>{});
}

TEST_F(ControlsContract, ToggledHandlerThatUnticksTheBoxRunsNested) {
  auto check = panel->AddCheckBox(Placement{7, 40, 133, 20}, u"x");
  auto state = [&] { return std::string(check->Checked() ? "on" : "off"); };
  check->on.Toggled = [&](bool checked) {
    events.push_back("enter " + state());
    if (checked) check->SetChecked(false);
    events.push_back("leave " + state());
  };
  h->Click(*check);
  EXPECT_EQ(events, (std::vector<std::string>{"enter on", "enter off", "leave off", "leave off"}));
  EXPECT_FALSE(check->Checked());
}

TEST_F(ControlsContract, UserClickTogglesTheCheckBoxThenRaisesToggled) {
  auto check = panel->AddCheckBox(Placement{7, 40, 133, 20}, u"x");
  check->on.Toggled = [&](bool checked) {
    events.push_back(std::string("toggled ") + (checked ? "on" : "off") + (check->Checked() == checked ? "" : " stale"));
  };
  h->Click(*check);
  h->Click(*check);
  EXPECT_EQ(events, (std::vector<std::string>{"toggled on", "toggled off"}));
}

TEST_F(ControlsContract, ComboSelectionRaisesSelectionChangedWhenItChangesAndClearRaisesNothing) {
  auto combo = panel->AddComboBox(Placement{7, 67, 133, 20});
  for (const char16_t* item : {u"方案一", u"方案二", u"方案三"}) combo->AddItem(item);
  combo->on.SelectionChanged = [&] { events.push_back("selected " + std::to_string(combo->Selected())); };
  EXPECT_EQ(combo->Selected(), -1);
  combo->Select(0);
  combo->Select(0);
  h->Choose(*combo, 2);
  EXPECT_EQ(combo->Text(), u"方案三");
  EXPECT_EQ(combo->Item(1), u"方案二");
  combo->Clear();
  EXPECT_EQ(events, (std::vector<std::string>{"selected 0", "selected 2"}));
  EXPECT_EQ(combo->Selected(), -1);
  EXPECT_EQ(combo->ItemCount(), 0);
}

TEST_F(ControlsContract, KeyEventsCarryTheModifiersHeldAtThatMoment) {
  auto box = panel->AddTextBox(Placement{7, 7, 133, 20}, {});
  box->on.KeyDown = [&](std::int16_t& k, std::int16_t& s) { events.push_back("down " + std::to_string(k) + "/" + std::to_string(s)); };
  box->on.KeyUp = [&](std::int16_t& k, std::int16_t& s) { events.push_back("up " + std::to_string(k) + "/" + std::to_string(s)); };
  h->KeyDown(*box, 0x11);
  h->KeyDown(*box, 0x70);
  h->KeyUp(*box, 0x70);
  h->KeyUp(*box, 0x11);
  EXPECT_EQ(events, (std::vector<std::string>{"down 17/2", "down 112/2", "up 112/2", "up 17/0"}));
}

TEST_F(ControlsContract, TextBoxThatTakesNoCharactersKeepsTypingOutButHearsKeys) {
  platform::TextBoxOptions options;
  options.takesCharacters = false;
  auto box = panel->AddTextBox(Placement{7, 7, 133, 20}, options);
  box->on.TextChanged = [&] { events.push_back("change"); };
  box->on.KeyDown = [&](std::int16_t& k, std::int16_t&) { events.push_back("down " + std::to_string(k)); };
  h->KeyDown(*box, 0x41);
  h->Type(*box, u'a');
  h->KeyUp(*box, 0x41);
  EXPECT_EQ(box->Text(), u"");
  EXPECT_EQ(events, std::vector<std::string>{"down 65"});
}

TEST_F(ControlsContract, TypedCharactersLandInAnOrdinaryTextBox) {
  auto box = panel->AddTextBox(Placement{7, 7, 133, 20}, {});
  box->on.TextChanged = [&] { events.push_back("change " + std::to_string(box->Text().size())); };
  h->Type(*box, u'a');
  h->Type(*box, u'c');
  EXPECT_EQ(box->Text(), u"ac");
  EXPECT_EQ(events, (std::vector<std::string>{"change 1", "change 2"}));
}

TEST_F(ControlsContract, LockedTextBoxTakesNoTypedCharacter) {
  auto box = panel->AddTextBox(Placement{7, 7, 133, 20}, {platform::Alignment::Center, true});
  box->SetText(u"无");
  h->Type(*box, u'a');
  EXPECT_EQ(box->Text(), u"无");
  EXPECT_TRUE(box->Locked());
}

TEST_F(ControlsContract, DisabledControlHearsNothingFromTheUser) {
  auto button = panel->AddButton(Placement{7, 100, 100, 25}, u"保存为->");
  button->on.Clicked = [&] { events.push_back("click"); };
  button->SetEnabled(false);
  h->Click(*button);
  EXPECT_FALSE(button->Enabled());
  button->SetEnabled(true);
  h->Click(*button);
  EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST_F(ControlsContract, CloseAsksFirstAndUnloadsOnlyWhenNotCancelled) {
  bool cancel = true;
  form->on.QueryUnload = [&](bool& c) {
    events.push_back("query");
    c = cancel;
  };
  form->on.Unload = [&] { events.push_back("unload"); };
  EXPECT_FALSE(form->Close());
  EXPECT_TRUE(form->Visible());
  cancel = false;
  EXPECT_TRUE(form->Close());
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(events, (std::vector<std::string>{"query", "query", "unload"}));
}

// In pixels at 96 DPI, fractions included, whatever the screen's DPI.
TEST_F(ControlsContract, PlacementIsKeptAsGiven) {
  auto line = panel->AddLine(platform::Line::Ends{0, 8 / 15.0, 443, 8 / 15.0}, platform::LineOptions{0x00F9DD9D, 2});
  line->SetEnds(platform::Line::Ends{8 / 15.0, 0, 8 / 15.0, 389});
  EXPECT_EQ(line->ends().x1, 8 / 15.0);
  EXPECT_EQ(line->ends().y2, 389);
  auto box = panel->AddTextBox(Placement{12, 110, 69, 19}, {});
  box->Move(Placement{12, 160 / 15.0, 69, 19});
  EXPECT_EQ(box->placement(), (Placement{12, 160 / 15.0, 69, 19}));
  EXPECT_EQ(panel->InnerWidth(), 333);
  EXPECT_EQ(form->InnerHeight(), 267);
}

}  // namespace
}  // namespace bv::contract
