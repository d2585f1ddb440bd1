#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <locale>
#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "support/CaptureLogger.h"

using VRQ::Data::ResourcesManager;
using VRQTest::ScopedCapture;

namespace {

// Sets the locale variables for one test and puts the old values back.
class ScopedLocaleEnvironment {
 public:
  ScopedLocaleEnvironment(const char* lcAll, const char* lang) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr, old ? old : ""});
      ::unsetenv(name);
    }
    if (lcAll) ::setenv("LC_ALL", lcAll, 1);
    if (lang) ::setenv("LANG", lang, 1);
  }
  ~ScopedLocaleEnvironment() {
    for (const Saved& s : saved_) {
      if (s.set) {
        ::setenv(s.name, s.value.c_str(), 1);
      } else {
        ::unsetenv(s.name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

}  // namespace

TEST(LocaleNames, NamesAndCodesOfRuntimeLocaleNames) {
  ResourcesManager texts;
  struct Case {
    std::string localeName;
    std::wstring language;
    std::string languageCode;
    std::wstring country;
    std::string countryCode;
    std::string localeCode;
  };
  const Case cases[] = {
      {"English_United States.1252", L"english", "en", L"UNITED STATES", "US", "en_US"},
      {"German_Germany.1252", L"german", "de", L"GERMANY", "DE", "de_DE"},
      {"Chinese_Taiwan.950", L"taiwan", "zh", L"TAIWAN", "TW", "zh_TW"},
      {"Chinese_People's Republic of China.936", L"chinese", "zh_CN", L"PEOPLE'S REPUBLIC OF CHINA", "CN",
       "zh_CN_CN"},
      {"Chinese_Hong Kong S.A.R..950", L"chinese", "zh_CN", L"HONG KONG S", "HK", "zh_CN_HK"},
      {"Chinese (Simplified)_Macao S.A.R..936", L"chinese (simplified)", "zh_CN", L"MACAO S", "MO", "zh_CN_MO"},
      {"Norwegian (Bokm\xE5l)_Norway.1252", L"norwegian (bokm\u00E5l)", "nb", L"NORWAY", "NO", "nb_NO"},
      {"Korean_Korea.949", L"korean", "ko", L"KOREA", "KR", "ko_KR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts.getLanguageName(c.localeName), c.language) << c.localeName;
    EXPECT_EQ(texts.getLanguageCode(c.language), c.languageCode) << c.localeName;
    EXPECT_EQ(texts.getCountryName(c.localeName), c.country) << c.localeName;
    EXPECT_EQ(texts.getCountryCode(c.country), c.countryCode) << c.localeName;
    EXPECT_EQ(texts.getLocaleCode(c.localeName), c.localeCode) << c.localeName;
  }
}

TEST(LocaleNames, ClassicLocaleFallsBackToEnUsWithOneErrorLine) {
  ResourcesManager texts;
  ScopedCapture capture("ERROR");
  const std::locale classic = std::locale::classic();
  EXPECT_EQ(texts.getLanguageName(classic), L"english");
  EXPECT_EQ(texts.getCountryName(classic), L"C");
  EXPECT_EQ(texts.getLanguageCode(L"english"), "en");
  EXPECT_EQ(texts.getCountryCode(L"C"), "");
  EXPECT_TRUE(capture.logger().lines().empty());
  EXPECT_EQ(texts.getLocaleCode(classic), "en_US");
  const auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Empty code detected: Language Code = en; Country Code =  ; Use En_US as default."),
            std::string::npos)
      << lines[0];
}

TEST(LocaleNames, NamesAreMatchedWithoutCaseAndOnlyInLatin1) {
  ResourcesManager texts;
  EXPECT_EQ(texts.getLanguageCode(L"gErMaN"), "de");
  EXPECT_EQ(texts.getCountryCode(L"gErMaNy"), "DE");
  EXPECT_EQ(texts.getLanguageCode(L"NORWEGIAN (BOKM\u00C5L)"), "");  // toupper/tolower keep bytes above 127
  EXPECT_EQ(texts.getLanguageCode(L"norwegian (bokm\u00E5l)"), "nb");
  EXPECT_EQ(texts.getLanguageCode(L"germ\u0101n"), "") << "a character above U+00FF never matches";
  EXPECT_EQ(texts.getLanguageCode(L""), "");
  EXPECT_EQ(texts.getCountryCode(L"Atlantis"), "");
}

TEST(LocaleNames, EmptyPartsAreReplacedWithErrorLines) {
  ResourcesManager texts;
  ScopedCapture capture("ERROR");
  EXPECT_EQ(texts.getLanguageName(std::string("_Germany")), L"english");
  EXPECT_TRUE(capture.logger().contains("Empty Language in default locale - defaulting to English"));
  EXPECT_EQ(texts.getCountryName(std::string("German_.1252")), L"UNITED STATES");
  EXPECT_TRUE(capture.logger().contains("Locale name is empty, use UNITED STATES as default location."));
}

TEST(LocaleNames, PosixNamesBecomeRuntimeNamesThroughTheTables) {
  ResourcesManager texts;
  struct Case {
    std::string posix;
    std::string windows;
    std::string localeCode;
  };
  const Case cases[] = {
      {"en_US.UTF-8", "English_United States.65001", "en_US"},
      {"de_DE.UTF-8@euro", "German_Germany.65001", "de_DE"},
      {"fr_CA", "French_Canada.65001", "fr_CA"},
      {"de", "German_Germany.65001", "de_DE"},
      {"ja_JP.UTF-8", "Japanese_Japan.65001", "ja_JP"},
      {"zh_TW.UTF-8", "Chinese_Taiwan.65001", "zh_TW"},
      {"zh_CN.UTF-8", "Chinese_China.65001", "zh_CN_CN"},
      {"zh_HK.UTF-8", "Chinese_Hong Kong.65001", "zh_CN_HK"},
      {"pt_BR.ISO-8859-1", "Portuguese_Brazil.28591", "pt_BR"},
      {"C", "C", "en_US"},
      {"C.UTF-8", "C", "en_US"},
      {"POSIX", "C", "en_US"},
      {"LC_CTYPE=C.UTF-8;LC_MESSAGES=it_IT.UTF-8;LC_TIME=C", "Italian_Italy.65001", "it_IT"},
      {"xx_YY.UTF-8", "xx_YY.UTF-8", "en_US"},  // unknown: left as it is, so it falls back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts.windowsLocaleName(c.posix), c.windows) << c.posix;
    EXPECT_EQ(texts.getLocaleCode(texts.windowsLocaleName(c.posix)), c.localeCode) << c.posix;
  }
}

TEST(LocaleNames, SystemLocaleFromTheEnvironment) {
  ResourcesManager texts;
  {
    ScopedLocaleEnvironment env(nullptr, "de_AT.UTF-8");
    EXPECT_EQ(texts.getSystemLanguageName(), L"German");
    EXPECT_EQ(texts.getSystemCountryName(), L"Austria");
    EXPECT_EQ(texts.getSystemCodePage(), L"65001");
  }
  {
    ScopedLocaleEnvironment env("zh_TW.UTF-8", "de_AT.UTF-8");  // LC_ALL wins
    EXPECT_EQ(texts.getSystemLanguageName(), L"Chinese");
    EXPECT_EQ(texts.getSystemCountryName(), L"Taiwan");
  }
  {
    ScopedLocaleEnvironment env(nullptr, nullptr);
    EXPECT_EQ(texts.getSystemLanguageName(), L"English");
    EXPECT_EQ(texts.getSystemCountryName(), L"United States");
  }
}

TEST(LocaleNames, SettingTheCurrentLocale) {
  ResourcesManager texts;
  struct Case {
    std::wstring language;
    std::wstring country;
    std::wstring codePage;
    std::string localeCode;
  };
  const Case cases[] = {
      {L"German", L"Germany", L"1252", "de_DE"},
      {L"english", L"united kingdom", L"", "en_GB"},
      {L"Chinese", L"Taiwan", L"950", "zh_TW"},
      {L"French", L"", L"", "fr_FR"},  // a language alone takes its own country
      {L"English", L"", L"", "en_US"},
      {L"de", L"", L"", "de_DE"},      // codes, as a preference may hold them
      {L"zh-TW", L"", L"", "zh_TW"},
      {L"pt", L"BR", L"", "pt_BR"},
      {L"Chinese (Traditional)", L"", L"", "zh_TW"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(texts.setCurrentLocale(c.language, c.country, c.codePage)) << c.language;
    EXPECT_EQ(texts.getCurrentLocaleCode(), c.localeCode) << c.language;
  }
  EXPECT_FALSE(texts.setCurrentLocale(L"Klingon", L"", L""));
  EXPECT_FALSE(texts.setCurrentLocale(L"", L"Germany", L""));
  EXPECT_EQ(texts.getCurrentLocaleCode(), "zh_TW") << "a refused locale changes nothing";
}

TEST(LocaleNames, FormatTimeInTheCForms) {
  ResourcesManager texts;
  std::tm t = {};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  t.tm_wday = 2;
  t.tm_yday = 64;
  struct Case {
    std::wstring format;
    std::wstring text;
  };
  const Case cases[] = {
      {L"%I:%M %p", L"09:05 AM"},
      {L"%H:%M:%S", L"09:05:07"},
      {L"%#d.%#m.%Y", L"5.3.2024"},
      {L"%c", L"03/05/24 09:05:07"},
      {L"%#c", L"Tuesday, March 5, 2024 09:05:07"},
      {L"%#x", L"Tuesday, March 5, 2024"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(texts.formatTime(c.format, t), c.text) << c.format;
}
