// The scheme list, the eight slot texts and the save button.
#include "settings/ini_keys.h"
#include "ui/main_window_layout.h"
#include "ui/main_window.h"

namespace bv::ui {
namespace {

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

// Loading a scheme counts as a change: each box's change handling runs.
void MainWindow::LoadSelectedScheme() {
  auto oneWrite = schemeSettings_.Batch();
  int scheme = 0;
  steps_.Run("read the selection", [&] { scheme = schemeList->ListIndex() + 1; });
  for (int k = 1; k <= kSlots; ++k) {
    steps_.Run("load a slot text", [&] {
      slotTexts[k - 1]->SetText(schemeSettings_.GetIniString(settings::SchemeSection(scheme), settings::SlotTextKey(k), u""));
    });
  }
}

void MainWindow::MarkTextsUnsaved() {
  saveButton->SetText(std::u16string(layout::kSaveAs));
  saved_ = false;
}

// Into the scheme selected now, all eight texts in one write: a save that
// fails or is cut short leaves the scheme as it was. Only when the texts
// reached the file do the button and the close guard count them as saved.
void MainWindow::SaveTexts() {
  auto oneWrite = schemeSettings_.Batch();
  bool allWritten = true;
  for (int k = 1; k <= kSlots; ++k) {
    allWritten &= steps_.Run("save a slot text", [&] {
      const int scheme = schemeList->ListIndex() + 1;
      if (schemeSettings_.SetIniString(settings::SchemeSection(scheme), settings::SlotTextKey(k), slotTexts[k - 1]->Text()) !=
          platform::WriteOutcome::Written) {
        throw StepFailed("the text was refused");
      }
    });
  }
  allWritten &= steps_.Run("write the texts", [&] {
    if (oneWrite.Commit() != platform::WriteOutcome::Written) throw StepFailed("the texts did not reach the file");
  });
  if (!allWritten) {
    steps_.Run("report the failed save", [&] { saveButton->SetText(std::u16string(layout::kSaveFailed)); });
    return;
  }
  steps_.Run("report the save", [&] { saveButton->SetText(std::u16string(layout::kSaveDone)); });
  steps_.Run("mark the texts saved", [&] { saved_ = true; });
}

}  // namespace bv::ui
