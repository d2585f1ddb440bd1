/*
 * Supplies the executor's basic behaviour: its set-up and end, the questions to the user, the
 * abort state and some path and system helpers. Messages pass from showMessage or showErrorOnce
 * through the virtual askUser to showMessageBox, so an executor that overrides askUser redirects
 * them all. Several hooks do nothing or give a fixed answer, for derived classes to replace. An
 * abort takes two stages: requestAbort marks it pending, and isAbortRequested has the user confirm
 * it.
 */
#include "Update/ASUScriptExecutor.h"

#include <kernel/errors.h>
#include <kernel/files.h>
#include <kernel/formatmessage.h>
#include <kernel/library.h>
#include <kernel/paths.h>
#include <kernel/winsock.h>
#include <mfc/MessageBox.h>
#include <win/dialogs.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Update/Logger.h"
#include "Update/UpdateScript.h"

namespace ASUScriptEngine {

// One name for the whole process, shared by all executors.
std::wstring helperFileName = L"Orrick";

namespace {

// Windows language ids with their culture names, copied into cultures_ by the constructor. The two
// Chinese entries stay apart: 1028 gives zh, 2052 gives zh_CN.
const struct {
  int language;
  const wchar_t* culture;
} kCultures[] = {
    {1031, L"de"}, {1033, L"en"}, {1028, L"zh"}, {1036, L"fr"},    {1041, L"ja_JP"},
    {1042, L"ko"}, {2070, L"pt"}, {1049, L"ru"}, {2052, L"zh_CN"}, {3082, L"es_ES"},
};

bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Changes the caller's string in place and returns that same string.
std::wstring& withBackslashes(std::wstring& path) { return normalizeSeparators(path, false); }

}  // namespace

ASUScriptExecutor::ASUScriptExecutor() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // Built from the returned length, so a failed call (length 0) yields an empty path.
  moduleFolder_ = directoryOf(std::wstring(path, length));
  withBackslashes(moduleFolder_);
  for (const auto& entry : kCultures) cultures_[entry.language] = entry.culture;
  if (isWow64()) helperFileName = L"Orrick64";
  WSADATA data;
  socketsStarted_ = WSAStartup(0x0101, &data) == 0;
}

ASUScriptExecutor::~ASUScriptExecutor() {
  // The helper is asked to end while sockets can still be used. WSACleanup follows only a
  // successful WSAStartup, as Winsock counts the two in pairs.
  stopHelper();
  if (socketsStarted_) WSACleanup();
}

void ASUScriptExecutor::onError(const std::wstring& text) { logLine("ASUScriptExecutor::onError: %ls.", text); }

void ASUScriptExecutor::showMessage(const std::wstring& text, const std::wstring& caption) {
  askUser(text, caption, ButtonsOk, 0, nullptr);
}

MessageAnswer ASUScriptExecutor::onVerificationFailed(int, UpdateScript&) { return AnswerOther; }

void ASUScriptExecutor::onScriptParsed(UpdateScript&) {}

bool ASUScriptExecutor::launch(const std::wstring&, UpdateScript&) { return true; }

MessageAnswer ASUScriptExecutor::askUser(const std::wstring& text, const std::wstring& caption, MessageButtons buttons,
                                         int, UpdateScript*) {
  const MessageAnswer answer = showMessageBox(nullptr, text, caption, buttons);
  logLine("Message to user: %ls => %d.", text, static_cast<int>(answer));
  return answer;
}

// The question appears only while an abort is pending and unconfirmed. After Yes, each later call
// returns true without asking. Any other answer clears the pending mark, so the run goes on and
// only a new requestAbort brings the question back.
bool ASUScriptExecutor::isAbortRequested(UpdateScript& script) {
  if (abortPending_ && !abortConfirmed_) {
    const MessageAnswer answer = askUser(script.strings.getString("abortConfirmationText"),
                                         script.strings.getString("Title"), ButtonsYesNo, 2, &script);
    if (answer == AnswerYes)
      abortConfirmed_ = true;
    else
      abortPending_ = false;
  }
  return abortConfirmed_;
}

void ASUScriptExecutor::reachStep(const char* step) {
  const char* wanted = std::getenv("QUENBY_UPDATE_STOP");
  if (wanted == nullptr || std::strcmp(wanted, step) != 0) return;
  logLine("Stopped at the step: %hs", step);
  // SIGSTOP cannot be caught or ignored. If the process is continued instead of killed, the
  // function returns and the run carries on.
  std::raise(SIGSTOP);
}

void ASUScriptExecutor::onBeginUpdate(UpdateScript&) {}
void ASUScriptExecutor::onBeginRollback(UpdateScript&) {}
void ASUScriptExecutor::onBeginRecovery(UpdateScript&) {}

// Works on a copy and assigns workFolder_ last, so a refused folder leaves the earlier one in
// force.
bool ASUScriptExecutor::setUserFolder(const std::wstring& folder) {
  std::wstring work = folder;
  normalizeSeparators(work, true);
  if (work.empty() || !FileUtils::isDirectory(work)) return false;
  withTrailingSlash(work);
  workFolder_ = work;
  return true;
}

