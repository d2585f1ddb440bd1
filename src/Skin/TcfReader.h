#pragma once
// The catalogue of installed themes: every theme configuration file of the
// skin-files folder that describes a theme for this client, by title.

#include <list>
#include <map>
#include <string>

#include "Misc/VRQException.h"
#include "Skin/ThemeInfo.h"

namespace VRQ {
namespace Skin {

class ThemeInfoNotFoundException : public VRQException {
 public:
  ThemeInfoNotFoundException() : VRQException("ThemeInfoNotFoundException", "Unable to find theme info") {}
};

class TcfReader {
 public:
  static TcfReader& instance();

  // Empty; the program uses instance(), separate catalogues are for tests.
  TcfReader();
  ~TcfReader();
  TcfReader(const TcfReader&) = delete;
  TcfReader& operator=(const TcfReader&) = delete;

  // Rebuilds the catalogue from the folder's "*.tcf" files, in name order:
  // invalid files, themes for another client version and repeated titles
  // are logged and left out.
  void populateThemes(const std::wstring& folder);
  // The titles in ascending character order (case counts).
  std::list<std::wstring> getAllThemes() const;
  // A copy of the first theme whose title equals `title` ignoring case.
  ThemeInfo getThemeInfo(const std::wstring& title) const;

 private:
  static bool suitsThisClient(const std::wstring& version);

  std::map<std::wstring, ThemeInfo> themes_;
};

}  // namespace Skin
}  // namespace VRQ
