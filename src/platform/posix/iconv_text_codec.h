#pragma once
#include <iconv.h>

#include <map>
#include <string>
#include <utility>

#include "platform/text_codec.h"
#include "platform/unique_resource.h"

namespace bv::platform {

inline iconv_t NoConverter() { return reinterpret_cast<iconv_t>(-1); }
using UniqueConverter = UniqueHandle<iconv_t, ::iconv_close, NoConverter>;

// UTF-8 is converted here; other code pages (936 above all) through iconv,
// one character at a time so that each one the code page lacks becomes "?"
// alone, as the system's conversion does. ASCII is the same in every code
// page we use and skips iconv.
class IconvTextCodec final : public TextCodec {
 public:
  std::size_t WideToMultiByte(unsigned codePage, std::u16string_view text, std::uint8_t* out,
                              std::size_t outSize) override;
  std::u16string MultiByteToWide(unsigned codePage, const std::uint8_t* bytes,
                                 std::size_t size) override;

 private:
  // Opened on first use and kept: opening a converter costs more than most
  // of the texts it converts.
  iconv_t Converter(const char* to, const char* from);
  std::map<std::pair<std::string, std::string>, UniqueConverter> converters_;  // to, from
};

}  // namespace bv::platform
