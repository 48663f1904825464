// Prints, as JSON, what the scripts that check the program (tests/e2e) read
// of it: the version, the pause between chat lines and every text of the
// catalogue by its name. Built from the headers that hold them, so each is
// still written once; the build runs it and keeps the answer (CMakeLists.txt
// beside this file).
//
//   print_facts FILE

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/portable/utf16.h"
#include "shout/shout_engine.h"
#include "texts/interface_texts.h"
#include "version.h"

namespace {

using namespace bv;

struct Text {
  const char* name;
  std::u16string text;
};

// A text built from a scheme's name holds "{}" where the name goes.
#define BV_TEXT(name) Text{#name, std::u16string(texts::name)}
#define BV_TEXT_OF_A_NAME(name) Text{#name, texts::name(u"{}")}

// The catalogue in its own order.
const Text kTexts[] = {
    BV_TEXT(kCaption), BV_TEXT(kExitButtonCaption), BV_TEXT(kToTrayButtonCaption), BV_TEXT(kCommandsButtonCaption),
    BV_TEXT(kSwitchOff), BV_TEXT(kSwitchOn), BV_TEXT(kSwitchTip), BV_TEXT(kSaveAs), BV_TEXT(kSaveDone),
    BV_TEXT(kSaveFailed), BV_TEXT(kHotkeyColumnCaption), BV_TEXT(kTextColumnCaption), BV_TEXT(kMultiLineHintText),
    BV_TEXT(kAllPlayersHintText), BV_TEXT(kCommunityLinkCaption), BV_TEXT(kShowHideCaption),
    BV_TEXT(kExitItemCaption), BV_TEXT(kNameAndVersion), BV_TEXT(kGameOnlyCaption), BV_TEXT(kTipEverywhere),
    BV_TEXT(kTipGameOnly), BV_TEXT(kScopeNotStored), BV_TEXT(kHotkeyNotStored), BV_TEXT(kTakenTitle),
    BV_TEXT(kTakenText), BV_TEXT(kSchemeKeyTakenTitle), BV_TEXT(kSchemeKeyTakenText), BV_TEXT(kCannotFollowTitle), BV_TEXT(kCannotFollowText), BV_TEXT(kCloseQuestion),
    BV_TEXT(kCloseTitle), BV_TEXT(kSwitchSchemeQuestion), BV_TEXT(kUnsavedTextsReason), BV_TEXT(kUnstorablePrefix),
    BV_TEXT(kErrorTitle), BV_TEXT(kFileTooLarge),

    BV_TEXT(kNewScheme), BV_TEXT(kRenameScheme), BV_TEXT(kDeleteScheme), BV_TEXT(kSchemesNotWritten),
    BV_TEXT_OF_A_NAME(DeleteSchemeQuestion), BV_TEXT(kDefaultSchemeNameLead), BV_TEXT(kSchemeNameEmpty),
    BV_TEXT(kSchemeNameTooLong), BV_TEXT(kSchemeNameLineBreak), BV_TEXT_OF_A_NAME(SchemeNameTaken),

    BV_TEXT(kSwitchSchemeMenu), BV_TEXT(kMoreSchemes), BV_TEXT(kSchemeKeysItem), BV_TEXT(kSchemeKeysCaption),
    BV_TEXT(kPreviousScheme), BV_TEXT(kNextScheme), BV_TEXT(kSchemeKeysHint), BV_TEXT(kCloseButton),
    BV_TEXT(kSchemeOnTitle), BV_TEXT(kSchemeNotSwitchedTitle), BV_TEXT(kUnsavedNotSwitched),
    BV_TEXT(kQuestionOpenNotSwitched), BV_TEXT(kTipSchemeLead),

    BV_TEXT(kCopyScheme), BV_TEXT(kPasteScheme), BV_TEXT(kSharedSchemeHeader), BV_TEXT(kSharedTextOpen),
    BV_TEXT(kSharedTextClose), BV_TEXT(kSchemeCopied), BV_TEXT(kClipboardUnavailable), BV_TEXT(kNotASharedScheme),
    BV_TEXT(kTooManySchemes),

    BV_TEXT(kHotkeyConflict), BV_TEXT(kNoKey), BV_TEXT(kWinPrefix), BV_TEXT(kCtrlPrefix), BV_TEXT(kAltPrefix),
    BV_TEXT(kShiftPrefix),

    BV_TEXT(kShoutNotSentTitle), BV_TEXT(kShoutInterruptedTitle), BV_TEXT(kShoutGameElevated),
    BV_TEXT(kShoutClipboardBusy), BV_TEXT(kShoutFocusLost), BV_TEXT(kShoutNotTaken), BV_TEXT(kShoutKeysRefused),
    BV_TEXT(kShoutTooLongTitle),
    // As shown: with the most lines one shout sends.
    Text{"ShoutTooLong", texts::ShoutTooLong(shout::ShoutEngine::kMaxLines)},

    BV_TEXT(kOkButton), BV_TEXT(kCancelButton), BV_TEXT(kFirstCopyUnreachable), BV_TEXT(kFault),
    BV_TEXT(kOutOfMemory), BV_TEXT(kBannerLinkLead), BV_TEXT(kCommandReferenceCaptionLead),
};

// A JSON string: UTF-8, with quotes, backslashes and control characters escaped.
std::string Quoted(std::u16string_view text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size();) platform::AppendUtf8(utf8, platform::NextCodePoint(text, i));
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: print_facts FILE\n");
    return 2;
  }
  std::string json = "{\n  \"version\": " + Quoted(u"" BV_VERSION_TEXT) + ",\n  \"linePauseMs\": " +
                     std::to_string(shout::ShoutEngine::kLinePauseMs) + ",\n  \"texts\": {";
  const char* separator = "\n";
  for (const Text& t : kTexts) {
    json += separator + std::string("    \"") + t.name + "\": " + Quoted(t.text);
    separator = ",\n";
  }
  json += "\n  }\n}\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << json;
  file.close();
  if (!file) {
    std::fprintf(stderr, "print_facts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
