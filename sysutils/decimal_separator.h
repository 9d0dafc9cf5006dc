// SPDX-License-Identifier: MIT
// The decimal separator of the user's locale, and the global that the edges
// mirroring the framework (the window, the command line) pass on to the
// number rules.
#pragma once

// One byte, '.' unless the user's locale gives another. Written by
// kalvet::RefreshDecimalSeparator() (and by a command-line option).
extern char DecimalSeparator;

namespace kalvet {

// The separator that locale would give: '.' for a locale that is not
// installed, gives no separator, or gives one of more than one byte.
// `localeName` is as for newlocale ("" = from the environment: LC_ALL,
// LC_NUMERIC, LANG). Neither reads nor changes the process's locale.
// On Windows: a locale name such as "de-DE", "" = the user's regional
// settings (LOCALE_SDECIMAL, the user's own choice included); on Windows XP,
// which cannot map names to locales, every name gives '.'.
char DecimalSeparatorOfLocale(const char* localeName);

// DecimalSeparator := the environment's separator. Called once at start-up
// and again whenever the desktop's settings change.
void RefreshDecimalSeparator();

}  // namespace kalvet
