// SPDX-License-Identifier: MIT
// The decimal separator follows the user's regional settings when the
// desktop announces their change (WM_SETTINGCHANGE "intl"), as the Control
// Panel does.
#include <ostream>
#include <string>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

class RegionalSettings : public Win32WindowTest {
 protected:
  RegionalSettings() {
    wchar_t decimal[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    saved_ = decimal;
  }
  // The prefix is shared with the other tests of this program: the user's
  // setting is put back.
  ~RegionalSettings() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str()); }

  void ChangeDecimalSeparator(const wchar_t* separator) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator)) << "SetLocaleInfoW failed";
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000,
                        &result);
    Pump(*form);
  }

  // Unticks and ticks the default, which writes the default reference anew.
  void PutTheDefaultReferenceBack() {
    form->CheckBox2->SetChecked(false);
    form->CheckBox2->SetChecked(true);
  }

 private:
  std::wstring saved_;
};

TEST_F(RegionalSettings, TheSeparatorFollowsAChangeOfTheRegionalSettings) {
  Open();
  ChangeDecimalSeparator(L",");
  EXPECT_EQ(DecimalSeparator, ',');
  PutTheDefaultReferenceBack();
  EXPECT_EQ(form->Edit3->Text(), "694,3");
  Retype(form->Edit1, L"700,5");
  EXPECT_EQ(form->Edit1->Text(), "700,5");
  EXPECT_EQ(form->Edit2->Text(), "17,517");
  // A typed '.' becomes the separator.
  Retype(form->Edit1, L"700.5");
  EXPECT_EQ(form->Edit1->Text(), "700,5");
  // Emptied, so that no text written with ',' is left to read after the
  // change back.
  Retype(form->Edit1, L"\b");
  EXPECT_EQ(form->Edit1->Text(), "");

  ChangeDecimalSeparator(L".");
  EXPECT_EQ(DecimalSeparator, '.');
  PutTheDefaultReferenceBack();
  EXPECT_EQ(form->Edit3->Text(), "694.3");
  Retype(form->Edit1, L"700.5");
  EXPECT_EQ(form->Edit2->Text(), "17.517");
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

// Not only "intl": every settings change, whatever its section, and the
// shell's "TaskbarCreated" read the separator again.
struct Broadcast {
  const char* name;
  UINT message;
  const wchar_t* section;  // lParam of WM_SETTINGCHANGE
};
void PrintTo(const Broadcast& b, std::ostream* os) { *os << b.name; }

class SettingsBroadcast : public RegionalSettings, public testing::WithParamInterface<Broadcast> {};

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
