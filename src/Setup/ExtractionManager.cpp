#include "Setup/ExtractionManager.h"

#include <kernel/files.h>
#include <kernel/library.h>
#include <kernel/paths.h>
#include <kernel/resources.h>
#include <kernel/tempfiles.h>

#include <sys/stat.h>

#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Setup/PropertyPage.h"
#include "Setup/Unzipper.h"

namespace VRQ {
namespace Setup {

std::unique_ptr<ExtractionManager> ExtractionManager::instance_;

bool createTempPath(std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  wchar_t folder[246] = {};
  const DWORD length = GetTempPathW(246, folder);
  // A longer path is not written into the buffer: no usable folder.
  if (length == 0 || length >= 246) return false;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    wchar_t name[MAX_PATH] = {};
    if (GetTempFileNameW(folder, L"vrq", 0, name) == 0) continue;
    // Made private, and refused when the name was taken again between the
    // deletion of the file and the folder's creation.
    const std::wstring target = name;
    if (!DeleteFileW(name) || ::mkdir(toUtf8(target).c_str(), 0700) != 0) continue;
    path = target + L"/";
    return true;
  }
  return false;
}

bool extractBinaryResource(int resourceId, const std::string& path) {
  VRQ_TRACE_FUNCTION();
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), L"BINARY");
  if (resource == nullptr) return false;
  HGLOBAL loaded = LoadResource(nullptr, resource);
  if (loaded == nullptr) return false;
  const void* data = LockResource(loaded);
  if (data == nullptr) return false;
  const DWORD size = SizeofResource(nullptr, resource);
  HANDLE file = CreateFileW(fromCurrentCodePage(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  CloseHandle(file);
  return ok;
}

bool unzip(const std::wstring& zipFile, const std::wstring& destination) {
  VRQ_TRACE_FUNCTION();
  Unzipper unzipper;
  if (!unzipper.open(toCurrentCodePage(zipFile))) return false;
  const bool ok = unzipper.extractAll(destination, std::vector<std::string>());
  unzipper.close();
  return ok;
}

bool extractAll(const std::wstring& destination, Unzipper* unzipper, PropertyPage* page) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(unzipper);
  // Nothing to read from: a failure, as for an archive without entries.
  if (unzipper == nullptr || !unzipper->goToFirstFile()) return false;
  std::string folder = toCurrentCodePage(destination);
  ensureTrailingPathSeparator(folder);
  if (page != nullptr) page->onInstallerProgressReset(unzipper->getFileCount(), ProgressBarDirection::Forward, true);
  bool ok = false;
  do {
    std::string name;
    ok = unzipper->getCurrentFileName(name);
    if (ok) ok = unzipper->extractCurrentFile(folder + name);
    if (page != nullptr) page->onInstallerProgressReport(1);
  } while (ok && unzipper->goToNextFile());
  if (page != nullptr) page->onInstallerProgressReset(0, ProgressBarDirection::Forward, false);
  return ok;
}

ExtractionManager& ExtractionManager::instance() {
  VRQ_TRACE_FUNCTION();
  if (!instance_) instance_.reset(new ExtractionManager());
  return *instance_;
}

void ExtractionManager::destroyInstance() { instance_.reset(); }

ExtractionManager::ExtractionManager() : gdiplusModule_(nullptr), shlWapiModule_(nullptr) {
  VRQ_TRACE_FUNCTION();
  if (!createTempPath(tempPath_)) VRQ_THROW(CreateTempPathException());
}

ExtractionManager::~ExtractionManager() {
  VRQ_TRACE_FUNCTION();
  deleteSetupFiles();
  if (gdiplusModule_ != nullptr) freeGdiPlus();
  if (shlWapiModule_ != nullptr) freeShlWapi();
  deleteDir(tempPath_);
}

std::wstring ExtractionManager::extract(int resourceId, const wchar_t* fileName, std::wstring& field) {
  const std::wstring path = tempPath_ + fileName;
  if (!extractBinaryResource(resourceId, toCurrentCodePage(path))) VRQ_THROW(ExtractBinaryException());
  field = path;
  return field;
}

std::wstring ExtractionManager::extractGdiPlus() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(gdiplusFile_.empty());
  return extract(Resources::GdiPlus, L"gdiplus.dll", gdiplusFile_);
}

std::wstring ExtractionManager::extractShlWapi() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(shlWapiFile_.empty());
  return extract(Resources::ShlWapi, L"shlwapi.dll", shlWapiFile_);
}

std::wstring ExtractionManager::extractIsScript() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(isScriptFile_.empty());
  return extract(Resources::IsScript, L"ISScript8.msi", isScriptFile_);
}

std::wstring ExtractionManager::extractMsXml3() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(msXml3File_.empty());
  return extract(Resources::MsXml3, L"msxml3usa.msi", msXml3File_);
}

std::wstring ExtractionManager::extractVRQZipFile() {
  VRQ_TRACE_FUNCTION();
  return extract(Resources::VrqFiles, L"VRQFiles.zip", payloadZipFile_);
}

std::wstring ExtractionManager::extractInstMsi(int windowsVersion) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(instMsiFile_.empty());
  int resourceID = -1;
  switch (windowsVersion) {
    case 2:
    case 5:
      resourceID = Resources::InstMsiNt;
      break;
    case 3:
    case 4:
      resourceID = Resources::InstMsi9x;
      break;
    default:
      break;
  }
  VRQ_ASSERT(resourceID != -1);
  if (resourceID == -1) VRQ_THROW(ExtractBinaryException());
  extract(resourceID, L"instmsi.exe", instMsiFile_);
  // A program here runs only with the owner's execute permission.
  ::chmod(toUtf8(instMsiFile_).c_str(), 0700);
  return instMsiFile_;
}

std::wstring ExtractionManager::extractSetupFiles() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(setupFilesPath_.empty());
  std::wstring zip;
  extract(Resources::SetupFiles, L"SetupFiles.zip", zip);
  if (!unzip(zip, tempPath_)) VRQ_THROW(UnzipBinaryException());
  setupFilesPath_ = tempPath_;
  deleteFile(zip);
  return setupFilesPath_;
}

bool ExtractionManager::deleteSetupFiles() {
  VRQ_TRACE_FUNCTION();
  if (setupFilesPath_.empty() || deleteDir(setupFilesPath_) != 0) return false;
  setupFilesPath_.clear();
  return true;
}

bool ExtractionManager::deleteVRQZipFile() {
  VRQ_TRACE_FUNCTION();
  if (payloadZipFile_.empty() || deleteFile(payloadZipFile_) != 0) return false;
  payloadZipFile_.clear();
  return true;
}

HMODULE ExtractionManager::loadGdiPlus() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(!gdiplusFile_.empty());
  gdiplusModule_ = LoadLibraryW(gdiplusFile_.c_str());
  return gdiplusModule_;
}

HMODULE ExtractionManager::loadShlWapi() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(!shlWapiFile_.empty());
  shlWapiModule_ = LoadLibraryW(shlWapiFile_.c_str());
  return shlWapiModule_;
}

void ExtractionManager::freeGdiPlus() {
  VRQ_TRACE_FUNCTION();
  if (FreeLibrary(gdiplusModule_)) gdiplusModule_ = nullptr;
}

void ExtractionManager::freeShlWapi() {
  VRQ_TRACE_FUNCTION();
  if (FreeLibrary(shlWapiModule_)) shlWapiModule_ = nullptr;
}

}  // namespace Setup
}  // namespace VRQ
