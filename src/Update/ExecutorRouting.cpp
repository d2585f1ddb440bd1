// The executor's helper and the routing of its file operations: done here
// when this process may change the folder, otherwise by the elevated helper
// Orrick, started on demand on a loopback port and spoken to over SOAP.

#include <kernel/errors.h>
#include <kernel/files.h>
#include <kernel/handles.h>
#include <kernel/paths.h>
#include <kernel/pathrules.h>
#include <kernel/process.h>
#include <kernel/shellapi.h>
#include <kernel/version.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>

#include "Update/ASUScriptExecutor.h"
#include "Update/ASUWebService.h"
#include "Update/HelperLink.h"
#include "Update/Logger.h"
#include "Update/RollbackInfo.h"
#include "Update/TextHelpers.h"

namespace ASUScriptEngine {

std::string helperEndpoint;

namespace {

const int kShowNormal = 1;

bool windowsAllowsHelper() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 6;
}

// The folder part of a path, without its separator.
std::wstring folderOf(const std::wstring& path) {
  std::wstring folder = directoryOf(path);
  while (!folder.empty() && (folder.back() == L'/' || folder.back() == L'\\')) folder.pop_back();
  return folder;
}

void writeTextFile(const std::wstring& path, const std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

const wchar_t* const kProbeName = L"asuWriteAccess.test";

bool probe(const std::wstring& folder) {
  std::wstring name = folder + L"/" + kProbeName;
  while (FileUtils::fileExists(name) || FileUtils::isDirectory(name)) name += L"0";
  if (!FileUtils::createDir(name)) return false;
  const bool virtualized = FileUtils::isVirtualized(name);
  // A probe left behind would stay in the folder for good: a removal that
  // fails is tried once more.
  if (!FileUtils::deleteDir(name) && !FileUtils::deleteDir(name))
    ASUScriptEngine::logLine("Unable to remove the write-access probe %s", name);
  return !virtualized;
}

}  // namespace

bool hasWriteAccess(const std::wstring& folder) {
  // Every file function sees a path up to its first NUL: the probe's name
  // must grow where they look, or it is found taken for ever.
  std::wstring path = folder.substr(0, folder.find(L'\0'));
  while (!path.empty() && (path.back() == L'/' || path.back() == L'\\')) path.pop_back();
  // One separator throughout: "/", the one every file function here takes.
  normalizeSeparators(path, true);
  if (path.empty()) return false;
  if (FileUtils::isDirectory(path)) return probe(path);
  const std::wstring::size_type last = path.rfind(L'/');
  if (last == std::wstring::npos) return false;
  return hasWriteAccess(path.substr(0, last));
}

void ASUScriptExecutor::removeLeftoverProbes(const std::wstring& folder) {
  std::wstring base = folder;
  withoutTrailingSlash(base);
  std::vector<FileUtils::DirEntry> entries;
  if (base.empty() || !FileUtils::listDir(base, std::wstring(kProbeName) + L"*", entries)) return;
  for (const FileUtils::DirEntry& entry : entries) {
    const std::wstring rest = entry.name.substr(std::min(entry.name.size(), std::wcslen(kProbeName)));
    if (!entry.isDirectory || entry.name.compare(0, std::wcslen(kProbeName), kProbeName) != 0 ||
        rest.find_first_not_of(L'0') != std::wstring::npos)
      continue;
    // Only an empty one: a probe is never given anything.
    std::vector<FileUtils::DirEntry> inside;
    const std::wstring probeFolder = base + L"/" + entry.name;
    FileUtils::listDir(probeFolder, L"*", inside);
    if (inside.size() > 2) continue;
    logLine("Removing the write-access probe an interrupted run left: %s", probeFolder);
    deleteDir(probeFolder);
  }
}

void ASUScriptExecutor::setHelperPath(const std::wstring& path) {
  if (!helperPath_.empty() && helperPath_ != path) stopHelper();
  const std::wstring name = fileNameOf(path);
  if (!path.empty() && !name.empty()) helperFileName = name;
  helperPath_ = path;
}

bool ASUScriptExecutor::makeHelperCopyFolder() {
  removeHelperCopy();
  // The user's own: the work folder, else the user's update folder. The
  // folder is made fresh under a name no one held (mode 0700), so nothing
  // found there, nor a folder someone else made, is used or deleted.
  std::wstring base = workFolder_;
  if (base.empty()) {
    base = fromUtf8(win::userDataFolder() + "/Update");
    FileUtils::createDirectories(base);
  }
  withTrailingSlash(base);
  std::string folder = winpath::toPosix(toUtf8(base)) + "OrrickWorkDir.XXXXXX";
  if (::mkdtemp(&folder[0]) == nullptr) {
    logLine("Unable to make a folder for the helper's copy in %s: %d", base, errno);
    return false;
  }
  helperCopyFolder_ = fromUtf8(folder) + L"/";
  return true;
}

void ASUScriptExecutor::removeHelperCopy() {
  if (helperCopyFolder_.empty()) return;
  const std::wstring copy = helperCopyFolder_ + helperFileName;
  FileUtils::deleteFile(copy);
  FileUtils::deleteFile(copy + L".manifest");
  FileUtils::deleteFile(copy + L".installation");
  if (!FileUtils::deleteDir(helperCopyFolder_)) logLine("Unable to remove the helper's copy %s", helperCopyFolder_);
  helperCopyFolder_.clear();
}

bool ASUScriptExecutor::startHelper() {
  if (helperProcess_ != nullptr) return true;
  const bool versionAllows = windowsAllowsHelper();
  std::wstring program = helperPath_;
  if (program.empty()) {
    // A copy of the installed helper in a folder of the user's own, made
    // anew for each start: no one else can have put a program there.
    const std::wstring installed = moduleFolder_ + helperFileName;
    program = makeHelperCopyFolder() ? helperCopyFolder_ + helperFileName : std::wstring();
    if (!program.empty() && FileUtils::copyFile(installed, program) == FileUtils::Done) {
      FileUtils::copyFile(installed + L".manifest", program + L".manifest");
      // The copy changes files of the installation it was copied from.
      std::wstring origin = installed;
      normalizeSeparators(origin, true);
      writeTextFile(program + L".installation", toUtf8(origin));
    } else {
      logLine("Unable to copy the helper %s to %s", installed, program);
      program = installed;
    }
  }
  if (!versionAllows) return false;
  // A port chosen free is free only until someone takes it: another program
  // (another update's helper) may have chosen the same port in the meantime
  // and listen there, or hold it, so that our helper cannot listen and
  // ends. The helper is then started again on another port, a few times; a
  // helper that neither listens nor ends in time fails the start at once.
  for (int attempt = 1; attempt <= kHelperStartAttempts; ++attempt) {
    const HelperStart started = startHelperOnce(program);
    if (started == HelperStart::Running) return true;
    if (started == HelperStart::Failed) return false;
    if (attempt < kHelperStartAttempts) logLine("The helper is started again on another port");
  }
  return false;
}

ASUScriptExecutor::HelperStart ASUScriptExecutor::startHelperOnce(const std::wstring& program) {
  const int port = chooseLoopbackPort();
  if (port == 0) return HelperStart::Failed;
  helperEndpoint = "http://127.0.0.1:" + std::to_string(port);
  ASUWebService::instance().setEndpoint(helperEndpoint);
  const std::wstring parameters = fromUtf8(helperEndpoint);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = L"open";
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = moduleFolder_.c_str();
  info.nShow = kShowNormal;
  if (!ShellExecuteExW(&info) || info.hProcess == nullptr) {
    logLine("Unable to start the helper %s: %lu", program, static_cast<unsigned long>(GetLastError()));
    return HelperStart::Failed;
  }
  helperProcess_ = info.hProcess;
  // A request sent before the helper listens would fail; and the port may
  // have been taken by another program since it was chosen, which must not
  // be told our changes.
  HANDLE process = helperProcess_;
  const ListenerState state = waitForListener(
      port, ::getuid(), startWaitMs_, [process] { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; },
      static_cast<int>(GetProcessId(process)));
  if (state == ListenerState::Ready) return HelperStart::Running;
  HelperStart started = HelperStart::PortLost;
  if (state == ListenerState::Foreign) {
    logLine("Another program listens on the helper's port %d; the helper is not used", port);
  } else if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
    logLine("The helper ended before it accepted connections on port %d", port);
  } else {
    logLine("The helper did not accept connections on port %d", port);
    started = HelperStart::Failed;
  }
  endHelper();
  return started;
}

