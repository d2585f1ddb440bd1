/*
 * Declares the installer's interface: its constants, its functions and a pointer type for many of
 * them. Objects are reached through handles: a database opens views, an executed view yields one
 * record per fetch, and a handle is given back with MsiCloseHandle. Apart from these stand the
 * functions that query, install and repair products, and those that set the user interface and the
 * log. Most functions return an error code and deliver their result through a pointer.
 */
#pragma once
// The installer's functions as msi.dll exports them. Callers load the
// library at run time (LoadLibraryW of "msi.dll") and bind these names with
// GetProcAddress; the typedefs below are the shapes they bind.
//
// A package is an SQLite database holding the installer's tables with the
// columns the installer documents, beside the uncompressed source tree of
// the product's files. Installed products are kept in the registry store.

#include <kernel/base.h>
#include <kernel/errors.h>
#include <kernel/hresult.h>

// 0 stands for no handle: the functions that open something store it before they can fail, and
// MsiCloseHandle accepts it.
typedef unsigned long MSIHANDLE;

#ifndef ERROR_OPEN_FAILED
// Each code is guarded because the included error header may define it already.
#define ERROR_OPEN_FAILED 110L
#endif
#ifndef ERROR_INSTALL_USEREXIT
#define ERROR_INSTALL_USEREXIT 1602L
#endif
#ifndef ERROR_INSTALL_FAILURE
#define ERROR_INSTALL_FAILURE 1603L
#endif
#ifndef ERROR_UNKNOWN_PRODUCT
#define ERROR_UNKNOWN_PRODUCT 1605L
#endif
#ifndef ERROR_UNKNOWN_PROPERTY
#define ERROR_UNKNOWN_PROPERTY 1608L
#endif
#ifndef ERROR_BAD_QUERY_SYNTAX
#define ERROR_BAD_QUERY_SYNTAX 1615L
#endif
#ifndef ERROR_INSTALL_ALREADY_RUNNING
#define ERROR_INSTALL_ALREADY_RUNNING 1618L
#endif
#ifndef ERROR_INSTALL_PACKAGE_OPEN_FAILED
#define ERROR_INSTALL_PACKAGE_OPEN_FAILED 1619L
#endif
#ifndef ERROR_INSTALL_PACKAGE_INVALID
#define ERROR_INSTALL_PACKAGE_INVALID 1620L
#endif
#ifndef ERROR_INSTALL_TRANSFORM_FAILURE
#define ERROR_INSTALL_TRANSFORM_FAILURE 1624L
#endif
#ifndef ERROR_FUNCTION_FAILED
#define ERROR_FUNCTION_FAILED 1627L
#endif
#ifndef ERROR_SUCCESS_REBOOT_REQUIRED
#define ERROR_SUCCESS_REBOOT_REQUIRED 3010L
#endif
#ifndef ERROR_BAD_CONFIGURATION
#define ERROR_BAD_CONFIGURATION 1610L
#endif

// Marks an integer field without a value. As an int it is the smallest one, so that number cannot
// be stored in a record: MsiRecordSetInteger takes it as null. The literal is unsigned, hence the
// casts to int where it is compared or returned.
#define MSI_NULL_INTEGER 0x80000000

// The modes are small numbers dressed as string pointers and must never be read as text.
// MsiOpenDatabaseW turns the pointer back into a number and refuses anything above 3.
#define MSIDBOPEN_READONLY ((LPCWSTR)0)
#define MSIDBOPEN_TRANSACT ((LPCWSTR)1)
#define MSIDBOPEN_DIRECT ((LPCWSTR)2)
#define MSIDBOPEN_CREATE ((LPCWSTR)3)

typedef enum tagINSTALLUILEVEL {
  // The values up to 5 are levels of which one is chosen; those from 0x20 upward are single bits
  // that can be added to a level.
  INSTALLUILEVEL_NOCHANGE = 0,
  INSTALLUILEVEL_DEFAULT = 1,
  INSTALLUILEVEL_NONE = 2,
  INSTALLUILEVEL_BASIC = 3,
  INSTALLUILEVEL_REDUCED = 4,
  INSTALLUILEVEL_FULL = 5,
  INSTALLUILEVEL_HIDECANCEL = 0x20,
  INSTALLUILEVEL_PROGRESSONLY = 0x40,
  INSTALLUILEVEL_ENDDIALOG = 0x80,
  INSTALLUILEVEL_SOURCERESONLY = 0x100
} INSTALLUILEVEL;

