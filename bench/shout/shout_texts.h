#pragma once
// The texts both shout-cost benchmarks send: one chat line, and ten lines of
// the same kind, so that their per-line figures compare like with like.

#include <string>

#include "shout/shout_engine.h"

namespace bv::bench {

inline std::u16string ChatLine(int number) {
  std::u16string line = u"大家好，集合！准备推塔 gg ";
  line += static_cast<char16_t>(u'0' + number % 10);
  return line;
}

inline std::u16string OneLineText() { return ChatLine(1); }

inline std::u16string TenLineText() {
  std::u16string text;
  for (int i = 1; i <= 10; ++i) {
    if (i > 1) text += u"/kq/";
    text += ChatLine(i);
  }
  return text;
}

// The pauses a shout of n lines must make whatever the machine, when it
// starts long enough after the last line sent: one between each two lines.
inline unsigned FixedPausesMs(int lines) {
  return lines > 1 ? shout::ShoutEngine::kLinePauseMs * static_cast<unsigned>(lines - 1) : 0u;
}

}  // namespace bv::bench
