#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"

#include <ace/Guard_T.h>
#include <kernel/codepage.h>
#include <kernel/pathrules.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/JavaResources.h"
#include "Misc/StringTablesGeneration.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace Data {

namespace {

// Raised under a table's lock with every change of any table.
std::atomic<unsigned> tablesGeneration{1};

const int s_miscId = VRQ::DbgMsg::getChannelByName("MISC");

typedef ACE_Guard<ACE_Thread_Mutex> Guard;

class VRQJavaResourceSink : public IJavaResourceSink {
 public:
  VRQJavaResourceSink(ResourcesManager::ResourceMap* dest, ResourcesManager::KeySet* redundantEntries,
                      std::size_t maxSize)
      : dest_(dest), redundantEntries_(redundantEntries), maxSize_(maxSize) {}

  bool onKeyValuePair(const std::string& key, const std::wstring& value) override {
    VRQ_ASSERT(dest_ != NULL);
    VRQ_ASSERT(redundantEntries_ != NULL);
    if (dest_ == NULL || redundantEntries_ == NULL) return false;
    // The limit counts the whole table, entries of earlier files included.
    if (dest_->size() > maxSize_) return false;
    const std::wstring wideKey = fromUtf8(key);
    if (dest_->find(wideKey) != dest_->end()) redundantEntries_->insert(wideKey);
    (*dest_)[wideKey] = value;
    return true;
  }

 private:
  ResourcesManager::ResourceMap* dest_;
  ResourcesManager::KeySet* redundantEntries_;
  std::size_t maxSize_;
};

// Reads the file as a text-mode open would: a carriage return before a line
// feed is dropped.
std::string readAsText(std::ifstream& file) {
  std::ostringstream raw;
  raw << file.rdbuf();
  const std::string bytes = raw.str();
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
}

}  // namespace

IResourceManager& IResourceManager::instance() { return ResourcesManager::instance(); }

ResourcesManager& ResourcesManager::instance() {
  return VRQ::Misc::Runtime::current().object<ResourcesManager>([] { return new ResourcesManager; });
}

ResourcesManager::ResourcesManager()
    : currentLocale_(std::locale()), currentCodePage_(CP_UTF8), prefix_("Strings"), extension_("properties") {
  initializeCountryMap();
  initializeLanguageMap();
  const std::string name = windowsLocaleName(currentLocale_.name());
  currentLocaleName_ = fromLatin1(name);
  const std::size_t point = name.find('.');
  long codePage = 0;
  if (point != std::string::npos && stringToLong(name.substr(point + 1), &codePage, 10) && codePage > 0) {
    currentCodePage_ = static_cast<unsigned int>(codePage);
  }
}

ResourcesManager::~ResourcesManager() {}

std::wstring ResourcesManager::getString(const std::wstring& key, const std::wstring& defaultValue) {
  VRQ_TRACE_FUNCTION_ARGS("stringId=" << key);
  Guard guard(mutex_);
  const ResourceMap::const_iterator found = table_.find(key);
  if (found != table_.end()) return found->second;
  VRQ_TRACE(s_miscId, "Unable to find string (stringId:\"" << key << "\") in Java Resources");
  return defaultValue;
}

std::wstring ResourcesManager::getString(const std::wstring& key) { return getString(key, key); }

std::wstring text(const std::wstring& key) { return ResourcesManager::instance().getString(key); }

std::wstring textOr(const std::wstring& key, const std::wstring& fallback) {
  return ResourcesManager::instance().getString(key, fallback);
}

bool ResourcesManager::stringExists(const std::wstring& key) {
  Guard guard(mutex_);
  return table_.find(key) != table_.end();
}

void ResourcesManager::reset() {
  Guard guard(mutex_);
  table_.clear();
  ++tablesGeneration;
}

void ResourcesManager::parseJavaResourceFile(std::string fileName, ResourceMap& dest, KeySet& redundantEntries) {
  VRQ_TRACE_FUNCTION_ARGS("filename =" << fileName);
  std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
  if (!file) VRQ_THROW(UnableToLoadJavaResourcesException("Error loading Java resources file"));
  std::istringstream text(readAsText(file));
  VRQJavaResourceSink sink(&dest, &redundantEntries, maxResourceMapSize);
  if (!parseJavaResources(text, sink)) {
    VRQ_THROW(UnableToLoadJavaResourcesException("Maximum Resource Map size exceeded"));
  }
}

void ResourcesManager::loadAdditionalResourceFile(const std::wstring& path) {
  loadAdditionalResourceFile(toCurrentCodePage(path));
}