// The kind of a message is its top byte; the rest are message-box flags.
typedef enum tagINSTALLMESSAGE {
  // The lower three bytes are zero in each kind, which leaves them free for the flags. A handler
  // therefore masks the top byte before it compares a message type with these.
  INSTALLMESSAGE_FATALEXIT = 0x00000000,
  INSTALLMESSAGE_ERROR = 0x01000000,
  INSTALLMESSAGE_WARNING = 0x02000000,
  INSTALLMESSAGE_USER = 0x03000000,
  INSTALLMESSAGE_INFO = 0x04000000,
  INSTALLMESSAGE_FILESINUSE = 0x05000000,
  INSTALLMESSAGE_RESOLVESOURCE = 0x06000000,
  INSTALLMESSAGE_OUTOFDISKSPACE = 0x07000000,
  INSTALLMESSAGE_ACTIONSTART = 0x08000000,
  INSTALLMESSAGE_ACTIONDATA = 0x09000000,
  INSTALLMESSAGE_PROGRESS = 0x0A000000,
  INSTALLMESSAGE_COMMONDATA = 0x0B000000,
  INSTALLMESSAGE_INITIALIZE = 0x0C000000,
  INSTALLMESSAGE_TERMINATE = 0x0D000000,
  INSTALLMESSAGE_SHOWDIALOG = 0x0E000000
} INSTALLMESSAGE;

// One bit per message kind: 1 << (kind >> 24).
#define INSTALLLOGMODE_FATALEXIT (1 << (INSTALLMESSAGE_FATALEXIT >> 24))
// For example, this kind is 0x01000000, shifted down 1, so its bit is 2. The last kind,
// 0x0E000000, gives bit 14, or 0x4000. A message type that still carries flags gives the same bit,
// since the shift drops them.
#define INSTALLLOGMODE_ERROR (1 << (INSTALLMESSAGE_ERROR >> 24))
#define INSTALLLOGMODE_WARNING (1 << (INSTALLMESSAGE_WARNING >> 24))
#define INSTALLLOGMODE_USER (1 << (INSTALLMESSAGE_USER >> 24))
#define INSTALLLOGMODE_INFO (1 << (INSTALLMESSAGE_INFO >> 24))
#define INSTALLLOGMODE_FILESINUSE (1 << (INSTALLMESSAGE_FILESINUSE >> 24))
#define INSTALLLOGMODE_RESOLVESOURCE (1 << (INSTALLMESSAGE_RESOLVESOURCE >> 24))
#define INSTALLLOGMODE_OUTOFDISKSPACE (1 << (INSTALLMESSAGE_OUTOFDISKSPACE >> 24))
#define INSTALLLOGMODE_ACTIONSTART (1 << (INSTALLMESSAGE_ACTIONSTART >> 24))
#define INSTALLLOGMODE_ACTIONDATA (1 << (INSTALLMESSAGE_ACTIONDATA >> 24))
#define INSTALLLOGMODE_PROGRESS (1 << (INSTALLMESSAGE_PROGRESS >> 24))
#define INSTALLLOGMODE_COMMONDATA (1 << (INSTALLMESSAGE_COMMONDATA >> 24))
#define INSTALLLOGMODE_INITIALIZE (1 << (INSTALLMESSAGE_INITIALIZE >> 24))
#define INSTALLLOGMODE_TERMINATE (1 << (INSTALLMESSAGE_TERMINATE >> 24))
#define INSTALLLOGMODE_SHOWDIALOG (1 << (INSTALLMESSAGE_SHOWDIALOG >> 24))

// MsiEnableLogW's attributes: the log is added to rather than emptied.
#define INSTALLLOGATTRIBUTES_APPEND (1 << 0)

typedef enum tagINSTALLSTATE {
  // The negative values say that the question could not be answered with a state; the positive
  // ones are states of a product.
  INSTALLSTATE_INVALIDARG = -2,
  INSTALLSTATE_UNKNOWN = -1,
  INSTALLSTATE_ADVERTISED = 1,
  INSTALLSTATE_ABSENT = 2,
  INSTALLSTATE_DEFAULT = 5
} INSTALLSTATE;

