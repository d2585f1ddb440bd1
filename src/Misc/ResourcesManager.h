#pragma once
// The process's table of user-visible texts, filled from string tables in
// the .properties layout ("Strings.<locale part>.properties"), and the
// current locale with the language and country tables that name it.

#include <ace/Thread_Mutex.h>

#include <cstddef>
#include <ctime>
#include <locale>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Misc/IResourceManager.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Data {

VRQ_DECLARE_EXCEPTION(UnableToLoadJavaResourcesException, VRQ::VRQException);

class ResourcesManager : public IResourceManager {
 public:
  // Hashed: every skinned text is looked up here, among tens of thousands.
  typedef std::unordered_map<std::wstring, std::wstring> ResourceMap;
  typedef std::set<std::wstring> KeySet;
  // A load stops once the table holds more entries than this.
  static const std::size_t maxResourceMapSize = 44000;

  static ResourcesManager& instance();

  // The process uses instance(); tools and tests may hold their own.
  ResourcesManager();
  ResourcesManager(const ResourcesManager&) = delete;
  ResourcesManager& operator=(const ResourcesManager&) = delete;
  virtual ~ResourcesManager();

  // Lookups copy the text out: callers never hold references into the table.
  std::wstring getString(const std::wstring& key, const std::wstring& defaultValue) override;
  std::wstring getString(const std::wstring& key) override;
  bool stringExists(const std::wstring& key);
  void reset();
  // Reads one more table; its texts replace those under the same keys. A
  // missing file does nothing; a bad one keeps what was read before it.
  void loadAdditionalResourceFile(const std::string& path);
  void loadAdditionalResourceFile(const std::wstring& path);

  // The folder of the string tables (by default "lang" in the installation).
  void setResourcesPath(const std::wstring& folder);
  // Replaces the table by the "default" and English tables and, when
  // `localized`, those of the current language and of language and
  // country, each overriding the ones before. When no table is found the
  // texts already loaded stay.
  void loadResourceFile(bool localized);
  // The same tables of a theme folder, over the texts already loaded.
  void loadAdditionalResourceFiles(const std::wstring& folder, bool localized);
  // The table of `localeCode` ("de_DE", "fr"; empty: the current locale):
  // with `existingOnly`, the most specific table installed (English last;
  // empty when there is none), otherwise the most specific name whether or
  // not it exists. UTF-8.
  std::string getLanguageResourceFile(bool existingOnly, const std::string& localeCode);

  // Takes a language (a name of the language table such as "German", or a
  // code such as "de" or "zh-TW"), a country (a name or a code; may be empty)
  // and a code page (may be empty). False when the language is unknown.
  bool setCurrentLocale(const std::wstring& language, const std::wstring& country, const std::wstring& codePage);
  // strftime formats, with the Windows forms "%#c", "%#x" and "%#d" (no
  // leading zero) understood.
  std::wstring formatTime(const std::wstring& format, const std::tm& time);
  // The user's locale (LC_ALL, LC_MESSAGES or LANG) as the names that
  // setCurrentLocale takes: "German", "Germany", "65001".
  std::wstring getSystemLanguageName() const;
  std::wstring getSystemCountryName() const;
  std::wstring getSystemCodePage() const;
  // The current language's code ("en", "de", "zh_CN"); with `installedOnly`,
  // "en" when no string table of that language is installed.
  std::string getCurrentLanguageCode(bool installedOnly);
  std::locale getCurrentLocale();

  // Names and codes of a locale. A locale is named the C runtime's way
  // ("English_United States.1252"); POSIX names ("en_US.UTF-8") are first
  // turned into that form through the two tables.
  std::wstring getLanguageName(const std::locale& locale) const;
  std::wstring getCountryName(const std::locale& locale) const;
  std::string getLocaleCode(const std::locale& locale) const;
  std::wstring getLanguageName(const std::string& localeName) const;
  std::wstring getCountryName(const std::string& localeName) const;
  std::string getLocaleCode(const std::string& localeName) const;
  std::string getLanguageCode(const std::wstring& languageName) const;
  std::string getCountryCode(const std::wstring& countryName) const;
  std::string getCurrentLocaleCode() const;
  // "de_DE.UTF-8" as "German_Germany.65001"; "C" for the classic locale.
  std::string windowsLocaleName(const std::string& posixName) const;

 private:
  static void parseJavaResourceFile(std::string fileName, ResourceMap& dest, KeySet& redundantEntries);
  void initializeLanguageMap();
  void initializeCountryMap();
  std::string languageNameForCode(const std::string& code) const;
  std::string countryNameForCode(const std::string& code) const;
  std::string currentLocaleName() const;
  std::vector<std::string> localeParts(bool localized) const;
  std::string tablePath(const std::wstring& folder, const std::string& localePart) const;
  std::wstring resourcesFolder() const;

  ResourceMap table_;
  mutable ACE_Thread_Mutex mutex_;  // guards the table, the folder and the current locale
  std::wstring resourcesPath_;
  std::locale currentLocale_;
  unsigned int currentCodePage_;
  std::map<std::string, std::string> languageMap_;
  std::map<std::string, std::string> countryMap_;
  std::wstring currentLocaleName_;  // the current locale, named the C runtime's way
  const std::string prefix_;
  const std::string extension_;
};

}  // namespace Data
}  // namespace VRQ
