// A scheme passed on as text: "复制方案" puts the scheme selected, with the
// texts the boxes hold now, on the clipboard; "粘贴为新方案" adds the scheme
// the clipboard's text holds. Both go through the shout engine's clipboard,
// after any shout under way.
#include <vector>

#include "settings/ini_keys.h"
#include "settings/scheme_catalog.h"
#include "texts/interface_texts.h"
#include "ui/main_window.h"
#include "ui/scheme_names.h"
#include "ui/shared_scheme_text.h"

namespace bv::ui {
namespace {

namespace mb = platform::mb;
using platform::ClipboardAccess;

static_assert(settings::kMaxSchemeCount == 1000, "the message names the limit");

// Far more than eight texts a player would type; a clipboard holding a book
// is refused unread.
constexpr std::size_t kMaxSharedUnits = 256 * 1024;

}  // namespace

void MainWindow::CopySelectedScheme() {
  const int selected = schemeList_->Selected();
  if (selected < 0) return;
  SharedScheme scheme;
  scheme.name = schemeList_->Item(selected);
  for (int k = 0; k < kSlots; ++k) scheme.texts[k] = slotTexts_[k]->Text();
  shoutEngine_.CopyForPlayer(SharedSchemeText(scheme), [this](ClipboardAccess copied) {
    if (copied == ClipboardAccess::Done || unloaded_) return;
    ShowMessageBox(std::u16string(texts::kClipboardUnavailable), std::u16string(texts::kCopyScheme),
                   mb::kOk | mb::kIconExclamation);
  });
}

void MainWindow::PasteScheme() {
  shoutEngine_.ReadForPlayer(kMaxSharedUnits, [this](const platform::ClipboardText& read) {
    if (!unloaded_) AddPastedScheme(read);
  });
}

// Added last and selected, as a new scheme is, under a name of its own.
// Anything refused changes nothing, and is told once.
void MainWindow::AddPastedScheme(const platform::ClipboardText& read) {
  const std::u16string title(texts::kPasteScheme);
  if (read.access == ClipboardAccess::Busy) {
    ShowMessageBox(std::u16string(texts::kClipboardUnavailable), title, mb::kOk | mb::kIconExclamation);
    return;
  }
  std::optional<SharedScheme> scheme;
  if (read.access == ClipboardAccess::Done) scheme = ReadSharedScheme(read.text);
  if (!scheme) {
    ShowMessageBox(std::u16string(texts::kNotASharedScheme), title, mb::kOk | mb::kIconExclamation);
    return;
  }
  const int count = schemeList_->ItemCount();
  if (count >= settings::kMaxSchemeCount) {
    ShowMessageBox(std::u16string(texts::kTooManySchemes), title, mb::kOk | mb::kIconExclamation);
    return;
  }
  std::u16string all = scheme->name;
  for (const std::u16string& text : scheme->texts) all += text;
  if (std::vector<std::u16string> lacking = schemeSettings_.Unstorable(all); !lacking.empty()) {
    TellUnstorable(lacking);
    return;
  }
  if (!MayReplaceTexts()) return;
  std::vector<std::u16string> names;
  for (int i = 0; i < count; ++i) names.push_back(schemeList_->Item(i));
  const std::u16string name = FreeSchemeName(scheme->name, names);
  const std::vector<std::u16string> texts(scheme->texts.begin(), scheme->texts.end());
  if (settings::AppendScheme(schemeSettings_, count, name, texts) != platform::WriteOutcome::Written) {
    TellSchemesNotWritten(title);
    return;
  }
  schemeList_->AddItem(name);
  SelectLoadedScheme(count);
}

}  // namespace bv::ui