typedef enum tagMSIINSTALLCONTEXT {
  // The contexts are bits, so several can be asked for at once: 1, 2 and 4 together make the 7 of
  // MSIINSTALLCONTEXT_ALL. MsiEnumProductsExW takes such a mask and reports one context for each
  // product.
  MSIINSTALLCONTEXT_NONE = 0,
  MSIINSTALLCONTEXT_USERMANAGED = 1,
  MSIINSTALLCONTEXT_USERUNMANAGED = 2,
  MSIINSTALLCONTEXT_MACHINE = 4,
  MSIINSTALLCONTEXT_ALL = 7
} MSIINSTALLCONTEXT;

// Separate bits, combined with OR into the reinstallMode of MsiReinstallProductW.
#define REINSTALLMODE_REPAIR 0x00000001
#define REINSTALLMODE_FILEMISSING 0x00000002
#define REINSTALLMODE_FILEOLDERVERSION 0x00000004
#define REINSTALLMODE_FILEEQUALVERSION 0x00000008
#define REINSTALLMODE_FILEEXACT 0x00000010
#define REINSTALLMODE_FILEVERIFY 0x00000020
#define REINSTALLMODE_FILEREPLACE 0x00000040
#define REINSTALLMODE_MACHINEDATA 0x00000080
#define REINSTALLMODE_USERDATA 0x00000100
#define REINSTALLMODE_SHORTCUT 0x00000200
#define REINSTALLMODE_PACKAGE 0x00000400

// Product information names for MsiGetProductInfoExW.
#define INSTALLPROPERTY_PRODUCTSTATE L"State"
// The values are the names passed as text, so they must keep their exact spelling.
#define INSTALLPROPERTY_VERSIONSTRING L"VersionString"
#define INSTALLPROPERTY_LANGUAGE L"Language"
#define INSTALLPROPERTY_INSTALLLOCATION L"InstallLocation"
#define INSTALLPROPERTY_LOCALPACKAGE L"LocalPackage"
#define INSTALLPROPERTY_PRODUCTNAME L"ProductName"

// The context is the pointer given to MsiSetExternalUIW, handed back so that a handler can find
// its own state.
typedef int(WINAPI* INSTALLUI_HANDLERW)(LPVOID context, UINT messageType, LPCWSTR message);

typedef struct _DllVersionInfo {
  // The caller sets this to the size of the structure before the call, which is how the function
  // knows the layout it was given.
  DWORD cbSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformID;
} DLLVERSIONINFO;
#define DLLVER_PLATFORM_NT 0x00000002

