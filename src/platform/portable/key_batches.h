#pragma once
// Putting key events into the system's input. The system may take only part
// of a batch, and says so only by its count: UIPI drops input aimed at a
// window above ours without an error, and a batch can be cut short. Used by
// the Win32 backend around SendInput; portable so that the native tests
// can script the system's answers.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/keys.h"

namespace bv::platform {

// Sends a batch; returns how many of its events the system took.
using SendBatch = std::function<std::size_t(const std::vector<KeyEvent>&)>;

// The rest of a batch the system took only in part is sent once more: what
// it refuses twice it goes on refusing. How many were taken in all.
std::size_t SendWithOneRetry(const std::vector<KeyEvent>& events, const SendBatch& send);

enum class PutBack {
  Whole,  // every event of the user's went in after our batch
  Lost,   // some did not: what he holds is no longer known
};

// The user's own key events, held back while a batch of ours went in, put in
// after it. Of those the system refuses even at the second try, his
// releases are sent once more on their own: a modifier he let go of must
// not stay down.
PutBack PutBackUsersKeys(const std::vector<KeyEvent>& held, const SendBatch& send);

}  // namespace bv::platform
