#include "Skin/ThemeInfoBase.h"

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/ListJoiner.h"
#include "Skin/ThemeFileException.h"
#include "vrqmisc/PreferenceFile.h"

namespace VRQ {
namespace Skin {

namespace {
const wchar_t* const kSection = L"skininfo";
}  // namespace

ThemeInfoBase::ThemeInfoBase() : styles_(1, L"standard"), callDock_(false) {}

ThemeInfoBase::ThemeInfoBase(const std::wstring& themeFile) : callDock_(false) {
  VRQ_TRACE_FUNCTION_ARGS("themeFile=" << themeFile);
  VRQ_ASSERT(themeFile !=L"");
  setThemeFile(themeFile);

  subFolder_ = readKey(L"subfolder", L"");
  if (subFolder_.empty()) {
    VRQ_THROW_INFO(ThemeFileException(), "No sub-folder defined in theme configuration file.");
  }
  title_ = readKey(L"title", L"");
  if (title_.empty()) {
    VRQ_THROW_INFO(ThemeFileException(), "No title defined in theme configuration file.");
  }
  for (const std::wstring& language : tokenizeString(readKey(L"languages", L""), L",")) {
    languages_.insert(trim(language));
  }
  setStyles(readKey(L"styles", L""));
  callDock_ = readPreferenceBool(kSection, L"calldock", false, themeFile_);
  version_ = readKey(L"version", L"0.0");
}

ThemeInfoBase::~ThemeInfoBase() = default;

void ThemeInfoBase::setThemeFile(const std::wstring& themeFile) {
  VRQ_ASSERT(themeFile !=L"");
  themeFile_ = themeFile;
  themeFileFolder_ = getPathFromPath(themeFile);
}

std::wstring ThemeInfoBase::getPath() const { return themeFileFolder_ + subFolder_ + L"/"; }

int ThemeInfoBase::getStyleCount() const { return static_cast<int>(styles_.size()); }

std::wstring ThemeInfoBase::getStyleTitle(int position) const {
  if (position < 0 || position >= getStyleCount()) {
    VRQ_TRACE_ERROR("Invalid style requested. Bad theme file? The current is: " << themeFile_);
    position = 0;
  }
  return styles_[position];
}

std::wstring ThemeInfoBase::getStyleString() const {
  std::wstring joined;
  for (const std::wstring& style : styles_) {
    if (!joined.empty()) joined += L",";
    joined += style;
  }
  return joined;
}

std::wstring ThemeInfoBase::getLanguageString() const { return languageSetToString(languages_); }

std::wstring ThemeInfoBase::languageSetToString(const LanguageSet& languages) {
  ListJoiner joiner(L",");
  for (const std::wstring& language : languages) joiner(language);
  return joiner.str();
}

void ThemeInfoBase::serialize() {
  VRQ_TRACE_FUNCTION();
  writeKey(L"title", title_);
  writeKey(L"subfolder", subFolder_);
  writeKey(L"languages", getLanguageString());
  writeKey(L"styles", getStyleString());
  writeKey(L"version", version_);
}

std::wstring ThemeInfoBase::readKey(const wchar_t* key, const std::wstring& defaultValue) const {
  return readPreferenceString(kSection, key, defaultValue, themeFile_);
}

void ThemeInfoBase::writeKey(const wchar_t* key, const std::wstring& value) const {
  writePreferenceString(kSection, key, value, themeFile_);
}

void ThemeInfoBase::setStyles(const std::wstring& styles) {
  styles_ = tokenizeString(styles, L",");
  if (styles_.empty()) styles_.push_back(L"Standard");
}

}  // namespace Skin
}  // namespace VRQ
