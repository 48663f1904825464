// The scheme list's context menu: a new scheme, a new name, a scheme deleted,
// a scheme copied as text and one pasted from text (scheme_sharing.cpp).
#include "settings/ini_keys.h"
#include "settings/scheme_catalog.h"
#include "texts/interface_texts.h"
#include "ui/main_window.h"
#include "ui/main_window_layout.h"
#include "ui/scheme_names.h"

namespace bv::ui {
namespace {

namespace mb = platform::mb;
using platform::WriteOutcome;

using texts::kDeleteScheme;
using texts::kNewScheme;
using texts::kRenameScheme;

}  // namespace

void MainWindow::CreateSchemeMenu() {
  schemeMenu_ = window_->CreatePopupMenu();
  newSchemeItem_ = &schemeMenu_->AddItem(std::u16string(kNewScheme));
  renameSchemeItem_ = &schemeMenu_->AddItem(std::u16string(kRenameScheme));
  deleteSchemeItem_ = &schemeMenu_->AddItem(std::u16string(kDeleteScheme));
  copySchemeItem_ = &schemeMenu_->AddItem(std::u16string(texts::kCopyScheme));
  pasteSchemeItem_ = &schemeMenu_->AddItem(std::u16string(texts::kPasteScheme));
  newSchemeItem_->Chosen = [this] { NewScheme(); };
  renameSchemeItem_->Chosen = [this] { RenameSelectedScheme(); };
  deleteSchemeItem_->Chosen = [this] { DeleteSelectedScheme(); };
  copySchemeItem_->Chosen = [this] { CopySelectedScheme(); };
  pasteSchemeItem_->Chosen = [this] { PasteScheme(); };
}

// The last scheme stays: the window always has one to save into.
void MainWindow::ShowSchemeMenu() {
  const int count = schemeList_->ItemCount(), selected = schemeList_->Selected();
  newSchemeItem_->SetEnabled(count < settings::kMaxSchemeCount);
  renameSchemeItem_->SetEnabled(selected >= 0);
  deleteSchemeItem_->SetEnabled(selected >= 0 && count > 1);
  copySchemeItem_->SetEnabled(selected >= 0);
  pasteSchemeItem_->SetEnabled(count < settings::kMaxSchemeCount);
  window_->PopupMenu(*schemeMenu_);
}

void MainWindow::NewScheme() {
  const int count = schemeList_->ItemCount();
  if (!MayReplaceTexts()) return;
  std::optional<std::u16string> name = AskSchemeName(kNewScheme, settings::DefaultSchemeName(count + 1), -1);
  if (!name) return;
  if (settings::AppendScheme(schemeSettings_, count, *name) != WriteOutcome::Written) {
    TellSchemesNotWritten(kNewScheme);
    return;
  }
  schemeList_->AddItem(*name);
  SelectLoadedScheme(count);
}

void MainWindow::RenameSelectedScheme() {
  const int selected = schemeList_->Selected();
  if (selected < 0) return;
  std::optional<std::u16string> name = AskSchemeName(kRenameScheme, schemeList_->Item(selected), selected);
  if (!name) return;
  if (settings::RenameScheme(schemeSettings_, selected + 1, *name) != WriteOutcome::Written) {
    TellSchemesNotWritten(kRenameScheme);
    return;
  }
  schemeList_->SetItem(selected, *name);
  SchemesChanged();
}

// The scheme after the deleted one takes its place in the list, or the one
// before when the last went.
void MainWindow::DeleteSelectedScheme() {
  const int count = schemeList_->ItemCount(), selected = schemeList_->Selected();
  if (selected < 0 || count <= 1) return;
  platform::MessageBoxAnswer answer = ShowMessageBox(texts::DeleteSchemeQuestion(schemeList_->Item(selected)),
                                                     std::u16string(kDeleteScheme),
                                                     mb::kYesNo | mb::kIconQuestion | mb::kDefButton2);
  if (answer != platform::MessageBoxAnswer::Yes) return;
  if (!MayReplaceTexts()) return;
  if (settings::DeleteScheme(schemeSettings_, selected + 1, count) != WriteOutcome::Written) {
    TellSchemesNotWritten(kDeleteScheme);
    return;
  }
  schemeList_->RemoveItem(selected);
  SelectLoadedScheme(std::min(selected, count - 2));
}

// Asks again, with what the player typed, until the name is acceptable or
// the player cancels. `own` is the position of the scheme being renamed.
std::optional<std::u16string> MainWindow::AskSchemeName(std::u16string_view title, std::u16string proposed, int own) {
  std::vector<std::u16string> others;
  for (int i = 0; i < schemeList_->ItemCount(); ++i) {
    if (i != own) others.push_back(schemeList_->Item(i));
  }
  for (;;) {
    platform::NameDialogResult typed = AskName(std::u16string(title), proposed);
    if (typed.answer != platform::NameDialogAnswer::Ok) return std::nullopt;
    std::u16string name = TrimSchemeName(typed.name);
    SchemeNameProblem problem = CheckSchemeName(name, others);
    if (problem == SchemeNameProblem::None) return name;
    ShowMessageBox(SchemeNameProblemText(problem, name), std::u16string(title), mb::kOk | mb::kIconExclamation);
    proposed = typed.name;
  }
}

void MainWindow::TellSchemesNotWritten(std::u16string_view title) {
  ShowMessageBox(std::u16string(texts::kSchemesNotWritten), std::u16string(title), mb::kOk | mb::kIconError);
}

// Like a message box, the dialog holds off every close while it is open.
platform::NameDialogResult MainWindow::AskName(const std::u16string& title, const std::u16string& proposed) {
  ++openBoxes_;
  platform::NameDialogResult typed = desktop_.nameDialogs().Ask(window_->id(), title, proposed);
  --openBoxes_;
  return typed;
}

// The player has let the texts go already, or none are loaded yet. The
// selection's own handling, raised by the list, finds this scheme loaded;
// the load is explicit, also when the list moved under the position loaded
// last.
void MainWindow::SelectLoadedScheme(int position) {
  loadedScheme_ = position;
  schemeList_->Select(position);
  LoadScheme(position);
}

}  // namespace bv::ui
