// SPDX-License-Identifier: MIT
// The decimal separator follows the user's regional settings when the
// desktop announces their change (WM_SETTINGCHANGE "intl"), as the Control
// Panel does.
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

}  // namespace
}  // namespace kalvet::test