void ASUScriptExecutor::showErrorOnce(const std::wstring& text, UpdateScript& script) {
  if (errorNoticeShown_) return;
  // Set before the box opens, because a message box runs its own message loop and a call arriving
  // meanwhile must not open a second one. Later calls are dropped even when their text differs.
  errorNoticeShown_ = true;
  askUser(text, script.strings.getString("Title"), ButtonsOk, 3, &script);
}

std::string ASUScriptExecutor::resultName(int result) {
  static const std::map<int, std::string> names = {
      {ProcessNone, "ProcessNone"},
      {ProcessSuccess, "ProcessSuccess"},
      {ProcessScriptNotFound, "ProcessScriptNotFound"},
      {ProcessFileNotFound, "ProcessFileNotFound"},
      {ProcessParseError, "ProcessParseError"},
      {ProcessCancel, "ProcessCancel"},
      {ProcessAbort, "ProcessAbort"},
      {ProcessAbortRequested, "ProcessAbortRequested"},
      {ProcessRecoveryDone, "ProcessRecoveryDone"},
      {ProcessAddinError, "ProcessAddinError"},
      {ProcessError, "ProcessError"},
  };
  const auto found = names.find(result);
  return found == names.end() ? std::string() : found->second;
}

std::wstring toUserProfileFolder(const std::wstring& path, bool parent) {
  std::wstring rest = path;
  while (!rest.empty() && isSeparator(rest.back())) rest.pop_back();
  std::wstring::size_type last = rest.find_last_of(L"/\\");
  if (last == std::wstring::npos) return std::wstring();
  // Cuts the last component off: C:\Data\Team becomes C:\Data, and the name taken below is Data.
  // For Data\Team no separator remains, so all of the rest, Data, is the name.
  if (parent) {
    rest.erase(last);
    last = rest.find_last_of(L"/\\");
  }
  const std::wstring name = last == std::wstring::npos ? rest : rest.substr(last + 1);
  std::wstring profile = FileUtils::getUserProfileFolder();
  if (profile.empty()) return std::wstring();
  // Only the profile folder itself is created here; the folder in the returned path may not exist
  // yet.
  if (!FileUtils::isDirectory(profile)) FileUtils::createDirectories(profile);
  while (!profile.empty() && isSeparator(profile.back())) profile.pop_back();
  std::wstring result = profile + L"\\" + name + L"\\";
  return withBackslashes(result);
}

MessageAnswer showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                             MessageButtons buttons) {
  UINT type = MB_OK;
  switch (buttons) {
    case ButtonsOkCancel:
      type = MB_OKCANCEL;
      break;
    case ButtonsYesNo:
      type = MB_YESNO;
      break;
    case ButtonsAbortRetryIgnore:
      type = MB_ABORTRETRYIGNORE;
      break;
    case ButtonsRetryCancel:
      type = MB_RETRYCANCEL;
      break;
    // The enum has a fixed int type, so a number outside the list, such as 9, is a valid value and
    // arrives here.
    default:
      type = MB_OK;
      break;
  }
  switch (MessageBoxW(owner, text.c_str(), caption.c_str(), type)) {
    case IDOK:
      return AnswerOk;
    case IDCANCEL:
      return AnswerCancel;
    case IDYES:
      return AnswerYes;
    case IDNO:
      return AnswerNo;
    case IDABORT:
      return AnswerAbort;
    case IDRETRY:
      return AnswerRetry;
    case IDIGNORE:
      return AnswerIgnore;
    case IDCONTINUE:
      return AnswerContinue;
    case IDTRYAGAIN:
      return AnswerTryAgain;
    // Also covers MessageBoxW failing with 0. isAbortRequested then takes the answer as not Yes,
    // and the update is not aborted.
    default:
      return AnswerOther;
  }
}

bool isWow64() {
  typedef BOOL (*IsWow64Process)(HANDLE, BOOL*);
  HMODULE kernel = LoadLibraryW(L"kernel32.dll");
  if (kernel == nullptr) return false;
  const FARPROC found = GetProcAddress(kernel, "IsWow64Process");
  BOOL wow64 = FALSE;
  // The current process's pseudo handle.
  HANDLE self = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
  // A missing export or a failing call leaves wow64 at FALSE, so both count as no.
  if (found != nullptr) reinterpret_cast<IsWow64Process>(reinterpret_cast<void (*)()>(found))(self, &wow64);
  FreeLibrary(kernel);
  return wow64 != FALSE;
}

std::wstring formatSystemError(long error) {
  // The last error is read before any other system call can overwrite it.
  const DWORD code = error == -1 ? GetLastError() : static_cast<DWORD>(error);
  wchar_t buffer[512] = {};
  // Inserts are ignored because no arguments are passed: a text with %1 keeps the mark instead of
  // looking for a value. A text too long for the buffer makes the call fail with 0 and ends in the
  // fallback below.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 1033,
                                      buffer, static_cast<DWORD>(sizeof buffer / sizeof buffer[0]), nullptr);
  if (length == 0) return L"Error not found.";
  return std::wstring(buffer, length);
}

}  // namespace ASUScriptEngine
