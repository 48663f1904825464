#pragma once
// Everything the core asks of the desktop, passed in as one bundle.

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/text_codec.h"

namespace bv::platform {

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual Keyboard& keyboard() = 0;
  virtual Clipboard& clipboard() = 0;
  virtual GlobalMemory& memory() = 0;
  virtual TextCodec& text() = 0;
  virtual Clock& clock() = 0;
};

}  // namespace bv::platform