void ASUScriptExecutor::endHelper() {
  TerminateProcess(helperProcess_, 0);
  WaitForSingleObject(helperProcess_, static_cast<DWORD>(stopWaitMs_));
  CloseHandle(helperProcess_);
  helperProcess_ = nullptr;
}

void ASUScriptExecutor::stopHelper() {
  if (helperProcess_ == nullptr) {
    removeHelperCopy();
    return;
  }
  ASUWebService& service = ASUWebService::instance();
  int result = 0;
  if (!service.hasContext() || service.terminate(result) != 0) TerminateProcess(helperProcess_, 0);
  if (WaitForSingleObject(helperProcess_, static_cast<DWORD>(stopWaitMs_)) != WAIT_OBJECT_0) {
    // A helper that ignores terminate is not left behind.
    logLine("The helper did not end; it is ended by force");
    TerminateProcess(helperProcess_, 0);
    WaitForSingleObject(helperProcess_, static_cast<DWORD>(stopWaitMs_));
  }
  CloseHandle(helperProcess_);
  helperProcess_ = nullptr;
  removeHelperCopy();
}

bool ASUScriptExecutor::routeFor(const std::wstring& folder) {
  if (helperProcess_ != nullptr) return true;
  if (writableFolders_.count(folder) != 0) return true;
  // A folder still to be made is as writable as the nearest one that
  // exists, which is the one probed: once found writable, the folders to be
  // made below it need no probe of their own.
  std::wstring existing = folder;
  while (!existing.empty() && (existing.back() == L'/' || existing.back() == L'\\')) existing.pop_back();
  normalizeSeparators(existing, true);
  while (!existing.empty() && !FileUtils::isDirectory(existing)) {
    const std::wstring::size_type last = existing.rfind(L'/');
    existing = last == std::wstring::npos ? std::wstring() : existing.substr(0, last);
  }
  if (existing.empty() || writableFolders_.count(existing) == 0) {
    if (!hasWriteAccess(existing.empty() ? folder : existing)) {
      if (startHelper()) return true;
      if (rightsMissingFor_.empty()) rightsMissingFor_ = existing.empty() ? folder : existing;
      logLine("No rights to change %s, and no helper with them could be started", rightsMissingFor_);
      return false;
    }
    if (!existing.empty()) writableFolders_.insert(existing);
  }
  writableFolders_.insert(folder);
  return true;
}

