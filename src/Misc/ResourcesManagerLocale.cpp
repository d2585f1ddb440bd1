#include <ace/Guard_T.h>

#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <stdexcept>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

namespace {

typedef ACE_Guard<ACE_Thread_Mutex> Guard;

const char* const kFallbackLocaleCode = "en_US";
const wchar_t* const kFallbackLanguage = L"english";
const wchar_t* const kFallbackCountry = L"UNITED STATES";
// The user locale when the environment names none this system knows.
const char* const kFallbackSystemLocale = "English_United States.65001";

// The country a language is spoken in when a locale names the language
// alone; where the language code is not also the country code.
const struct {
  const char* language;
  const char* country;
} kDefaultCountries[] = {
    {"en", "US"}, {"ja", "JP"}, {"zh", "CN"}, {"ko", "KR"}, {"sv", "SE"}, {"da", "DK"}, {"el", "GR"},
    {"he", "IL"}, {"cs", "CZ"}, {"uk", "UA"}, {"nb", "NO"}, {"nn", "NO"}, {"ar", "SA"}, {"hi", "IN"},
    {"vi", "VN"}, {"fa", "IR"}, {"ca", "ES"}, {"eu", "ES"}, {"gl", "ES"}, {"sl", "SI"}, {"et", "EE"},
    {"be", "BY"}, {"bn", "BD"}, {"ms", "MY"}, {"ka", "GE"}, {"kk", "KZ"}, {"hy", "AM"}, {"sq", "AL"},
    {"af", "ZA"}, {"sw", "KE"}, {"ta", "IN"}, {"te", "IN"}, {"ur", "PK"}, {"sr", "CS"}, {"ga", "IE"},
};

std::string lowerBytes(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string upperBytes(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// "UNITED STATES" as "United States", the way the C runtime writes names.
std::string titleCase(const std::string& name) {
  std::string out = lowerBytes(name);
  bool wordStart = true;
  for (char& c : out) {
    if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    wordStart = c == ' ' || c == '(' || c == '-' || c == '/';
  }
  return out;
}

bool isLowerAlpha(const std::string& text) {
  for (char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return !text.empty();
}

// The locale text of a category list such as libstdc++ gives for mixed
// locales ("LC_CTYPE=C.UTF-8;LC_MESSAGES=de_DE.UTF-8;..."): messages first.
std::string singleLocaleName(const std::string& name) {
  if (name.find('=') == std::string::npos) return name;
  std::string first;
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t end = name.find(';', start);
    if (end == std::string::npos) end = name.size();
    const std::string item = name.substr(start, end - start);
    const std::size_t equals = item.find('=');
    if (equals != std::string::npos) {
      const std::string value = item.substr(equals + 1);
      if (item.compare(0, equals, "LC_MESSAGES") == 0) return value;
      if (first.empty()) first = value;
    }
    start = end + 1;
  }
  return first;
}

std::string codePageOfCharset(const std::string& charset) {
  const std::string c = lowerBytes(charset);
  if (c == "iso-8859-1" || c == "iso8859-1" || c == "latin1") return "28591";
  return "65001";  // the ANSI code page of this system
}

}  // namespace

std::string ResourcesManager::languageNameForCode(const std::string& code) const {
  // Chinese names its variants by country ("Chinese_Taiwan"), not by code.
  if (code == "zh") return "chinese";
  for (const auto& row : languageMap_) {
    if (row.second == code) return row.first;
  }
  return std::string();
}

std::string ResourcesManager::countryNameForCode(const std::string& code) const {
  // A name with a point would be cut there when read back.
  for (const auto& row : countryMap_) {
    if (row.second == code && row.first.find('.') == std::string::npos) return row.first;
  }
  return std::string();
}

std::string ResourcesManager::windowsLocaleName(const std::string& posixName) const {
  const std::string name = singleLocaleName(posixName);
  if (name.empty() || name == "C" || name == "POSIX" || name.compare(0, 2, "C.") == 0) return "C";
  // language[_COUNTRY][.charset][@modifier]
  const std::string base = name.substr(0, name.find('@'));
  const std::size_t point = base.find('.');
  const std::string charset = point == std::string::npos ? std::string() : base.substr(point + 1);
  const std::string languageAndCountry = base.substr(0, point);
  const std::size_t underscore = languageAndCountry.find('_');
  const std::string language = languageAndCountry.substr(0, underscore);
  std::string country = underscore == std::string::npos ? std::string() : languageAndCountry.substr(underscore + 1);
  if (!isLowerAlpha(language) || language.size() > 3) return name;  // not a POSIX name
  const std::string languageName = languageNameForCode(language);
  if (languageName.empty()) return name;
  if (country.empty()) {
    for (const auto& row : kDefaultCountries) {
      if (language == row.language) country = row.country;
    }
    if (country.empty()) country = upperBytes(language);
  }
  const std::string countryName = countryNameForCode(upperBytes(country));
  std::string result = titleCase(languageName);
  if (!countryName.empty()) result += "_" + titleCase(countryName);
  return result + "." + codePageOfCharset(charset);
}

std::wstring ResourcesManager::getLanguageName(const std::string& localeName) const {
  std::wstring name = fromLatin1(localeName);
  lowercase(name);
  if (name == L"c") return kFallbackLanguage;
  const std::size_t underscore = name.find(L'_');
  std::wstring language;
  std::wstring country;
  if (underscore == std::wstring::npos) {
    language = name;
    country = name.substr(0, 6);
  } else {
    language = name.substr(0, underscore);
    country = name.substr(underscore + 1, 6);  // as long as "taiwan"
  }
  if (language.empty()) {
    VRQ_TRACE_ERROR("Empty Language in default locale - defaulting to English");
    return kFallbackLanguage;
  }
  if (language == L"chinese" && country == L"taiwan") return L"taiwan";
  return language;
}

std::wstring ResourcesManager::getCountryName(const std::string& localeName) const {
  std::wstring name = fromLatin1(localeName);
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
  const std::size_t underscore = name.find(L'_');
  std::wstring country = underscore == std::wstring::npos ? name : name.substr(underscore + 1);
  country = country.substr(0, country.find(L'.'));
  if (country.empty()) {
    VRQ_TRACE_ERROR("Locale name is empty, use UNITED STATES as default location.");
    return kFallbackCountry;
  }
  return country;
}

std::string ResourcesManager::getLanguageCode(const std::wstring& languageName) const {
  VRQ_TRACE_FUNCTION_ARGS("language: " << languageName);
  const auto found = languageMap_.find(lowerBytes(toLatin1(languageName)));
  return found == languageMap_.end() ? std::string() : found->second;
}

std::string ResourcesManager::getCountryCode(const std::wstring& countryName) const {
  VRQ_TRACE_FUNCTION_ARGS("country: " << countryName);
  const auto found = countryMap_.find(upperBytes(toLatin1(countryName)));
  return found == countryMap_.end() ? std::string() : found->second;
}

std::string ResourcesManager::getLocaleCode(const std::string& localeName) const {
  VRQ_TRACE_FUNCTION_ARGS("locale:" << localeName);
  const std::string language = getLanguageCode(getLanguageName(localeName));
  const std::string country = getCountryCode(getCountryName(localeName));
  if (!language.empty() && !country.empty()) return language + "_" + country;
  VRQ_TRACE_ERROR("Empty code detected: Language Code = " << language << "; Country Code = " << country
                                                          << " ; Use En_US as default.");
  return kFallbackLocaleCode;
}

std::wstring ResourcesManager::getLanguageName(const std::locale& locale) const {
  return getLanguageName(windowsLocaleName(locale.name()));
}

std::wstring ResourcesManager::getCountryName(const std::locale& locale) const {
  return getCountryName(windowsLocaleName(locale.name()));
}

std::string ResourcesManager::getLocaleCode(const std::locale& locale) const {
  return getLocaleCode(windowsLocaleName(locale.name()));
}

std::string ResourcesManager::getCurrentLocaleCode() const { return getLocaleCode(currentLocaleName()); }

bool ResourcesManager::setCurrentLocale(const std::wstring& language, const std::wstring& country,
                                        const std::wstring& codePage) {
  VRQ_TRACE_FUNCTION_ARGS("language=" << language << " country=" << country << " codePage=" << codePage);
  std::string languageName = toLatin1(trim(language));
  std::string countryName = toLatin1(trim(country));
  const std::string page = toLatin1(trim(codePage));
  if (languageName.empty()) return false;
  if (getLanguageCode(fromLatin1(languageName)).empty()) {
    // A code ("de", "de_DE", "zh-TW") rather than a name.
    const std::string code = lowerBytes(languageName);
    const std::size_t split = code.find_first_of("_-");
    languageName = languageNameForCode(code.substr(0, split));
    if (languageName.empty()) {
      VRQ_TRACE_ERROR("Unknown language: " << language);
      return false;
    }
    if (countryName.empty() && split != std::string::npos) countryName = upperBytes(code.substr(split + 1));
  }
  if (!countryName.empty() && getCountryCode(fromLatin1(countryName)).empty()) {
    const std::string byCode = countryNameForCode(upperBytes(countryName));
    if (byCode.empty()) VRQ_TRACE_ERROR("Unknown country: " << country);
    countryName = byCode;
  }
  const std::string languageCode = getLanguageCode(fromLatin1(languageName));
  if (countryName.empty() && languageCode == "zh") {
    countryName = "TAIWAN";  // traditional Chinese; simplified has the code zh_CN
  } else if (countryName.empty()) {
    // The language's own country, found the way a POSIX name without one is.
    const std::string derived = windowsLocaleName(languageCode.substr(0, 2));
    const std::size_t underscore = derived.find('_');
    if (underscore != std::string::npos) {
      countryName = derived.substr(underscore + 1, derived.find('.') - underscore - 1);
    }
  }
  std::string name = titleCase(languageName);
  if (!countryName.empty()) name += "_" + titleCase(countryName);
  if (!page.empty()) name += "." + page;

  // A C++ locale for the same language and country, where the system has one.
  std::locale locale = std::locale::classic();
  const std::string countryCode = getCountryCode(fromLatin1(countryName));
  try {
    locale = std::locale((languageCode.substr(0, 2) + "_" + countryCode + ".UTF-8").c_str());
  } catch (const std::runtime_error&) {
    // Not installed here: texts still follow the tables; dates use the C forms.
  }
  long pageNumber = 0;
  Guard guard(mutex_);
  currentLocaleName_ = fromLatin1(name);
  currentLocale_ = locale;
  currentCodePage_ = stringToLong(page, &pageNumber, 10) && pageNumber > 0 ? static_cast<unsigned int>(pageNumber)
                                                                           : 65001u;
  return true;
}

namespace {

std::string systemLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

std::wstring ResourcesManager::getSystemLanguageName() const {
  std::string name = windowsLocaleName(systemLocaleName());
  if (name.find('_') == std::string::npos) name = kFallbackSystemLocale;
  return fromLatin1(name.substr(0, name.find('_')));
}

std::wstring ResourcesManager::getSystemCountryName() const {
  std::string name = windowsLocaleName(systemLocaleName());
  if (name.find('_') == std::string::npos) name = kFallbackSystemLocale;
  const std::size_t underscore = name.find('_');
  return fromLatin1(name.substr(underscore + 1, name.find('.') - underscore - 1));
}

std::wstring ResourcesManager::getSystemCodePage() const {
  std::string name = windowsLocaleName(systemLocaleName());
  if (name.find('_') == std::string::npos) name = kFallbackSystemLocale;
  const std::size_t point = name.find('.');
  return point == std::string::npos ? std::wstring(L"65001") : fromLatin1(name.substr(point + 1));
}

namespace {

// The C runtime's Windows forms in glibc's terms: "%#" drops leading zeros
// of numbers ("%-d"), "%#c" and "%#x" are the long date forms. Where no
// C library locale serves the current locale, "%c", "%x" and "%X" keep the
// C runtime's C-locale forms.
std::wstring translateTimeFormat(const std::wstring& format, bool cLocale) {
  std::wstring out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%' || i + 1 >= format.size()) {
      out.push_back(format[i]);
      continue;
    }
    bool alternate = false;
    wchar_t c = format[++i];
    if (c == L'#' && i + 1 < format.size()) {
      alternate = true;
      c = format[++i];
    }
    if (alternate && c == L'c') {
      out += cLocale ? L"%A, %B %-d, %Y %H:%M:%S" : L"%c";
    } else if (alternate && c == L'x') {
      out += cLocale ? L"%A, %B %-d, %Y" : L"%x";
    } else if (cLocale && c == L'c') {
      out += L"%m/%d/%y %H:%M:%S";
    } else if (cLocale && c == L'x') {
      out += L"%m/%d/%y";
    } else if (cLocale && c == L'X') {
      out += L"%H:%M:%S";
    } else if (alternate && std::wcschr(L"dHIjmMSUwWyY", c) != nullptr) {
      out += L"%-";
      out.push_back(c);
    } else {
      out.push_back(L'%');
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::wstring ResourcesManager::formatTime(const std::wstring& format, const std::tm& time) {
  VRQ_TRACE_FUNCTION_ARGS("format=" << format);
  if (format.empty()) return std::wstring();
  const std::locale current = getCurrentLocale();
  const std::string name = current.name();
  locale_t timeLocale = (locale_t)0;
  if (name != "C" && name != "POSIX") {
    locale_t base = duplocale(LC_GLOBAL_LOCALE);
    if (base != (locale_t)0) {
      timeLocale = newlocale(LC_TIME_MASK, name.c_str(), base);
      if (timeLocale == (locale_t)0) freelocale(base);
    }
  }
  const std::wstring pattern = translateTimeFormat(format, timeLocale == (locale_t)0);
  const locale_t previous = timeLocale != (locale_t)0 ? uselocale(timeLocale) : (locale_t)0;
  std::wstring result;
  // A format may legitimately produce nothing; a buffer 4096 times longer
  // than the format that still does not fit means it never will.
  for (std::size_t size = 256; size <= 4096 * (pattern.size() + 1); size *= 4) {
    std::vector<wchar_t> buffer(size);
    const std::size_t n = std::wcsftime(buffer.data(), buffer.size(), pattern.c_str(), &time);
    if (n > 0) {
      result.assign(buffer.data(), n);
      break;
    }
  }
  if (timeLocale != (locale_t)0) {
    uselocale(previous);
    freelocale(timeLocale);
  }
  return result;
}

}  // namespace Data
}  // namespace VRQ
