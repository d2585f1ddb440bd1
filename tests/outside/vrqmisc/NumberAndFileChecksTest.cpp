// Numbers read from text, and whether a file may be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <string>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqmisc/FileChecks.h"
#include "vrqmisc/NumberText.h"

namespace {

TEST(StringToDouble, ReadsThePointFormWhateverTheLocaleAndTellsWhetherAllWasANumber) {
  struct Case {
    const char* text;
    bool whole;
    double value;
  } cases[] = {{"0.273224", true, 0.273224}, {"-2.5", true, -2.5}, {"12px", false, 12.0},
               {"abc", false, 0.0},          {"", false, 0.0},      {"1e400", false, HUGE_VAL},
               {"nan", false, 0.0}};
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because the pointer from setlocale may be overwritten by the next call, and the old
  // locale has to be restored at the end.
  const std::string saved = before != nullptr ? before : "C";
  // A locale with a decimal comma, where the machine has one.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(c.whole, VRQ::stringToDouble(c.text, &value)) << c.text;
    // For "nan" just the refusal is checked, not the value left behind.
    if (std::string(c.text) != "nan") {
      EXPECT_EQ(c.value, value) << c.text;
    }
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(IsReadOnly, TellsAFileWithoutWritePermissionAndThrowsForNone) {
  VRQTest::ScratchFolder folder;
  const std::string writable = folder.write("open.txt", "x");
  const std::string locked = folder.write("locked.txt", "x");
  // Takes away the write permission for everyone, leaving the file readable.
  ASSERT_EQ(0, ::chmod(locked.c_str(), 0444));
  EXPECT_FALSE(VRQ::isReadOnly(VRQ::fromUtf8(writable)));
  EXPECT_TRUE(VRQ::isReadOnly(VRQ::fromUtf8(locked)));
  // A missing file is neither writable nor read-only, so it is an exception and not false.
  EXPECT_THROW(VRQ::isReadOnly(VRQ::fromUtf8(folder.file("none.txt"))), VRQ::FileNotFoundException);
}

}  // namespace
