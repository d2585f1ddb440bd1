#include <gtest/gtest.h>

#include <string>

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

using VRQ::Data::ResourcesManager;
using VRQTest::ScopedCapture;
using VRQTest::ScratchFolder;

namespace {

// A table of `count` entries named KEY0, KEY1, ...
std::string numberedTable(std::size_t count, const std::string& prefix = "KEY") {
  std::string text;
  text.reserve(count * 16);
  for (std::size_t i = 0; i < count; ++i) text += prefix + std::to_string(i) + "=v\n";
  return text;
}

}  // namespace

TEST(ResourcesManager, MissingKeyGivesKeyOrDefaultWithOneMiscLine) {
  ResourcesManager texts;
  ScopedCapture capture("MISC");
  EXPECT_EQ(texts.getString(L"NO_SUCH_KEY"), L"NO_SUCH_KEY");
  EXPECT_EQ(texts.getString(L"NO_SUCH_KEY", L"fallback"), L"fallback");
  const auto lines = capture.logger().linesWith("Unable to find string");
  ASSERT_EQ(lines.size(), 2u);
  const std::string expected = "Unable to find string (stringId:\"NO_SUCH_KEY\") in Java Resources";
  EXPECT_EQ(lines[0].substr(lines[0].size() - expected.size()), expected);
  EXPECT_FALSE(texts.stringExists(L"NO_SUCH_KEY"));
}

TEST(ResourcesManager, LoadingFilesAndOverrides) {
  ScratchFolder scratch;
  scratch.write("main.properties",
                "# main table\r\n"
                "GREETING=Hello\r\n"
                "KEY WITH BLANK = spaced\r\n"
                "TWICE=first\r\n"
                "TWICE=second\r\n"
                "EURO=\\u20ac\r\n");
  scratch.write("theme/override.properties", "GREETING=Howdy\nEXTRA=more\n");
  ResourcesManager texts;
  texts.loadAdditionalResourceFile(scratch.file("main.properties"));
  EXPECT_EQ(texts.getString(L"GREETING"), L"Hello") << "no value ends with a carriage return";
  EXPECT_EQ(texts.getString(L"KEY WITH BLANK "), L"spaced");
  EXPECT_FALSE(texts.stringExists(L"KEY WITH BLANK")) << "the key keeps its blank";
  EXPECT_EQ(texts.getString(L"TWICE"), L"second");
  EXPECT_EQ(texts.getString(L"EURO"), L"\u20AC");

  texts.loadAdditionalResourceFile(scratch.wfile("theme/override.properties"));
  EXPECT_EQ(texts.getString(L"GREETING"), L"Howdy");
  EXPECT_EQ(texts.getString(L"EXTRA"), L"more");
  EXPECT_EQ(texts.getString(L"TWICE"), L"second") << "loading adds and replaces, never removes";

  // Table names are found whatever their case.
  texts.reset();
  EXPECT_FALSE(texts.stringExists(L"GREETING"));
  texts.loadAdditionalResourceFile(scratch.file("THEME/Override.PROPERTIES"));
  EXPECT_EQ(texts.getString(L"EXTRA"), L"more");
}

