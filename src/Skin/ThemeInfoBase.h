#pragma once
// The general keys of a theme configuration file (.tcf, an ini file with one
// section, "skininfo"): title, folder of the theme's files, languages,
// styles, the client version it was made for and the call-dock flag.

#include <set>
#include <string>
#include <vector>

namespace VRQ {
namespace Skin {

class ThemeInfoBase {
 public:
  typedef std::set<std::wstring> LanguageSet;
  typedef std::vector<std::wstring> StyleList;

  ThemeInfoBase();
  // Reads the general keys; throws ThemeFileException when the sub-folder
  // or the title is missing.
  explicit ThemeInfoBase(const std::wstring& themeFile);
  virtual ~ThemeInfoBase();

  void setThemeFile(const std::wstring& themeFile);
  const std::wstring& getThemeFile() const { return themeFile_; }
  // The theme's folder: the configuration file's folder, the sub-folder, "/".
  std::wstring getPath() const;
  std::wstring getTitle() const { return title_; }
  std::wstring getSubFolder() const { return subFolder_; }
  bool getCallDock() const { return callDock_; }
  void setCallDock(bool callDock) { callDock_ = callDock; }
  std::wstring getVersion() const { return version_; }

  int getStyleCount() const;
  // A position out of range is logged and gives the first style.
  std::wstring getStyleTitle(int position) const;
  StyleList getStyles() const { return styles_; }
  std::wstring getStyleString() const;
  const LanguageSet& getLanguages() const { return languages_; }
  std::wstring getLanguageString() const;
  static std::wstring languageSetToString(const LanguageSet& languages);

  // Writes the general keys back into the theme file (not the call-dock flag).
  virtual void serialize();

 protected:
  // Wraps readPreferenceString on the theme file's "skininfo" section.
  std::wstring readKey(const wchar_t* key, const std::wstring& defaultValue) const;
  void writeKey(const wchar_t* key, const std::wstring& value) const;

 private:
  void setStyles(const std::wstring& styles);

  std::wstring themeFile_;
  std::wstring themeFileFolder_;
  std::wstring title_;
  std::wstring subFolder_;
  StyleList styles_;
  LanguageSet languages_;
  bool callDock_;
  std::wstring version_;
};

}  // namespace Skin
}  // namespace VRQ
