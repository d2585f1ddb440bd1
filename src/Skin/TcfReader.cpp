#include "Skin/TcfReader.h"
#include "Misc/Runtime.h"

#include "Misc/StringUtils.h"
#include "Skin/ThemeFileException.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/FileSearch.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Skin {

TcfReader& TcfReader::instance() {
  return VRQ::Misc::Runtime::current().object<TcfReader>([] { return new TcfReader; });
}

TcfReader::TcfReader() = default;

TcfReader::~TcfReader() = default;

void TcfReader::populateThemes(const std::wstring& folder) {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << folder);
  themes_.clear();
  bool themeTaken = false;
  for (const std::wstring& file : getFiles(folder, L"*.tcf")) {
    ThemeInfo theme;
    try {
      theme = ThemeInfo(file);
    } catch (const ThemeFileException&) {
      // The reason is in the throw report; the file is left out.
      VRQ_TRACE_ERROR("Skipping invalid TCF file: " << file);
      continue;
    }
    if (!suitsThisClient(theme.getVersion())) {
      VRQ_TRACE_ERROR("Theme: " << theme.getTitle() << " not supported.");
      continue;
    }
    if (themes_.count(theme.getTitle()) != 0) {
      VRQ_TRACE_ERROR("A theme with title " << theme.getTitle()
                                            << " already exists. Theme titles must be unique.");
      continue;
    }
    themeTaken = true;
    themes_.emplace(theme.getTitle(), theme);
  }
  if (!themeTaken) {
    VRQ_TRACE_ERROR("No valid TCF file is found in theme folder: " << folder);
  }
}

bool TcfReader::suitsThisClient(const std::wstring& version) {
  return stringCompareIgnoreCase(version, getBuildVersion(), 3) == 0 ||
         stringCompareIgnoreCase(version, Data::KeswinIni::instance().getUserAgentVersionNumberNoBuild(), 3) == 0;
}

std::list<std::wstring> TcfReader::getAllThemes() const {
  std::list<std::wstring> titles;
  for (const auto& entry : themes_) titles.push_back(entry.first);
  return titles;
}

ThemeInfo TcfReader::getThemeInfo(const std::wstring& title) const {
  for (const auto& entry : themes_) {
    if (equalsIgnoreCase(entry.first, title)) return entry.second;
  }
  throw ThemeInfoNotFoundException();
}

}  // namespace Skin
}  // namespace VRQ