extern "C" {

// C linkage keeps the exported names unmangled, so GetProcAddress finds them by the spelling used
// here.
HRESULT WINAPI DllGetVersion(DLLVERSIONINFO* info);

UINT WINAPI MsiOpenDatabaseW(LPCWSTR databasePath, LPCWSTR persist, MSIHANDLE* database);
// The query may hold question marks as parameters, whose values arrive later with MsiViewExecute.
// A view takes a single statement.
UINT WINAPI MsiDatabaseOpenViewW(MSIHANDLE database, LPCWSTR query, MSIHANDLE* view);
UINT WINAPI MsiDatabaseCommit(MSIHANDLE database);
// Must come before the first fetch. Pass 0 for parameters when the query has none.
UINT WINAPI MsiViewExecute(MSIHANDLE view, MSIHANDLE parameters);
// Every row arrives as a new record, which the caller closes. ERROR_NO_MORE_ITEMS marks the normal
// end of the rows.
UINT WINAPI MsiViewFetch(MSIHANDLE view, MSIHANDLE* record);
UINT WINAPI MsiViewClose(MSIHANDLE view);
// Returns the handle itself rather than an error code, so 0 is the only sign of failure.
MSIHANDLE WINAPI MsiCreateRecord(UINT fieldCount);
UINT WINAPI MsiRecordGetFieldCount(MSIHANDLE record);
// Fields holding columns count from 1; field 0 exists besides them and is not included in the
// field count.
UINT WINAPI MsiRecordGetStringW(MSIHANDLE record, UINT field, LPWSTR value, LPDWORD valueLength);
// There is no separate error result: a bad handle, a missing field and a text that is no number
// all give MSI_NULL_INTEGER.
int WINAPI MsiRecordGetInteger(MSIHANDLE record, UINT field);
BOOL WINAPI MsiRecordIsNull(MSIHANDLE record, UINT field);
UINT WINAPI MsiRecordSetStringW(MSIHANDLE record, UINT field, LPCWSTR value);
UINT WINAPI MsiRecordSetInteger(MSIHANDLE record, UINT field, int value);
UINT WINAPI MsiCloseHandle(MSIHANDLE handle);
UINT WINAPI MsiOpenPackageW(LPCWSTR packagePath, MSIHANDLE* product);
UINT WINAPI MsiGetPropertyW(MSIHANDLE install, LPCWSTR name, LPWSTR value, LPDWORD valueLength);

INSTALLSTATE WINAPI MsiQueryProductStateW(LPCWSTR product);
// The code buffer takes 39 characters: a GUID in braces has 32 digits, 4 hyphens and 2 braces, 38
// in all, and the terminator follows.
UINT WINAPI MsiEnumProductsExW(LPCWSTR productCode, LPCWSTR userSid, DWORD contexts, DWORD index,
                               WCHAR installedProductCode[39], MSIINSTALLCONTEXT* installedContext, LPWSTR sid,
                               LPDWORD sidLength);
UINT WINAPI MsiGetProductInfoExW(LPCWSTR productCode, LPCWSTR userSid, MSIINSTALLCONTEXT context, LPCWSTR property,
                                 LPWSTR value, LPDWORD valueLength);

INSTALLUILEVEL WINAPI MsiSetInternalUI(INSTALLUILEVEL level, HWND* window);
// The filter is made of INSTALLLOGMODE bits. The previous handler is returned, so that a caller
// can put it back.
INSTALLUI_HANDLERW WINAPI MsiSetExternalUIW(INSTALLUI_HANDLERW handler, DWORD messageFilter, LPVOID context);
// The mode uses the same INSTALLLOGMODE bits as the filter of the external handler.
UINT WINAPI MsiEnableLogW(DWORD logMode, LPCWSTR logFile, DWORD logAttributes);
UINT WINAPI MsiInstallProductW(LPCWSTR packagePath, LPCWSTR commandLine);
UINT WINAPI MsiReinstallProductW(LPCWSTR product, DWORD reinstallMode);

}  // extern "C"

// The function shapes callers bind by name.
typedef decltype(&MsiOpenDatabaseW) PFN_MsiOpenDatabaseW;
// decltype takes the type from the declaration above without using the function, so the two cannot
// drift apart and a caller need not link the library.
typedef decltype(&MsiOpenPackageW) PFN_MsiOpenPackageW;
typedef decltype(&MsiGetPropertyW) PFN_MsiGetPropertyW;
typedef decltype(&MsiCreateRecord) PFN_MsiCreateRecord;
typedef decltype(&MsiCloseHandle) PFN_MsiCloseHandle;
typedef decltype(&MsiQueryProductStateW) PFN_MsiQueryProductStateW;
typedef decltype(&MsiSetExternalUIW) PFN_MsiSetExternalUIW;
typedef decltype(&MsiSetInternalUI) PFN_MsiSetInternalUI;
typedef decltype(&MsiEnableLogW) PFN_MsiEnableLogW;
typedef decltype(&MsiInstallProductW) PFN_MsiInstallProductW;
typedef decltype(&MsiReinstallProductW) PFN_MsiReinstallProductW;
typedef decltype(&MsiRecordGetStringW) PFN_MsiRecordGetStringW;
typedef decltype(&MsiViewFetch) PFN_MsiViewFetch;
typedef decltype(&MsiViewExecute) PFN_MsiViewExecute;
typedef decltype(&MsiDatabaseOpenViewW) PFN_MsiDatabaseOpenViewW;
typedef decltype(&DllGetVersion) DLLGETVERSIONPROC;

// Where the registry store keeps the installer's own settings: the value
// "InstallerLocation" (the folder of msi.dll) and "Version" (the version
// DllGetVersion answers, "3.1" when absent).
#define MSI_INSTALLER_KEY L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer"