TEST(ResourcesManager, MissingFileChangesNothingAndSaysNothing) {
  ScratchFolder scratch;
  ScopedCapture capture("ERROR,MISC");
  ResourcesManager texts;
  texts.loadAdditionalResourceFile(scratch.file("absent.properties"));
  texts.loadAdditionalResourceFile(scratch.path());  // a folder is not a table
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(ResourcesManager, EntryLimitStopsTheLoadAndKeepsWhatWasRead) {
  ScratchFolder scratch;
  scratch.write("big.properties", numberedTable(ResourcesManager::maxResourceMapSize));
  scratch.write("two.properties", "NEW1=a\nNEW2=b\n");
  scratch.write("more.properties", "NEW3=c\nKEY0=changed\n");
  ScopedCapture capture("ERROR");
  ResourcesManager texts;
  texts.loadAdditionalResourceFile(scratch.file("big.properties"));
  EXPECT_TRUE(capture.logger().lines().empty());
  // With 44000 entries one more is stored, and the entry after it stops the load.
  texts.loadAdditionalResourceFile(scratch.file("two.properties"));
  EXPECT_TRUE(texts.stringExists(L"NEW1"));
  EXPECT_FALSE(texts.stringExists(L"NEW2"));
  EXPECT_TRUE(capture.logger().contains("Unable to parse resource file: " + scratch.file("two.properties")));
  // A full table takes nothing more, not even a new value for a key it has.
  texts.loadAdditionalResourceFile(scratch.file("more.properties"));
  EXPECT_FALSE(texts.stringExists(L"NEW3"));
  EXPECT_EQ(texts.getString(L"KEY0"), L"v");
  EXPECT_TRUE(capture.logger().contains("Unable to parse resource file: " + scratch.file("more.properties")));
}

TEST(ResourcesManager, LocaleTablesOverrideEnglishWhichOverridesDefault) {
  ScratchFolder scratch;
  scratch.write("lang/Strings.default.properties", "PRODUCT=Orvelle\nONLY_DEFAULT=d\n");
  scratch.write("lang/Strings.en.properties", "HELLO=Hello\nBYE=Bye\nONLY_EN=e\n");
  scratch.write("lang/strings.DE.properties", "HELLO=Hallo\nBYE=Tsch\\u00fcss\n");
  scratch.write("lang/Strings.de_AT.properties", "BYE=Servus\n");
  scratch.write("theme/Strings.en.properties", "HELLO=Hi (theme)\n");
  scratch.write("theme/Strings.de.properties", "HELLO=Hallo (Thema)\n");

  ResourcesManager texts;
  texts.setResourcesPath(VRQ::fromUtf8(scratch.file("lang")));
  texts.loadResourceFile(false);
  EXPECT_EQ(texts.getString(L"HELLO"), L"Hello");
  EXPECT_EQ(texts.getString(L"PRODUCT"), L"Orvelle");

  ASSERT_TRUE(texts.setCurrentLocale(L"German", L"Austria", L"1252"));
  texts.loadResourceFile(true);
  EXPECT_EQ(texts.getString(L"HELLO"), L"Hallo");
  EXPECT_EQ(texts.getString(L"BYE"), L"Servus");
  EXPECT_EQ(texts.getString(L"ONLY_EN"), L"e") << "untranslated texts stay English";
  EXPECT_EQ(texts.getString(L"ONLY_DEFAULT"), L"d");

  texts.loadAdditionalResourceFiles(VRQ::fromUtf8(scratch.file("theme")), true);
  EXPECT_EQ(texts.getString(L"HELLO"), L"Hallo (Thema)");
  EXPECT_EQ(texts.getString(L"BYE"), L"Servus");

  // Reloading (at a theme change) drops the old theme's texts.
  texts.loadResourceFile(true);
  EXPECT_EQ(texts.getString(L"HELLO"), L"Hallo");

  EXPECT_EQ(texts.getLanguageResourceFile(true, ""), scratch.file("lang/Strings.de_AT.properties"));
  EXPECT_EQ(texts.getLanguageResourceFile(true, "de_CH"), scratch.file("lang/strings.DE.properties"));
  EXPECT_EQ(texts.getLanguageResourceFile(true, "fr_FR"), scratch.file("lang/Strings.en.properties"));
  EXPECT_EQ(texts.getLanguageResourceFile(false, "fr_FR"), scratch.file("lang/Strings.fr_FR.properties"));
  EXPECT_EQ(texts.getCurrentLanguageCode(false), "de");
}

TEST(ResourcesManager, FolderWithoutTablesKeepsTheTexts) {
  ScratchFolder scratch;
  scratch.write("lang/Strings.en.properties", "HELLO=Hello\n");
  ResourcesManager texts;
  texts.setResourcesPath(VRQ::fromUtf8(scratch.file("lang")));
  texts.loadResourceFile(false);
  ScopedCapture capture("ERROR");
  texts.setResourcesPath(VRQ::fromUtf8(scratch.file("empty")));
  texts.loadResourceFile(true);
  EXPECT_EQ(texts.getString(L"HELLO"), L"Hello");
  EXPECT_TRUE(capture.logger().contains("No string table found in "));
}

TEST(ResourcesManager, InstalledEnglishTableHasTheStartUpTexts) {
  // The build tree is the installation: the tables sit in its "lang" folder.
  ResourcesManager texts;
  texts.loadResourceFile(false);
  EXPECT_EQ(texts.getString(L"MAINWINDOW_TITLE"), L"Orvelle");
  EXPECT_EQ(texts.getString(L"RUNTWICE_MESSAGE"), L"More than one Orvelle not allowed");
  EXPECT_EQ(texts.getString(L"SPLASH_MSG_LOAD_USER_PREF"), L"Loading user and codec preferences...");
  EXPECT_EQ(texts.getString(L"SKINNING_ERROR_TEXT"),
            L"An error has occurred while applying a theme to a window.\n The cause of the error is unknown.");
  EXPECT_EQ(texts.getLanguageResourceFile(true, "en_US"),
            VRQ::toCurrentCodePage(VRQ::getInstallationPath()) + "/lang/Strings.en.properties");
}

TEST(ResourcesManager, ProcessWideInstance) {
  EXPECT_EQ(&ResourcesManager::instance(), &ResourcesManager::instance());
  EXPECT_EQ(static_cast<VRQ::Data::IResourceManager*>(&ResourcesManager::instance()),
            &VRQ::Data::IResourceManager::instance());
}

// The process-wide lookup: a key the table has gives its text whatever the
// caller would fall back on; a missing key gives the caller's fallback, or
// the key itself when it names none.
TEST(ResourcesManager, TextHelperFallsBackOnlyForMissingKeys) {
  ScratchFolder scratch;
  scratch.write("texts.properties", "TEXTS_HELPER_PRESENT=shown\n");
  ResourcesManager::instance().loadAdditionalResourceFile(scratch.file("texts.properties"));
  struct Case {
    const wchar_t* key;
    const wchar_t* fallback;  // null: none given
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"TEXTS_HELPER_PRESENT", nullptr, L"shown"},
      {L"TEXTS_HELPER_PRESENT", L"sip", L"shown"},
      {L"TEXTS_HELPER_MISSING", nullptr, L"TEXTS_HELPER_MISSING"},
      {L"TEXTS_HELPER_MISSING", L"sip", L"sip"},
      {L"TEXTS_HELPER_MISSING", L"", L""},
  };
  for (const Case& c : cases) {
    const std::wstring got = c.fallback ? VRQ::Data::textOr(c.key, c.fallback) : VRQ::Data::text(c.key);
    EXPECT_EQ(got, c.expected) << VRQ::toUtf8(c.key) << " / " << (c.fallback ? VRQ::toUtf8(c.fallback) : "none");
  }
}
