#pragma once
#include <gtest/gtest.h>

#include <string>

#include "fake/fake_file_system.h"
#include "platform/posix/iconv_text_codec.h"
#include "settings_test_util.h"

namespace bv::settings::test {

// A program in D:\Tools with the settings file in memory.
class SettingsFixture : public ::testing::Test {
 protected:
  static constexpr std::u16string_view kPath = u"D:\\Tools\\bvset.ini";

  void PutFile(std::u16string_view text) { files_.PutFile(kPath, Gbk(text)); }
  std::string FileText() const {
    auto bytes = files_.Contents(kPath);
    return bytes ? Show(*bytes) : "<no file>";
  }
  static std::string Expected(std::u16string_view text) { return Show(Gbk(text)); }

  platform::FakeFileSystem files_{u"D:\\Tools"};
  platform::IconvTextCodec codec_;
};

}  // namespace bv::settings::test
