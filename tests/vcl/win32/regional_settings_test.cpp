// SPDX-License-Identifier: MIT
// The decimal separator is read again at every broadcast that may follow a
// change of the user's regional settings. The change itself, announced as
// the Control Panel does (WM_SETTINGCHANGE "intl"): tests/window/scenarios.
#include <ostream>
#include <string>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

// Not only "intl": every settings change, whatever its section, and the
// shell's "TaskbarCreated" read the separator again.
struct Broadcast {
  const char* name;
  UINT message;
  const wchar_t* section;  // lParam of WM_SETTINGCHANGE
};
void PrintTo(const Broadcast& b, std::ostream* os) { *os << b.name; }

class SettingsBroadcast : public Win32WindowTest, public testing::WithParamInterface<Broadcast> {
 protected:
  SettingsBroadcast() {
    wchar_t decimal[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    saved_ = decimal;
  }
  // The prefix is shared with the other tests of this program: the user's
  // setting is put back.
  ~SettingsBroadcast() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str()); }

 private:
  std::wstring saved_;
};

TEST_P(SettingsBroadcast, ReadsTheSeparatorAgain) {
  Open();
  const Broadcast& broadcast = GetParam();
  for (const wchar_t* separator : {L",", L"."}) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator)) << "SetLocaleInfoW failed";
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, broadcast.message, 0, reinterpret_cast<LPARAM>(broadcast.section),
                        SMTO_ABORTIFHUNG, 5000, &result);
    Pump(*form);
    EXPECT_EQ(DecimalSeparator, static_cast<char>(separator[0]));
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, SettingsBroadcast,
                         testing::Values(Broadcast{"NoSection", WM_SETTINGCHANGE, nullptr},
                                         Broadcast{"WindowMetrics", WM_SETTINGCHANGE, L"WindowMetrics"},
                                         Broadcast{"TaskbarCreated", RegisterWindowMessageW(L"TaskbarCreated"),
                                                   nullptr}),
                         [](const testing::TestParamInfo<Broadcast>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kalvet::test
