/*
 * Starts a program from a shell-execute structure, asking for consent first when the verb or a
 * manifest next to the program calls for administrator rights. A request passes through the
 * structure and verb checks, path translation, the elevation decision, and the building of the
 * command line and environment before the process is created. The elevation state reaches the
 * child as a variable in its environment block. After the first check, failures are reported both
 * in hInstApp and through SetLastError.
 */
#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/handles.h>
#include <kernel/pathrules.h>
#include <kernel/process.h>
#include <kernel/shellapi.h>
#include <kernel/utf8.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
// Windows' ERROR_NO_ASSOCIATION.
const DWORD kNoAssociation = 1155;
}  // namespace

namespace {

// A manifest beside the program asking for administrator rights.
bool asksForAdministrator(const std::string& program) {
  // The suffix is added to the full name, so "/opt/a/setup.exe" looks for
  // "/opt/a/setup.exe.manifest". A manifest that cannot be opened counts as no request.
  std::ifstream manifest(program + ".manifest");
  if (!manifest) return false;
  std::stringstream text;
  text << manifest.rdbuf();
  return text.str().find("requireAdministrator") != std::string::npos;
}

// Our environment as a wide block, the elevation mark set when asked.
std::wstring environmentBlock(bool elevated) {
  std::wstring block;
  const std::string mark = std::string(win::kElevatedVariable) + "=";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // An inherited mark is dropped, so the child's mark depends only on the argument and never
    // appears twice.
    if (std::string(*entry).compare(0, mark.size(), mark) == 0) continue;
    block += win::fromUtf8(*entry);
    block += L'\0';
  }
  if (elevated) {
    block += win::fromUtf8(mark + "1");
    block += L'\0';
  }
  // Each entry ends in its own null; this extra one ends the whole block.
  block += L'\0';
  return block;
}

}  // namespace

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
  if (info == nullptr || info->cbSize != sizeof(SHELLEXECUTEINFOW) || info->lpFile == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Cleared before the later steps can fail, so those errors leave no stale handle with the
  // caller.
  info->hProcess = nullptr;
  const std::wstring verb = info->lpVerb != nullptr ? info->lpVerb : L"";
  if (!verb.empty() && verb != L"open" && verb != L"runas") {
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
    SetLastError(kNoAssociation);
    return FALSE;
  }
  // Callers pass Windows paths (a program's folder, kept with backslashes);
  // taken as the file layer takes them.
  const std::string program = winpath::toPosix(std::wstring(info->lpFile));
  const std::wstring programPath = win::fromUtf8(program);
  const std::wstring directory =
      info->lpDirectory != nullptr ? win::fromUtf8(winpath::toPosix(std::wstring(info->lpDirectory))) : L"";
  const bool elevate = verb == L"runas" || asksForAdministrator(program);
  if (elevate && !win::isProcessElevated() && !win::askConsent(program)) {
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_ACCESSDENIED));
    SetLastError(ERROR_CANCELLED);
    return FALSE;
  }
  // The quotes keep a path with spaces as one argument; the parameters follow as the caller wrote
  // them.
  std::wstring commandLine = L"\"" + programPath + L"\"";
  if (info->lpParameters != nullptr && *info->lpParameters != L'\0')
    commandLine += L" " + std::wstring(info->lpParameters);
  // A process that is already elevated passes the mark on even for a plain "open".
  std::wstring environment = environmentBlock(elevate || win::isProcessElevated());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(programPath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      &environment[0], directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
    const DWORD error = GetLastError();
    info->hInstApp =
        reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(error == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF));
    SetLastError(error);
    return FALSE;
  }
  // The thread handle is never handed out. The process handle goes to the caller, who must then
  // close it, only when the mask asks for it.
  CloseHandle(process.hThread);
  if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
    info->hProcess = process.hProcess;
  else
    CloseHandle(process.hProcess);
  // Shell execute reports success as a value above 32.
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(33));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
