#include "Setup/MsiHelper.h"
#include "Misc/Runtime.h"

#include <kernel/elevation.h>
#include <kernel/library.h>

#include <cstdio>
#include <vector>

#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Setup {
// The deferred undo actions of one query, run newest first however it ends.
class DeferredActions {
 public:
  DeferredActions() = default;
  DeferredActions(const DeferredActions&) = delete;
  DeferredActions& operator=(const DeferredActions&) = delete;
  ~DeferredActions() {
    while (!actions_.empty()) {
      Functor action = actions_.back();
      actions_.pop_back();
      action.runAtBoundary();
    }
  }
  void add(const Functor& action) { actions_.push_back(action); }

 private:
  std::vector<Functor> actions_;
};

namespace {

template <class F>
bool bind(HMODULE module, const char* name, F& target) {
  target = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return target != nullptr;
}

}  // namespace

// The UI level set to none and the package opened read-only, each undone by
// the caller's deferred actions.
MSIHANDLE MsiHelper::openQuietly(const std::wstring& packagePath, DeferredActions& deferred) {
  deferred.add(makeUiLevelRestore(setInternalUI(INSTALLUILEVEL_NONE, nullptr)));
  MSIHANDLE database = 0;
  const UINT opened = msiOpenDatabase_(packagePath.c_str(), MSIDBOPEN_READONLY, &database);
  deferred.add(makeHandleClose(database));
  if (opened != ERROR_SUCCESS) VRQ_THROW_INFO(MsiCouldNotBeQueriedException(), "MsiOpenDatabase failed");
  return database;
}

MsiHelper& MsiHelper::instance() {
  VRQ_TRACE_FUNCTION();
  return VRQ::Misc::Runtime::current().object<MsiHelper>([] { return new MsiHelper; });
}

MsiHelper::MsiHelper() : module_(nullptr), version_(0) { unbind(); }

MsiHelper::~MsiHelper() {
  if (module_ != nullptr) FreeLibrary(module_);
}

void MsiHelper::unbind() {
  msiOpenDatabase_ = nullptr;
  msiOpenPackage_ = nullptr;
  msiGetProperty_ = nullptr;
  msiCreateRecord_ = nullptr;
  msiCloseHandle_ = nullptr;
  msiQueryProductState_ = nullptr;
  msiSetExternalUI_ = nullptr;
  msiSetInternalUI_ = nullptr;
  msiEnableLog_ = nullptr;
  msiInstallProduct_ = nullptr;
  msiReinstallProduct_ = nullptr;
  msiRecordGetString_ = nullptr;
  msiViewFetch_ = nullptr;
  msiViewExecute_ = nullptr;
  msiDatabaseOpenView_ = nullptr;
  msiGetProductInfoEx_ = nullptr;
}

void MsiHelper::initialize(const std::wstring& folder) {
  VRQ_TRACE_FUNCTION();
  // A second call replaces the library: the one loaded before is freed so
  // that its handle does not leak.
  if (module_ != nullptr) {
    FreeLibrary(module_);
    module_ = nullptr;
    unbind();
  }
  const std::wstring path = folder + L"msi.dll";
  module_ = LoadLibraryW(path.c_str());
  if (module_ == nullptr) VRQ_THROW(MsiNeedsToBeInstalledException());

  DLLGETVERSIONPROC getVersion = nullptr;
  if (bind(module_, "DllGetVersion", getVersion)) {
    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    if (getVersion(&info) >= 0) version_ = ((info.dwMajorVersion & 0xFFFF) << 16) | (info.dwMinorVersion & 0xFFFF);
  }
  bool complete = version_ >= 0x20000;
  // A library without one of the entry points Setup calls is as unusable as
  // one older than 2.0: refused now rather than crashing on the first call.
  complete = complete && bind(module_, "MsiOpenDatabaseW", msiOpenDatabase_);
  complete = complete && bind(module_, "MsiOpenPackageW", msiOpenPackage_);
  complete = complete && bind(module_, "MsiGetPropertyW", msiGetProperty_);
  complete = complete && bind(module_, "MsiCreateRecord", msiCreateRecord_);
  complete = complete && bind(module_, "MsiCloseHandle", msiCloseHandle_);
  complete = complete && bind(module_, "MsiQueryProductStateW", msiQueryProductState_);
  complete = complete && bind(module_, "MsiSetExternalUIW", msiSetExternalUI_);
  complete = complete && bind(module_, "MsiSetInternalUI", msiSetInternalUI_);
  complete = complete && bind(module_, "MsiEnableLogW", msiEnableLog_);
  complete = complete && bind(module_, "MsiInstallProductW", msiInstallProduct_);
  complete = complete && bind(module_, "MsiReinstallProductW", msiReinstallProduct_);
  complete = complete && bind(module_, "MsiRecordGetStringW", msiRecordGetString_);
  complete = complete && bind(module_, "MsiViewFetch", msiViewFetch_);
  complete = complete && bind(module_, "MsiViewExecute", msiViewExecute_);
  complete = complete && bind(module_, "MsiDatabaseOpenViewW", msiDatabaseOpenView_);
  if (complete) bind(module_, "MsiGetProductInfoExW", msiGetProductInfoEx_);
  if (!complete) {
    FreeLibrary(module_);
    module_ = nullptr;
    unbind();
    VRQ_THROW(MsiNeedsToBeInstalledException());
  }
}

