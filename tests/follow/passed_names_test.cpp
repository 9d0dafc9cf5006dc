// SPDX-License-Identifier: MIT
// The names in a followed folder that are no spectra, whatever their case,
// and those that look alike but are spectra.
#include "follow/passed_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kalvet {
namespace {

TEST(PassedNames, TemporaryAndCompanionNamesArePassedOver) {
  const std::set<std::string> folder = {"run.spe", "RUN2.SPE", "notes.txt"};
  const auto present = [&](const std::string& name) { return folder.contains(name); };
  struct Case {
    const char* name;
    bool passed;
  };
  for (const Case& c : {
           Case{".hidden.txt", true},
           Case{".renamed.txt.part", true},
           Case{"run.tmp", true},
           Case{"RUN.TMP", true},
           Case{"run.asc~", true},
           Case{"~", true},
           Case{"run.asc.part", true},
           Case{"run.asc.crdownload", true},
           Case{"acquisition.log", true},
           Case{"Acquisition.LOG", true},
           Case{"spectrometer.ini", true},
           Case{"run.xml", true},
           Case{"RUN2.XML", true},
           Case{"notes.xml", false},  // no .spe beside it
           Case{"run2.xml", false},   // beside RUN2.SPE, in another case
           Case{".xml", true},
           Case{"run.asc", false},
           Case{"run.spe", false},
           Case{"run.txt", false},
           Case{"tmp", false},
           Case{"run.tmp.txt", false},
           Case{"login.txt", false},
           Case{"part.csv", false},
       }) {
    EXPECT_EQ(PassedOver(c.name, present), c.passed) << c.name;
  }
}

}  // namespace
}  // namespace kalvet
