// The scheme list, the eight slot texts and the save button.
#include <array>
#include <string>
#include <vector>

#include "settings/ini_keys.h"
#include "ui/main_window_layout.h"
#include "ui/main_window.h"

namespace bv::ui {
namespace {

namespace mb = platform::mb;

// A list box refuses a position it does not hold; the system would select nothing.
void SelectEntry(platform::ComboBox& list, int position) {
  if (position < 0 || position >= list.ListCount()) throw StepFailed("the list has no such entry");
  list.SetListIndex(position);
}

}  // namespace

// Names that are missing in the file are written back with their defaults,
// all in one write when the fill (and the first scheme's load) ends.
void MainWindow::FillSchemeList() {
  using settings::kSchemesSection;
  auto oneWrite = schemeSettings_.Batch();
  steps_.Run("clear the list", [&] { schemeList->Clear(); });
  int count = 0;
  steps_.Run("read the count", [&] {
    count = settings::SchemeCount(
        schemeSettings_.GetIniString(kSchemesSection, settings::kSchemeCountKey, settings::kDefaultSchemeCount));
  });
  for (int i = 1; i <= count; ++i) {
    steps_.Run("add a scheme name", [&] {
      schemeList->AddItem(schemeSettings_.GetIniString(kSchemesSection, settings::SchemeNameKey(i), settings::DefaultSchemeName(i)));
    });
  }
  // Runs the selection handling, which loads the first scheme's texts.
  steps_.Run("select the first scheme", [&] { SelectEntry(*schemeList, 0); });
}

// Picking another scheme with unsaved edits asks first; No puts the
// selection back (which raises this again, and finds nothing to do).
void MainWindow::SchemeSelected() {
  if (schemeList->ListIndex() == loadedScheme_) return;
  if (!MayReplaceTexts()) {
    steps_.Run("keep the scheme selected", [&] { SelectEntry(*schemeList, loadedScheme_); });
    return;
  }
  LoadSelectedScheme();
}

bool MainWindow::MayReplaceTexts() {
  return saved_ || ShowMessageBox(std::u16string(layout::kSwitchSchemeQuestion), std::u16string(layout::kCloseTitle),
                                  mb::kYesNo | mb::kIconQuestion | mb::kDefButton2) != platform::MessageBoxAnswer::No;
}

// The boxes then hold the scheme as stored: loading is no edit, although
// each box's change handling runs.
void MainWindow::LoadSelectedScheme() {
  auto oneWrite = schemeSettings_.Batch();
  int scheme = 0;
  steps_.Run("read the selection", [&] { scheme = schemeList->ListIndex() + 1; });
  loadedScheme_ = scheme - 1;
  for (int k = 1; k <= kSlots; ++k) {
    steps_.Run("load a slot text", [&] {
      slotTexts[k - 1]->SetText(schemeSettings_.GetIniString(settings::SchemeSection(scheme), settings::SlotTextKey(k), u""));
    });
  }
  saved_ = true;
}

void MainWindow::MarkTextsUnsaved() {
  saveButton->SetText(std::u16string(layout::kSaveAs));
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
    const int scheme = schemeList->ListIndex() + 1;
    std::array<std::u16string, kSlots> texts;
    std::u16string all;
    for (int k = 1; k <= kSlots; ++k) {
      steps_.Run("read a slot text", [&] { texts[k - 1] = slotTexts[k - 1]->Text(); });
      all += texts[k - 1];
    }
    if (scheme < 1) return ReportFailedSave();
    lacking = schemeSettings_.Unstorable(all);
    if (lacking.empty()) {
      bool allWritten = true;
      for (int k = 1; k <= kSlots; ++k) {
        allWritten &= steps_.Run("save a slot text", [&] {
          if (schemeSettings_.SetIniString(settings::SchemeSection(scheme), settings::SlotTextKey(k), texts[k - 1]) !=
              platform::WriteOutcome::Written) {
            throw StepFailed("the text was refused");
          }
        });
      }
      allWritten &= steps_.Run("write the texts", [&] {
        if (oneWrite.Commit() != platform::WriteOutcome::Written) throw StepFailed("the texts did not reach the file");
      });
      if (!allWritten) return ReportFailedSave();
      steps_.Run("report the save", [&] { saveButton->SetText(std::u16string(layout::kSaveDone)); });
      steps_.Run("mark the texts saved", [&] { saved_ = true; });
      return;
    }
  }
  ReportFailedSave();
  std::u16string list;
  for (const std::u16string& character : lacking) list += (list.empty() ? u"" : u" ") + character;
  ShowMessageBox(std::u16string(layout::kUnstorablePrefix) + list, std::u16string(layout::kErrorTitle),
                 mb::kOk | mb::kIconError);
}

void MainWindow::ReportFailedSave() {
  steps_.Run("report the failed save", [&] { saveButton->SetText(std::u16string(layout::kSaveFailed)); });
}

}  // namespace bv::ui