void ResourcesManager::loadAdditionalResourceFile(const std::string& path) {
  Guard guard(mutex_);
  // Table names are matched without regard to case, as the Windows file
  // system matches them.
  const std::string file = winpath::findIgnoringCase(winpath::toPosix(path));
  if (!fileExists(file)) return;
  KeySet redundantEntries;
  // Raised first: a file that fails half way has changed the table too.
  ++tablesGeneration;
  try {
    parseJavaResourceFile(file, table_, redundantEntries);
  } catch (const UnableToLoadJavaResourcesException&) {
    // What was read before the failure stays; the caller carries on.
    VRQ_TRACE_ERROR("Unable to parse resource file: " << path);
  }
}

void ResourcesManager::setResourcesPath(const std::wstring& folder) {
  Guard guard(mutex_);
  resourcesPath_ = folder;
}

std::wstring ResourcesManager::resourcesFolder() const {
  Guard guard(mutex_);
  if (!resourcesPath_.empty()) return resourcesPath_;
  return getInstallationPath() + L"/lang";
}

std::string ResourcesManager::tablePath(const std::wstring& folder, const std::string& localePart) const {
  std::string path = toCurrentCodePage(folder);
  ensureTrailingPathSeparator(path);
  path += prefix_ + "." + localePart + "." + extension_;
  return winpath::findIgnoringCase(winpath::toPosix(path));
}

// The locale parts of the tables to read, most general first: texts no
// language translates, English (so an untranslated text still reads well),
// then the current language and the current language and country.
std::vector<std::string> ResourcesManager::localeParts(bool localized) const {
  std::vector<std::string> parts = {"default", "en"};
  if (localized) {
    const std::string name = currentLocaleName();
    const std::string language = getLanguageCode(getLanguageName(name));
    const std::string country = getCountryCode(getCountryName(name));
    if (!language.empty()) {
      parts.push_back(language);
      if (!country.empty()) parts.push_back(language + "_" + country);
    }
  }
  std::vector<std::string> unique;
  for (const std::string& part : parts) {
    bool seen = false;
    for (const std::string& u : unique) seen = seen || u == part;
    if (!seen) unique.push_back(part);
  }
  return unique;
}

void ResourcesManager::loadResourceFile(bool localized) {
  VRQ_TRACE_FUNCTION_ARGS("localized=" << localized);
  const std::wstring folder = resourcesFolder();
  // The new table is read aside and swapped in, so lookups meanwhile still
  // see the old texts and a folder without tables leaves them in place.
  ResourceMap fresh;
  bool found = false;
  for (const std::string& part : localeParts(localized)) {
    const std::string path = tablePath(folder, part);
    if (!fileExists(path)) continue;
    found = true;
    KeySet redundantEntries;
    try {
      parseJavaResourceFile(path, fresh, redundantEntries);
    } catch (const UnableToLoadJavaResourcesException&) {
      VRQ_TRACE_ERROR("Unable to parse resource file: " << path);
    }
  }
  if (!found) {
    VRQ_TRACE_ERROR("No string table found in " << folder);
    return;
  }
  Guard guard(mutex_);
  table_.swap(fresh);
  ++tablesGeneration;
}

void ResourcesManager::loadAdditionalResourceFiles(const std::wstring& folder, bool localized) {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << folder << " localized=" << localized);
  for (const std::string& part : localeParts(localized)) loadAdditionalResourceFile(tablePath(folder, part));
}

std::string ResourcesManager::getLanguageResourceFile(bool existingOnly, const std::string& localeCode) {
  VRQ_TRACE_FUNCTION_ARGS("existingOnly=" << existingOnly << " localeCode=" << localeCode);
  std::vector<std::string> parts;
  if (localeCode.empty()) {
    parts = localeParts(true);
    parts.erase(parts.begin());  // "default" holds no language
  } else {
    parts = {"en", localeCode.substr(0, localeCode.find('_')), localeCode};
  }
  const std::wstring folder = resourcesFolder();
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    const std::string path = tablePath(folder, *part);
    if (!existingOnly || fileExists(path)) return path;
  }
  return std::string();
}

std::string ResourcesManager::getCurrentLanguageCode(bool installedOnly) {
  const std::string name = currentLocaleName();
  const std::string code = getLanguageCode(getLanguageName(name));
  if (code.empty()) return "en";
  if (installedOnly && !fileExists(tablePath(resourcesFolder(), code))) return "en";
  return code;
}

std::locale ResourcesManager::getCurrentLocale() {
  Guard guard(mutex_);
  return currentLocale_;
}

std::string ResourcesManager::currentLocaleName() const {
  Guard guard(mutex_);
  return toLatin1(currentLocaleName_);
}

unsigned stringTablesGeneration() { return tablesGeneration.load(std::memory_order_acquire); }

}  // namespace Data
}  // namespace VRQ
