#include "Update/Helper/HelperService.h"

#include <kernel/library.h>
#include <kernel/loopbackpeer.h>
#include <kernel/paths.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Update/FileUtils.h"
#include "Update/Helper/HelperState.h"
#include "Update/Logger.h"
#include "Update/RollbackInfo.h"
#include "Update/TextHelpers.h"

namespace ASUHelper {

namespace {

std::string userNameOf(unsigned uid) {
  const passwd* entry = getpwuid(uid);
  return entry != nullptr && entry->pw_name != nullptr ? entry->pw_name : std::string();
}

std::wstring programPath() {
  wchar_t path[4096] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
  return std::wstring(path, length);
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool sameContent(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  if (!S_ISREG(first.st_mode) || !S_ISREG(second.st_mode) || first.st_size != second.st_size) return false;
  return readWhole(a) == readWhole(b);
}

}  // namespace

AccessPolicy::AccessPolicy(unsigned uid, const std::string& userName, const std::vector<std::wstring>& roots)
    : uid_(uid), userName_(userName), roots_(roots) {}

AccessPolicy AccessPolicy::ofThisProcess() {
  const unsigned uid = getuid();
  std::vector<std::wstring> roots;
  // The installation: the parent of the program's folder.
  const std::wstring program = programPath();
  const std::wstring installation = FileUtils::installationOf(program);
  if (!installation.empty()) roots.push_back(installation);
  // A copy started from the user's work folder also serves the installation
  // it was copied from.
  bool isCopy = false;
  const std::wstring originInstallation = originInstallationOf(program, isCopy);
  if (!originInstallation.empty()) roots.push_back(originInstallation);
  roots.push_back(fromUtf8(win::userDataFolder()));
  if (const passwd* entry = getpwuid(uid)) {
    if (entry->pw_dir != nullptr) roots.push_back(fromUtf8(entry->pw_dir));
  }
  return AccessPolicy(uid, userNameOf(uid), roots);
}

std::wstring originInstallationOf(const std::wstring& program, bool& isCopy) {
  const std::string named = toUtf8(program) + ".installation";
  struct stat info {};
  isCopy = ::lstat(named.c_str(), &info) == 0;
  // Only an installation that holds this very program counts, so a forged
  // name reaches nowhere else.
  const std::wstring origin = fromUtf8(readWhole(named));
  if (origin.empty() || !sameContent(toUtf8(origin), toUtf8(program))) return std::wstring();
  return FileUtils::installationOf(origin);
}

void loadLibrariesFromInstallationOf(const std::wstring& program) {
  bool isCopy = false;
  std::wstring installation = originInstallationOf(program, isCopy);
  if (!isCopy) installation = FileUtils::installationOf(program);
  // Set before anything is loaded: an elevated process must not take a
  // library from a folder its user can write, nor from the current one.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_USER_DIRS);
  if (installation.empty()) {
    ASUScriptEngine::logLine("Orrick: no installation named beside %s; the installer libraries are not loaded",
                             program);
    return;
  }
  if (AddDllDirectory((installation + L"/lib").c_str()) == nullptr)
    ASUScriptEngine::logLine("Orrick: cannot load libraries from %s/lib", installation);
}

bool AccessPolicy::allowsUser(const std::wstring& user) const {
  return !userName_.empty() && toUtf8(user) == userName_;
}

bool AccessPolicy::allowsPath(const std::wstring& path) const { return roots_.contains(path); }

int portOfEndpoint(const std::string& endpoint) {
  static const char* const kPrefixes[] = {"http://127.0.0.1:", "http://localhost:"};
  for (const char* prefix : kPrefixes) {
    const std::size_t length = std::strlen(prefix);
    if (endpoint.compare(0, length, prefix) != 0) continue;
    std::string rest = endpoint.substr(length);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty() || rest.size() > 5 || rest.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int port = std::atoi(rest.c_str());
    return port > 0 && port < 65536 ? port : 0;
  }
  return 0;
}

int serve(const std::string& endpoint, const AccessPolicy& policy, int parent) {
  const int port = portOfEndpoint(endpoint);
  if (port == 0) {
    ASUScriptEngine::logLine("Orrick: not an endpoint of this machine: %s", endpoint);
    return 2;
  }
  struct soap* soap = soap_new();
  if (soap == nullptr) return 1;
  soap_set_namespaces(soap, ASUProtocol::helperNamespaces());
  soap->bind_flags = SO_REUSEADDR;
  // Wakes five times a second (negative: microseconds) to see whether the
  // process that started us is gone, so that a helper whose client died
  // does not outlive it by long.
  soap->accept_timeout = -200000;
  soap->recv_timeout = 60;
  soap->send_timeout = 60;
  HelperState state(policy);
  soap->user = &state;
  int code = 0;
  if (!soap_valid_socket(soap_bind(soap, "127.0.0.1", port, 16))) {
    ASUScriptEngine::logLine("Orrick: cannot listen on port %d: %d", port, soap->errnum);
    code = 1;
  } else {
    ASUScriptEngine::logLine("Orrick: listening on %s", endpoint);
    while (!state.terminated) {
      if (getppid() != parent) {
        ASUScriptEngine::logLine("Orrick: the process that started it has ended");
        break;
      }
      const SOAP_SOCKET socket = soap_accept(soap);
      if (!soap_valid_socket(socket)) continue;  // the time-out, or a failed accept
      unsigned uid = 0;
      if (!win::loopbackPeerUid(socket, uid) || uid != policy.uid()) {
        ASUScriptEngine::logLine("Orrick: refused a connection from a process of another user (uid %d)",
                                 static_cast<long>(uid));
        soap_force_closesock(soap);
        continue;
      }
      if (ASUProtocol::soap_serve(soap) != SOAP_OK && soap->error != SOAP_EOF)
        ASUScriptEngine::logLine("Orrick: a request failed: %d", soap->error);
      soap_destroy(soap);
      soap_end(soap);
    }
    ASUScriptEngine::logLine("Orrick: ends");
  }
  soap_destroy(soap);
  soap_end(soap);
  soap_free(soap);
  return code;
}

int cleanRollback(const std::wstring& folder, const AccessPolicy& policy) {
  if (!policy.allowsPath(folder)) {
    ASUScriptEngine::logLine("Orrick: refused to clean a folder outside its reach: %s", folder);
    return 1;
  }
  int code = 0;
  const std::wstring transitional = ASUScriptEngine::transitionalFolderOf(folder);
  if (FileUtils::isDirectory(transitional)) {
    if (FileUtils::deleteDir(transitional)) {
      ASUScriptEngine::logLine("Orrick: deleted the transitional restore folder: %s", transitional);
    } else {
      ASUScriptEngine::logLine("Orrick: unable to delete %s", transitional);
      code = 1;
    }
  }
  if (!FileUtils::isDirectory(folder)) return code;
  std::vector<FileUtils::DirEntry> entries;
  FileUtils::listDir(folder, L"*", entries);
  bool holdsBlock = false;
  for (const FileUtils::DirEntry& entry : entries)
    if (entry.isDirectory && entry.name != L"." && entry.name != L"..") holdsBlock = true;
  if (holdsBlock) {
    ASUScriptEngine::logLine("Orrick: kept the rollback folder for the next run's recovery: %s", folder);
  } else if (FileUtils::deleteDir(folder)) {
    ASUScriptEngine::logLine("Orrick: deleted the empty rollback folder: %s", folder);
  } else {
    ASUScriptEngine::logLine("Orrick: unable to delete %s", folder);
    code = 1;
  }
  return code;
}

int helperMain(int argc, char** argv) {
  const int parent = getppid();
  std::string scratch = win::userDataFolder() + "/Update";
  FileUtils::createDirectories(scratch);
  ASUScriptEngine::Logger log;
  log.open(scratch + "/Orrick.log", true);
  ASUScriptEngine::logger = &log;
  int code = 2;
  if (argc != 2) {
    log.log("Orrick: expects one argument, the endpoint");
  } else {
    const std::string argument = argv[1];
    static const std::string kClean = "cleanASURollback:";
    loadLibrariesFromInstallationOf(programPath());
    const AccessPolicy policy = AccessPolicy::ofThisProcess();
    if (argument.compare(0, kClean.size(), kClean) == 0)
      code = cleanRollback(fromUtf8(argument.substr(kClean.size())), policy);
    else
      code = serve(argument, policy, parent);
  }
  ASUScriptEngine::logger = nullptr;
  return code;
}

}  // namespace ASUHelper
