// The scheme list, the eight slot texts and the save button.
#include <array>
#include <string>
#include <vector>

#include "settings/ini_keys.h"
#include "texts/interface_texts.h"
#include "ui/main_window_layout.h"
#include "ui/main_window.h"

namespace bv::ui {
namespace {

namespace mb = platform::mb;

// A list refuses a position it does not hold: the system would select
// nothing, and no selection handling would run.
bool SelectEntry(platform::ComboBox& list, int position) {
  if (position < 0 || position >= list.ItemCount()) return false;
  list.Select(position);
  return true;
}

}  // namespace

// Names that are missing in the file are written back with their defaults,
// all in one write when the fill and the first scheme's load end. An empty
// list selects nothing and loads no texts.
void MainWindow::FillSchemeList() {
  using settings::kSchemesSection;
  auto oneWrite = schemeSettings_.Batch();
  schemeList_->Clear();
  const int count = settings::SchemeCount(
      schemeSettings_.GetIniString(kSchemesSection, settings::kSchemeCountKey, settings::kDefaultSchemeCount));
  for (int i = 1; i <= count; ++i) {
    schemeList_->AddItem(schemeSettings_.GetIniString(kSchemesSection, settings::SchemeNameKey(i), settings::DefaultSchemeName(i)));
  }
  if (schemeList_->ItemCount() > 0) SelectLoadedScheme(0);
  SchemesChanged();
}

// Picking another scheme with unsaved edits asks first; No puts the
// selection back, which raises this again and finds that scheme loaded.
void MainWindow::SchemeSelected() {
  const int selected = schemeList_->Selected();
  if (selected == loadedScheme_) return;
  if (!MayReplaceTexts()) {
    SelectEntry(*schemeList_, loadedScheme_);
    return;
  }
  LoadScheme(selected);
}

bool MainWindow::MayReplaceTexts() {
  return saved_ || ShowMessageBox(std::u16string(texts::kSwitchSchemeQuestion), std::u16string(texts::kCloseTitle),
                                  mb::kYesNo | mb::kIconQuestion | mb::kDefButton2) != platform::MessageBoxAnswer::No;
}

// Loading is no edit: the boxes then hold the scheme as stored, although
// each box raises its change as it is filled.
void MainWindow::LoadScheme(int position) {
  auto oneWrite = schemeSettings_.Batch();
  loadedScheme_ = position;
  const std::u16string section = settings::SchemeSection(position + 1);
  for (int k = 1; k <= kSlots; ++k) {
    slotTexts_[k - 1]->SetText(schemeSettings_.GetIniString(section, settings::SlotTextKey(k), u""));
  }
  saved_ = true;
  SchemesChanged();
}

void MainWindow::MarkTextsUnsaved() {
  saveButton_->SetText(std::u16string(texts::kSaveAs));
  saved_ = false;
}

// Into the scheme selected now, all eight texts in one write: a save that
// fails or is cut short leaves the scheme as it was. Only when the texts
// reached the file do the button and the close guard count them as saved.
// Nothing is written without a scheme (no list entry: its section would be
// "HH0", which nothing reads) or when the file cannot hold a character
// typed; the texts stay in the boxes to be changed.
void MainWindow::SaveTexts() {
  std::vector<std::u16string> lacking;
  {
    auto oneWrite = schemeSettings_.Batch();
    const int scheme = schemeList_->Selected() + 1;
    std::array<std::u16string, kSlots> texts;
    std::u16string all;
    for (int k = 1; k <= kSlots; ++k) {
      texts[k - 1] = slotTexts_[k - 1]->Text();
      all += texts[k - 1];
    }
    if (scheme < 1) return ReportFailedSave();
    lacking = schemeSettings_.Unstorable(all);
    if (lacking.empty()) {
      bool allWritten = true;
      for (int k = 1; k <= kSlots; ++k) {
        allWritten &= schemeSettings_.SetIniString(settings::SchemeSection(scheme), settings::SlotTextKey(k),
                                                   texts[k - 1]) == platform::WriteOutcome::Written;
      }
      allWritten &= oneWrite.Commit() == platform::WriteOutcome::Written;
      if (!allWritten) return ReportFailedSave();
      saveButton_->SetText(std::u16string(texts::kSaveDone));
      saved_ = true;
      return;
    }
  }
  ReportFailedSave();
  TellUnstorable(lacking);
}

void MainWindow::TellUnstorable(const std::vector<std::u16string>& lacking) {
  std::u16string list;
  for (const std::u16string& character : lacking) list += (list.empty() ? u"" : u" ") + character;
  ShowMessageBox(std::u16string(texts::kUnstorablePrefix) + list, std::u16string(texts::kErrorTitle),
                 mb::kOk | mb::kIconError);
}

void MainWindow::ReportFailedSave() { saveButton_->SetText(std::u16string(texts::kSaveFailed)); }

}  // namespace bv::ui
