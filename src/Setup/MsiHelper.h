#pragma once
// Setup's one way to the installer: msi.dll loaded at run time (never
// linked), refused when older than 2.0 or when it lacks an entry point Setup
// binds, and its functions bound by name into one process-wide object. Two
// read-only queries on a package file come with it: its product code, and
// whether its File table holds a key; and where an installed product lies.

#include <msi.h>

#include <string>

#include "Misc/Functor.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Setup {

class DeferredActions;

VRQ_DECLARE_EXCEPTION(MsiNeedsToBeInstalledException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(MsiCouldNotBeQueriedException, ::VRQ::VRQException);

class MsiHelper {
 public:
  static MsiHelper& instance();
  ~MsiHelper();

  // `folder` is empty (the system's library search) or ends with a
  // separator; it is joined to "msi.dll" unchanged.
  void initialize(const std::wstring& folder);
  // "NULL" when the package has no product code to read.
  std::wstring determineProductCode(const std::wstring& packagePath);
  bool fileExists(const std::wstring& packagePath, const std::wstring& fileKey);
  // The folder the product was installed to, as the installer's record of
  // it says (the current user's installation first, then the machine's);
  // empty when neither records one, or the library cannot tell.
  std::wstring installedLocation(const std::wstring& productCode);

  UINT closeHandle(MSIHANDLE handle);
  INSTALLSTATE queryProductState(LPCWSTR product);
  INSTALLUI_HANDLERW setExternalUI(INSTALLUI_HANDLERW handler, DWORD messageFilter, LPVOID context);
  INSTALLUILEVEL setInternalUI(INSTALLUILEVEL level, HWND* window);
  UINT enableLog(DWORD logMode, LPCWSTR logFile, DWORD logAttributes);
  UINT installProduct(LPCWSTR packagePath, LPCWSTR commandLine);
  UINT reinstallProduct(LPCWSTR product, DWORD reinstallMode);

  // The deferred undo of a UI-level change and of a handle.
  Functor makeUiLevelRestore(INSTALLUILEVEL level);
  Functor makeHandleClose(MSIHANDLE handle);

  bool isInitialized() const { return module_ != nullptr; }
  DWORD getVersion() const { return version_; }

  MsiHelper(const MsiHelper&) = delete;
  MsiHelper& operator=(const MsiHelper&) = delete;

 private:
  MsiHelper();
  void unbind();
  MSIHANDLE openQuietly(const std::wstring& packagePath, DeferredActions& deferred);

  HMODULE module_;
  DWORD version_;
  PFN_MsiOpenDatabaseW msiOpenDatabase_;
  PFN_MsiOpenPackageW msiOpenPackage_;
  PFN_MsiGetPropertyW msiGetProperty_;
  PFN_MsiCreateRecord msiCreateRecord_;
  PFN_MsiCloseHandle msiCloseHandle_;
  PFN_MsiQueryProductStateW msiQueryProductState_;
  PFN_MsiSetExternalUIW msiSetExternalUI_;
  PFN_MsiSetInternalUI msiSetInternalUI_;
  PFN_MsiEnableLogW msiEnableLog_;
  PFN_MsiInstallProductW msiInstallProduct_;
  PFN_MsiReinstallProductW msiReinstallProduct_;
  PFN_MsiRecordGetStringW msiRecordGetString_;
  PFN_MsiViewFetch msiViewFetch_;
  PFN_MsiViewExecute msiViewExecute_;
  PFN_MsiDatabaseOpenViewW msiDatabaseOpenView_;
  // Optional: without it no installed location is known.
  decltype(&MsiGetProductInfoExW) msiGetProductInfoEx_;
};

}  // namespace Setup
}  // namespace VRQ
