#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/paths.h>
#include <kernel/utf8.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace win {

const char* const kElevatedVariable = "QUENBY_ELEVATED";

namespace {

std::mutex consentMutex;
ConsentPrompt consent;
std::atomic<int> adminAnswer{-1};

std::string rootsFile() { return userDataFolder() + "/protected-roots"; }

struct Roots {
  std::vector<std::string> folders;
  std::vector<std::wstring> keys;
};

Roots readRoots() {
  Roots roots;
  std::ifstream in(rootsFile());
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 7, "folder ") == 0) {
      std::string folder = line.substr(7);
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      if (!folder.empty()) roots.folders.push_back(folder);
    } else if (line.compare(0, 4, "key ") == 0) {
      roots.keys.push_back(fromUtf8(line.substr(4)));
    }
  }
  return roots;
}

std::wstring folded(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c == L'/') c = L'\\';
  }
  return text;
}

template <typename Text>
bool under(const Text& path, const Text& root, typename Text::value_type separator) {
  if (path == root) return true;
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == separator;
}

}  // namespace

void setProtectedRoots(const std::vector<std::string>& folders, const std::vector<std::wstring>& keys) {
  std::ofstream out(rootsFile(), std::ios::trunc);
  for (const std::string& folder : folders) out << "folder " << folder << "\n";
  for (const std::wstring& key : keys) out << "key " << toUtf8(key) << "\n";
}

void clearProtectedRoots() { std::remove(rootsFile().c_str()); }

bool isProcessElevated() {
  const char* mark = std::getenv(kElevatedVariable);
  return mark != nullptr && std::string(mark) == "1";
}

bool isProtectedFolderChange(const std::string& path) {
  if (isProcessElevated()) return false;
  for (const std::string& root : readRoots().folders)
    if (under(path, root, '/')) return true;
  return false;
}

bool refuseProtectedChange(const std::string& path) {
  std::string absolute = path;
  if (absolute.empty() || absolute[0] != '/') {
    char current[4096];
    if (::getcwd(current, sizeof current) == nullptr) return false;
    absolute = std::string(current) + "/" + absolute;
  }
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  if (!isProtectedFolderChange(absolute)) return false;
  SetLastError(ERROR_ACCESS_DENIED);
  return true;
}

bool isProtectedKeyChange(const std::wstring& keyPath) {
  if (isProcessElevated()) return false;
  const std::wstring key = folded(keyPath);
  for (const std::wstring& root : readRoots().keys)
    if (under(key, folded(root), L'\\')) return true;
  return false;
}

ConsentPrompt setConsentPrompt(ConsentPrompt prompt) {
  std::lock_guard<std::mutex> lock(consentMutex);
  ConsentPrompt previous = std::move(consent);
  consent = std::move(prompt);
  return previous;
}

bool askConsent(const std::string& program) {
  ConsentPrompt prompt;
  {
    std::lock_guard<std::mutex> lock(consentMutex);
    prompt = consent;
  }
  return prompt ? prompt(program) : false;
}

void fixAdminAnswer(int answer) { adminAnswer = answer; }

}  // namespace win

BOOL IsUserAnAdmin() {
  const int fixed = win::adminAnswer.load();
  if (fixed >= 0) return fixed != 0 ? TRUE : FALSE;
  return win::isProcessElevated() || ::geteuid() == 0 ? TRUE : FALSE;
}
