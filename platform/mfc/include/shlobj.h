#pragma once
// The shell's folder browser and item lists. An item list here is one
// local folder path; the shell's task allocator frees what the browser and
// the folder lookup return.

#include <windows.h>
#include <com/unknown.h>

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_DRIVES 0x0011
#define CSIDL_PROFILE 0x0028

#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_NEWDIALOGSTYLE 0x0040  // the resizable browser: this one is always alike

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_SETSELECTIONW (WM_USER + 103)

// The browser's title text and its list of folders.
#define IDC_BROWSE_TITLE 0x3741
#define IDC_BROWSE_PATH 0x3742
#define IDC_BROWSE_LIST 0x3744

struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef LPITEMIDLIST PIDLIST_ABSOLUTE;

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFOW {
  HWND hwndOwner = nullptr;
  LPCITEMIDLIST pidlRoot = nullptr;
  LPWSTR pszDisplayName = nullptr;  // at least MAX_PATH characters
  LPCWSTR lpszTitle = nullptr;
  UINT ulFlags = 0;
  BFFCALLBACK lpfn = nullptr;
  LPARAM lParam = 0;
  int iImage = 0;
};

struct IMalloc : IUnknown {
  virtual void* Alloc(size_t cb) = 0;
  virtual void* Realloc(void* pv, size_t cb) = 0;
  virtual void Free(void* pv) = 0;
  virtual size_t GetSize(void* pv) = 0;
  virtual int DidAlloc(void* pv) = 0;
  virtual void HeapMinimize() = 0;

 protected:
  ~IMalloc() = default;
};

extern const IID IID_IMalloc;

// The folder of a CSIDL: CSIDL_DRIVES is the root of the file system,
// CSIDL_DESKTOP and CSIDL_PERSONAL the user's home folder, CSIDL_PROFILE
// the per-user data folder (where everything the client writes lies).
HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, PIDLIST_ABSOLUTE* ppidl);
// Null when the user cancelled; the chosen folder otherwise.
PIDLIST_ABSOLUTE SHBrowseForFolderW(BROWSEINFOW* lpbi);
// Writes the folder's path (at most MAX_PATH characters with the null).
BOOL SHGetPathFromIDListW(LPCITEMIDLIST pidl, LPWSTR pszPath);
HRESULT SHGetMalloc(IMalloc** ppMalloc);