namespace {

// The helper's answer as the local result; its error becomes ours.
FileUtils::FileResult fileResultOf(int status, const ASUWebService::Response& response) {
  if (status != 0) return FileUtils::Failed;
  SetLastError(static_cast<DWORD>(response.lastError));
  return static_cast<FileUtils::FileResult>(response.result);
}

bool successOf(int status, const ASUWebService::Response& response) {
  if (status != 0) return false;
  SetLastError(static_cast<DWORD>(response.lastError));
  return response.result != 0;
}

}  // namespace

bool ASUScriptExecutor::helperDone(bool done, const std::wstring& folder) {
  if (done || GetLastError() != ERROR_ACCESS_DENIED) return done;
  // The helper runs, but the file system (or its reach) refuses it too:
  // the rights are missing, which is what the person is told.
  if (rightsMissingFor_.empty()) rightsMissingFor_ = folder;
  logLine("The helper has no rights to change %s", folder);
  return false;
}

FileUtils::FileResult ASUScriptExecutor::helperResult(FileUtils::FileResult result, const std::wstring& folder) {
  helperDone(result == FileUtils::Done, folder);
  return result;
}

FileUtils::FileResult ASUScriptExecutor::copyFile(const std::wstring& source, const std::wstring& target) {
  if (!routeFor(folderOf(target))) return FileUtils::Failed;
  if (helperProcess_ == nullptr) return FileUtils::copyFile(source, target);
  ASUWebService::Response response;
  return helperResult(fileResultOf(ASUWebService::instance().copyFile(source, target, response), response),
                      folderOf(target));
}