std::wstring MsiHelper::determineProductCode(const std::wstring& packagePath) {
  VRQ_TRACE_FUNCTION();
  std::wstring productCode = L"NULL";
  DeferredActions deferred;
  const MSIHANDLE database = openQuietly(packagePath, deferred);

  MSIHANDLE package = 0;
  const std::wstring packageName = formatString(L"#%u", static_cast<unsigned>(database));
  const UINT packageOpened = msiOpenPackage_(packageName.c_str(), &package);
  deferred.add(makeHandleClose(package));
  if (packageOpened != ERROR_SUCCESS) VRQ_THROW_INFO(MsiCouldNotBeQueriedException(), "MsiOpenPackage failed");

  wchar_t empty[1] = {0};
  DWORD size = 0;
  if (msiGetProperty_(package, L"ProductCode", empty, &size) == ERROR_MORE_DATA) {
    std::vector<wchar_t> buffer(size + 1, L'\0');
    DWORD bufferSize = size + 1;
    if (msiGetProperty_(package, L"ProductCode", buffer.data(), &bufferSize) == ERROR_SUCCESS)
      productCode = buffer.data();
  }
  return productCode;
}

bool MsiHelper::fileExists(const std::wstring& packagePath, const std::wstring& fileKey) {
  VRQ_TRACE_FUNCTION();
  DeferredActions deferred;
  const MSIHANDLE database = openQuietly(packagePath, deferred);

  MSIHANDLE view = 0;
  const UINT viewOpened = msiDatabaseOpenView_(database, L"SELECT * FROM File", &view);
  deferred.add(makeHandleClose(view));
  if (viewOpened != ERROR_SUCCESS) VRQ_THROW_INFO(MsiCouldNotBeQueriedException(), "MsiDatabaseOpenView failed");

  if (msiViewExecute_(view, 0) != ERROR_SUCCESS) return false;
  for (;;) {
    MSIHANDLE record = 0;
    if (msiViewFetch_(view, &record) != ERROR_SUCCESS) return false;
    DeferredActions rowActions;
    rowActions.add(makeHandleClose(record));
    wchar_t empty[1] = {0};
    DWORD size = 0;
    if (msiRecordGetString_(record, 1, empty, &size) != ERROR_MORE_DATA) continue;
    std::vector<wchar_t> buffer(size + 1, L'\0');
    DWORD bufferSize = size + 1;
    if (msiRecordGetString_(record, 1, buffer.data(), &bufferSize) == ERROR_SUCCESS &&
        equalsIgnoreCase(std::wstring(buffer.data()), fileKey))
      return true;
  }
}

std::wstring MsiHelper::installedLocation(const std::wstring& productCode) {
  VRQ_TRACE_FUNCTION_ARGS("productCode=" << productCode);
  if (msiGetProductInfoEx_ == nullptr) return std::wstring();
  for (const MSIINSTALLCONTEXT context : {MSIINSTALLCONTEXT_USERUNMANAGED, MSIINSTALLCONTEXT_MACHINE}) {
    DWORD length = 0;
    if (msiGetProductInfoEx_(productCode.c_str(), nullptr, context, INSTALLPROPERTY_INSTALLLOCATION, nullptr,
                             &length) != ERROR_SUCCESS || length == 0)
      continue;
    std::vector<wchar_t> location(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD room = length + 1;
    if (msiGetProductInfoEx_(productCode.c_str(), nullptr, context, INSTALLPROPERTY_INSTALLLOCATION, location.data(),
                             &room) == ERROR_SUCCESS && location[0] != L'\0')
      return std::wstring(location.data());
  }
  return std::wstring();
}

UINT MsiHelper::closeHandle(MSIHANDLE handle) {
  VRQ_TRACE_FUNCTION();
  return msiCloseHandle_(handle);
}

INSTALLSTATE MsiHelper::queryProductState(LPCWSTR product) {
  VRQ_TRACE_FUNCTION();
  return msiQueryProductState_(product);
}

INSTALLUI_HANDLERW MsiHelper::setExternalUI(INSTALLUI_HANDLERW handler, DWORD messageFilter, LPVOID context) {
  VRQ_TRACE_FUNCTION();
  return msiSetExternalUI_(handler, messageFilter, context);
}

INSTALLUILEVEL MsiHelper::setInternalUI(INSTALLUILEVEL level, HWND* window) {
  VRQ_TRACE_FUNCTION();
  return msiSetInternalUI_(level, window);
}

UINT MsiHelper::enableLog(DWORD logMode, LPCWSTR logFile, DWORD logAttributes) {
  VRQ_TRACE_FUNCTION();
  return msiEnableLog_(logMode, logFile, logAttributes);
}

UINT MsiHelper::installProduct(LPCWSTR packagePath, LPCWSTR commandLine) {
  VRQ_TRACE_FUNCTION();
  const UINT result = msiInstallProduct_(packagePath, commandLine);
  win::endProtectedRootsWatch();
  return result;
}

UINT MsiHelper::reinstallProduct(LPCWSTR product, DWORD reinstallMode) {
  VRQ_TRACE_FUNCTION();
  return msiReinstallProduct_(product, reinstallMode);
}

Functor MsiHelper::makeUiLevelRestore(INSTALLUILEVEL level) {
  return Functor(new FunctorExecutors::ExecutorM2<MsiHelper, decltype(&MsiHelper::setInternalUI), INSTALLUILEVEL,
                                                  HWND*>(this, &MsiHelper::setInternalUI, level, nullptr));
}

Functor MsiHelper::makeHandleClose(MSIHANDLE handle) {
  return Functor(new FunctorExecutors::ExecutorM1<MsiHelper, decltype(&MsiHelper::closeHandle), MSIHANDLE>(
      this, &MsiHelper::closeHandle, handle));
}

}  // namespace Setup
}  // namespace VRQ
