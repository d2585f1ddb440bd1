// The UI level, the external handler and the log: process-wide settings, as
// the installer keeps them, each setter answering what it replaced.

#include <sys/stat.h>

#include <cstdio>
#include <mutex>

#include <kernel/pathrules.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>

#include "Log.h"

namespace msi {
namespace {

struct Settings {
  std::mutex mutex;
  INSTALLUILEVEL level = INSTALLUILEVEL_DEFAULT;
  INSTALLUI_HANDLERW handler = nullptr;
  DWORD filter = 0;
  LPVOID context = nullptr;
  DWORD logMode = 0;
  std::string logFile;
};

Settings& settings() {
  static Settings s;
  return s;
}

const char* kindName(UINT kind) {
  switch (kind) {
    case INSTALLMESSAGE_FATALEXIT: return "FATALEXIT";
    case INSTALLMESSAGE_ERROR: return "ERROR";
    case INSTALLMESSAGE_WARNING: return "WARNING";
    case INSTALLMESSAGE_USER: return "USER";
    case INSTALLMESSAGE_INFO: return "INFO";
    case INSTALLMESSAGE_OUTOFDISKSPACE: return "OUTOFDISKSPACE";
    case INSTALLMESSAGE_ACTIONSTART: return "ACTIONSTART";
    case INSTALLMESSAGE_ACTIONDATA: return "ACTIONDATA";
    case INSTALLMESSAGE_PROGRESS: return "PROGRESS";
    case INSTALLMESSAGE_COMMONDATA: return "COMMONDATA";
    case INSTALLMESSAGE_INITIALIZE: return "INITIALIZE";
    case INSTALLMESSAGE_TERMINATE: return "TERMINATE";
    case INSTALLMESSAGE_SHOWDIALOG: return "SHOWDIALOG";
    default: return "MESSAGE";
  }
}

void appendToLog(const std::string& file, const std::string& line) {
  std::FILE* out = std::fopen(file.c_str(), "a");
  if (out == nullptr) return;
  std::fputs(line.c_str(), out);
  std::fputc('\n', out);
  std::fclose(out);
}

}  // namespace

void logLine(const std::string& line) {
  std::string file;
  {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.logFile.empty() || (s.logMode & INSTALLLOGMODE_INFO) == 0) return;
    file = s.logFile;
  }
  appendToLog(file, line);
}

int sendMessage(UINT type, const std::wstring& text) {
  const UINT kind = type & 0xFF000000u;
  const DWORD bit = 1u << (kind >> 24);
  INSTALLUI_HANDLERW handler;
  LPVOID context;
  std::string file;
  {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    handler = (s.filter & bit) != 0 ? s.handler : nullptr;
    context = s.context;
    if ((s.logMode & bit) != 0) file = s.logFile;
  }
  if (!file.empty()) appendToLog(file, std::string(kindName(kind)) + ": " + win::toUtf8(text));
  return handler != nullptr ? handler(context, type, text.c_str()) : 0;
}

DWORD installerVersion() {
  DWORD version = (3u << 16) | 1u;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, MSI_INSTALLER_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return version;
  wchar_t text[64] = {};
  DWORD size = sizeof text - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, L"Version", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size) == ERROR_SUCCESS &&
      type == REG_SZ) {
    unsigned major = 0;
    unsigned minor = 0;
    if (std::swscanf(text, L"%u.%u", &major, &minor) >= 1) version = ((major & 0xFFFF) << 16) | (minor & 0xFFFF);
  }
  RegCloseKey(key);
  return version;
}

}  // namespace msi

using namespace msi;

extern "C" {

HRESULT WINAPI DllGetVersion(DLLVERSIONINFO* info) {
  if (info == nullptr || info->cbSize < sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
  const DWORD version = installerVersion();
  info->dwMajorVersion = version >> 16;
  info->dwMinorVersion = version & 0xFFFF;
  info->dwBuildNumber = 0;
  info->dwPlatformID = DLLVER_PLATFORM_NT;
  return S_OK;
}

INSTALLUILEVEL WINAPI MsiSetInternalUI(INSTALLUILEVEL level, HWND* window) {
  (void)window;  // no installer window exists here to own dialogs
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  const INSTALLUILEVEL previous = s.level;
  const int base = level & 0x0F;
  if (base > INSTALLUILEVEL_FULL) return INSTALLUILEVEL_NOCHANGE;
  if (level != INSTALLUILEVEL_NOCHANGE) s.level = level;
  return previous;
}

INSTALLUI_HANDLERW WINAPI MsiSetExternalUIW(INSTALLUI_HANDLERW handler, DWORD messageFilter, LPVOID context) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  const INSTALLUI_HANDLERW previous = s.handler;
  s.handler = handler;
  s.filter = handler ? messageFilter : 0;
  s.context = context;
  return previous;
}

UINT WINAPI MsiEnableLogW(DWORD logMode, LPCWSTR logFile, DWORD logAttributes) {
  // Each line is written and closed at once, so flushing needs no attribute.
  Settings& s = settings();
  std::string file = logFile && *logFile ? winpath::toPosix(std::wstring(logFile)) : std::string();
  if (!file.empty() && logMode != 0) {
    std::FILE* out = std::fopen(file.c_str(), (logAttributes & INSTALLLOGATTRIBUTES_APPEND) != 0 ? "a" : "w");
    if (out == nullptr) return ERROR_INVALID_PARAMETER;
    std::fclose(out);
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  s.logMode = file.empty() ? 0 : logMode;
  s.logFile = logMode != 0 ? file : std::string();
  return ERROR_SUCCESS;
}

}  // extern "C"