FileUtils::FileResult ASUScriptExecutor::moveFile(const std::wstring& source, const std::wstring& target) {
  if (!routeFor(folderOf(target))) return FileUtils::Failed;
  if (helperProcess_ == nullptr) return moveLocally(source, target);
  ASUWebService::Response response;
  return helperResult(fileResultOf(ASUWebService::instance().moveFile(source, target, response), response),
                      folderOf(target));
}

FileUtils::FileResult ASUScriptExecutor::moveLocally(const std::wstring& source, const std::wstring& target) {
  FileUtils::FileResult result = FileUtils::moveFile(source, target);
  if (result == FileUtils::AccessDenied && FileUtils::setReadOnly(target, false))
    result = FileUtils::moveFile(source, target);
  if (result != FileUtils::Done) {
    logLine("Failed to move file: %s  ->  %s, System Error: %lu", source, target,
            static_cast<unsigned long>(GetLastError()));
    return result;
  }
  logLine("Move file: %s  ->  %s", source, target);
  return FileUtils::Done;
}

bool ASUScriptExecutor::createDir(const std::wstring& folder) {
  if (!routeFor(folder)) return false;
  if (helperProcess_ == nullptr) {
    if (!FileUtils::createDir(folder)) return false;
    // Made here in a folder found writable: as writable, and needing no
    // probe of its own.
    std::wstring made = folder;
    writableFolders_.insert(withoutTrailingSlash(made));
    return true;
  }
  ASUWebService::Response response;
  return helperDone(successOf(ASUWebService::instance().createDir(folder, response), response), folder);
}

bool ASUScriptExecutor::deleteDir(const std::wstring& folder) {
  if (!routeFor(folder)) return false;
  if (helperProcess_ == nullptr) return FileUtils::deleteDir(folder);
  ASUWebService::Response response;
  return helperDone(successOf(ASUWebService::instance().deleteDir(folder, response), response), folder);
}

FileUtils::FileResult ASUScriptExecutor::deleteFile(const std::wstring& file) {
  if (!FileUtils::fileExists(file)) return FileUtils::NotFound;
  if (!routeFor(folderOf(file))) return FileUtils::Failed;
  if (helperProcess_ == nullptr) return FileUtils::deleteFile(file);
  ASUWebService::Response response;
  return helperResult(fileResultOf(ASUWebService::instance().deleteFile(file, response), response), folderOf(file));
}

bool ASUScriptExecutor::createRollbackInfoFile(const std::wstring& file, const std::wstring& fromFolder,
                                               const std::wstring& toFolder) {
  if (!routeFor(folderOf(file))) return false;
  if (helperProcess_ == nullptr) return writeRollbackInfoHead(file, fromFolder, toFolder);
  ASUWebService::Response response;
  return helperDone(
      successOf(ASUWebService::instance().createRollbackInfoFile(file, fromFolder, toFolder, response), response),
      folderOf(file));
}

bool ASUScriptExecutor::addToRollbackInfoFile(const std::wstring& file, const std::wstring& fileName) {
  if (!routeFor(folderOf(file))) return false;
  if (helperProcess_ == nullptr) return appendRollbackInfoNewFile(file, fileName);
  ASUWebService::Response response;
  return helperDone(successOf(ASUWebService::instance().addToRollbackInfoFile(file, fileName, response), response),
                    folderOf(file));
}

}  // namespace ASUScriptEngine
