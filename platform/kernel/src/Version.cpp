/*
 * Answers the Windows version queries from one shared record, guarded by a mutex. The first query
 * fills the record from the environment or the defaults and later ones reuse it, until a caller
 * sets another version or resets it. Both query forms share one template and differ just in how
 * they copy the service pack text.
 */
#include <kernel/errors.h>
#include <kernel/version.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct Reported {
  DWORD major = 6;
  DWORD minor = 0;
  DWORD build = 6002;
  DWORD platformId = VER_PLATFORM_WIN32_NT;
  std::string servicePack = "Service Pack 2";
};

std::mutex g_mutex;
bool g_set = false;
Reported g_reported;

Reported fromEnvironment() {
  Reported r;
  const char* text = std::getenv("QUENBY_WINDOWS_VERSION");
  unsigned major = 0, minor = 0, build = 0;
  if (text != nullptr) {
    int fields = std::sscanf(text, "%u.%u.%u", &major, &minor, &build);
    if (fields >= 2) {
      r.major = major;
      r.minor = minor;
      // "10.0" reads as two fields and gives build 0; "6" reads as one and leaves the defaults in
      // place.
      r.build = fields == 3 ? build : 0;
      r.servicePack.clear();
    }
  }
  return r;
}

// Returns a copy, so the caller can read the text after the lock is released, even while another
// thread sets a new version.
Reported reportedVersion() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_set) {
    g_reported = fromEnvironment();
    g_set = true;
  }
  return g_reported;
}

template <typename Info>
BOOL fill(Info* info, void (*copyText)(Info*, const std::string&)) {
  // The caller must fill in the size first, and it has to match this structure exactly.
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(Info)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  Reported r = reportedVersion();
  info->dwMajorVersion = r.major;
  info->dwMinorVersion = r.minor;
  info->dwBuildNumber = r.build;
  info->dwPlatformId = r.platformId;
  copyText(info, r.servicePack);
  return TRUE;
}

}  // namespace

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  return fill<OSVERSIONINFOA>(info, [](OSVERSIONINFOA* i, const std::string& text) {
    std::memset(i->szCSDVersion, 0, sizeof i->szCSDVersion);
    std::strncpy(i->szCSDVersion, text.c_str(), sizeof i->szCSDVersion - 1);
  });
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  return fill<OSVERSIONINFOW>(info, [](OSVERSIONINFOW* i, const std::string& text) {
    std::memset(i->szCSDVersion, 0, sizeof i->szCSDVersion);
    // Stops after 127 characters, so the last zero from memset ends the text.
    for (std::size_t k = 0; k < text.size() && k + 1 < 128; ++k) i->szCSDVersion[k] = static_cast<WCHAR>(text[k]);
  });
}

namespace win {

void setReportedVersion(DWORD major, DWORD minor, DWORD build, DWORD platformId, const char* servicePack) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_reported.major = major;
  g_reported.minor = minor;
  g_reported.build = build;
  g_reported.platformId = platformId;
  g_reported.servicePack = servicePack != nullptr ? servicePack : "";
  // Keeps the next query from replacing these values with the environment's.
  g_set = true;
}

void resetReportedVersion() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_set = false;
}

}  // namespace win
