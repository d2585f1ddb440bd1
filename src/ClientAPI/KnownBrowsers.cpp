/*
 * Turns a requested browser name into the path of an executable on the search path, or an empty
 * string. The last component of the request must be in a set built from a fixed list and the
 * desktop entries; the PATH folders are then tried in order. No state is kept between calls, so a
 * newly installed browser counts at the next lookup.
 */
#include "ClientAPI/KnownBrowsers.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace ClientAPI {

namespace {

namespace fs = std::filesystem;

const char* const kUsualBrowsers[] = {
    "firefox",        "firefox-esr",
    "chromium",       "chromium-browser",
    "google-chrome",  "google-chrome-stable",
    "microsoft-edge", "brave-browser",
    "vivaldi",        "opera",
    "epiphany",       "konqueror",
    "falkon",         "midori",
    "qutebrowser",    "x-www-browser",
};

// An unset or empty variable takes the fallback. Empty parts are dropped, so "/a::/b" gives "/a"
// and "/b", and an empty PATH element does not stand for the current folder.
std::vector<std::string> splitPath(const char* value, const char* fallback) {
  std::vector<std::string> parts;
  std::stringstream in(value != nullptr && *value != '\0' ? value : fallback);
  std::string part;
  while (std::getline(in, part, ':'))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// The program a desktop entry starts: the first word of its Exec line.
void addDesktopBrowser(const fs::path& entry, std::set<std::string>& names) {
  std::ifstream in(entry);
  std::string line;
  std::string exec;
  bool browser = false;
  bool inEntry = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      // Other groups, such as desktop actions, can have Exec lines of their own, which would
      // otherwise replace the main one.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry) continue;
    if (line.rfind("Categories=", 0) == 0)
      browser = (";" + line.substr(11) + ";").find(";WebBrowser;") != std::string::npos;
    if (line.rfind("Exec=", 0) == 0) {
      const std::string command = line.substr(5);
      exec = command.substr(0, command.find(' '));
    }
  }
  if (!browser || exec.empty()) return;
  // "Exec=/usr/bin/firefox %u" adds "firefox"; the next line adds the entry's own file name
  // without ".desktop".
  names.insert(fs::path(exec).filename().string());
  names.insert(entry.stem().string());
}

std::set<std::string> browserNames() {
  std::set<std::string> names(std::begin(kUsualBrowsers), std::end(kUsualBrowsers));
  std::vector<std::string> roots;
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home != nullptr && *home != '\0') {
    roots.push_back(home);
  } else if (const char* user = std::getenv("HOME")) {
    roots.push_back(std::string(user) + "/.local/share");
  }
  for (const std::string& dir : splitPath(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
    roots.push_back(dir);
  for (const std::string& root : roots) {
    // With an error code, a missing or unreadable folder ends its own loop instead of throwing.
    std::error_code error;
    for (fs::directory_iterator it(fs::path(root) / "applications", error), end; !error && it != end;
         it.increment(error)) {
      if (it->path().extension() == ".desktop") addDesktopBrowser(it->path(), names);
    }
  }
  return names;
}

bool isExecutableFile(const fs::path& path) {
  std::error_code error;
  // Folders usually have the execute bit too, hence the test for a regular file.
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::wstring knownBrowserPath(const std::wstring& name) {
  if (name.empty()) return std::wstring();
  const fs::path given(toUtf8(name));
  const std::string program = given.filename().string();
  if (program.empty() || browserNames().count(program) == 0) return std::wstring();
  // Whatever folder the name gives, the browser is the one on the search
  // path: a program of that name elsewhere may be anything.
  for (const std::string& dir : splitPath(std::getenv("PATH"), "/usr/bin:/bin")) {
    const fs::path candidate = fs::path(dir) / program;
    if (!isExecutableFile(candidate)) continue;
    // A request with a folder must resolve, links followed, to the same file as the candidate;
    // otherwise the next PATH folder is tried. The result is the candidate's path, not the
    // requested spelling.
    if (given.has_parent_path()) {
      std::error_code error;
      const fs::path named = fs::weakly_canonical(given, error);
      if (error || named != fs::weakly_canonical(candidate, error) || error) continue;
    }
    return fromUtf8(candidate.string());
  }
  return std::wstring();
}

}  // namespace ClientAPI
}  // namespace VRQ
