// The shell's folder browser over local folders: the caller's title, the
// folder shown and its sub-folders. Double-clicking a folder opens it; OK
// chooses the selected folder, or the one shown when none is selected. It
// never leaves its root.

#include <afxwin.h>
#include <shlobj.h>
#include <kernel/paths.h>
#include <kernel/utf8.h>

#include <cstdlib>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "FolderEntries.h"

// An item list is the folder's path, allocated by the task allocator.
struct ITEMIDLIST {
  // Declared with one element but allocated longer: makeItemList reserves room for the whole path
  // and its terminator, so sizeof never gives the size of a list.
  wchar_t path[1];
};

// Written out here because TaskAllocator::QueryInterface compares against it.
const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// Presents malloc and free as an IMalloc. Item lists come from here, and SHGetMalloc hands out the
// same object, so a caller frees a list with the allocator that made it.
class TaskAllocator : public IMalloc {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMalloc) {
      *ppvObject = static_cast<IMalloc*>(this);
      return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  // One allocator for the process: it is never deleted.
  ULONG AddRef() override { return 2; }
  // The counts are constants: a caller may balance its references as usual and nothing is
  // destroyed.
  ULONG Release() override { return 1; }
  void* Alloc(size_t cb) override { return std::malloc(cb); }
  void* Realloc(void* pv, size_t cb) override { return std::realloc(pv, cb); }
  void Free(void* pv) override { std::free(pv); }
  // malloc offers no portable way to ask for a block's size or owner, so this answers -1 for
  // unknown, as does DidAlloc.
  size_t GetSize(void*) override { return static_cast<size_t>(-1); }
  int DidAlloc(void*) override { return -1; }
  void HeapMinimize() override {}
};

// Made on first use and left on the heap on purpose: a static object would be destroyed at exit
// while callers may still hold the pointer.
TaskAllocator& allocator() {
  static TaskAllocator* instance = new TaskAllocator;
  return *instance;
}

// The caller owns the list and frees it through the IMalloc of SHGetMalloc. For "/opt" it takes
// five wide characters, four and the terminator. Null means out of memory.
LPITEMIDLIST makeItemList(const std::wstring& path) {
  void* memory = allocator().Alloc((path.size() + 1) * sizeof(wchar_t));
  if (memory == nullptr) return nullptr;
  auto* list = static_cast<ITEMIDLIST*>(memory);
  std::wmemcpy(list->path, path.c_str(), path.size() + 1);
  return list;
}

// Compares whole path components: with root "/opt", "/opt/app" is within but "/optional" is not,
// because the character after the root must be a slash. The root "/" is answered first, since
// "/home" has an "h" at that position. The paths are compared as texts, without resolving them.
bool isWithin(const std::wstring& path, const std::wstring& root) {
  if (root == L"/") return true;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == L'/');
}

// One run of the dialog. showFolder fills the list and sets folder_; a double click or the
// caller's BFFM_SETSELECTIONW calls it again with another folder; OnOK stores the answer in
// chosen_, which is read after run returns.
class FolderBrowser : public CDialog {
 public:
  // The caller's structure is kept by reference and must outlive the dialog. Without a root list
  // the whole file system can be browsed.
  explicit FolderBrowser(BROWSEINFOW& info)
      : info_(info), root_(info.pidlRoot != nullptr ? std::wstring(info.pidlRoot->path) : std::wstring(L"/")) {}

  std::wstring chosen() const { return chosen_; }

  INT_PTR run() {
    // The template is built in memory, in dialog units, so no resource is needed. LBS_NOTIFY makes
    // the list report double clicks to onDblClk, and SS_NOPREFIX keeps an ampersand in a title or
    // path visible.
    mfc::DialogTemplate dialog(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 220, 200,
                               L"Browse for Folder");
    dialog.add(L"Static", info_.lpszTitle != nullptr ? info_.lpszTitle : L"", IDC_BROWSE_TITLE,
               WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 7, 7, 206, 16)
        .add(L"Static", L"", IDC_BROWSE_PATH, WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 7, 26, 206, 8)
        .add(L"ListBox", L"", IDC_BROWSE_LIST,
             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 7, 37, 206, 136)
        .add(L"Button", L"OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 109, 179, 50, 14)
        .add(L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 163, 179, 50, 14);
    CWnd* owner = info_.hwndOwner != nullptr ? CWnd::FromHandle(info_.hwndOwner) : nullptr;
    // -1 differs from IDOK, so the caller treats a dialog that could not be set up like a
    // cancelled one.
    if (!InitModalIndirect(dialog.get(), owner)) return -1;
    const INT_PTR result = DoModal();
    // The template belongs to the local above, so the member must not point to it after this
    // function returns.
    m_lpDialogTemplate = nullptr;
    return result;
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The list is attached before showFolder fills it, and the callback comes last: a selection it
    // sends while handling BFFM_INITIALIZED then finds a working list and replaces the root shown
    // first.
    list_.SubclassDlgItem(IDC_BROWSE_LIST, this);
    showFolder(root_);
    if (info_.lpfn != nullptr) info_.lpfn(m_hWnd, BFFM_INITIALIZED, 0, info_.lParam);
    return TRUE;
  }

  void OnOK() override {
    std::wstring folder = folder_;
    CListBox* list = &list_;
    const int index = list->GetCurSel();
    // The entry for the folder above has item data 0 and counts as no selection, so OK then
    // chooses the folder shown. The choice is stored before the base class ends the dialog,
    // because the list's window is gone once DoModal returns.
    if (index >= 0 && list->GetItemData(index) != 0) folder = mfc::detail::joinPath(folder_, itemText(index));
    chosen_ = folder;
    CDialog::OnOK();
  }

  afx_msg LRESULT onSetSelection(WPARAM wParam, LPARAM lParam) {
    // Only paths are taken here, not item lists.
    if (wParam == FALSE || lParam == 0) return 0;
    std::wstring path = reinterpret_cast<LPCWSTR>(lParam);
    while (path.size() > 1 && path.back() == L'/') path.pop_back();
    // A folder not made yet (an install folder offered before anything is
    // installed) opens the picker at the nearest folder above it that is.
    for (std::wstring above = mfc::detail::parentFolder(path); !mfc::detail::isFolder(path) && above != path;
         above = mfc::detail::parentFolder(path))
      path = above;
    // A path outside the root, or with no existing folder above it, is ignored and the folder
    // shown stays.
    if (mfc::detail::isFolder(path) && isWithin(path, root_)) showFolder(path);
    return 0;
  }

  afx_msg void onDblClk() {
    CListBox* list = &list_;
    const int index = list->GetCurSel();
    if (index < 0) return;
    // The entry for the folder above is listed only below the root, so this step cannot climb out
    // of it.
    if (list->GetItemData(index) == 0)
      showFolder(mfc::detail::parentFolder(folder_));
    else
      showFolder(mfc::detail::joinPath(folder_, itemText(index)));
  }

  DECLARE_MESSAGE_MAP()

 private:
  // The index must name an existing item. The extra element holds the terminator that GetText
  // writes.
  std::wstring itemText(int index) {
    CListBox* list = &list_;
    std::vector<wchar_t> text(static_cast<size_t>(list->GetTextLen(index)) + 1, L'\0');
    list->GetText(index, text.data());
    return text.data();
  }

  // Sets folder_ first, since the path shown, the entry for the folder above and the listing all
  // depend on it. AddString returns the new item's index, which is where the item data goes.
  void showFolder(const std::wstring& folder) {
    folder_ = folder;
    GetDlgItem(IDC_BROWSE_PATH)->SetWindowText(folder_.c_str());
    CListBox* list = &list_;
    list->ResetContent();
    // Item data: 0 the folder above, 1 a sub-folder.
    if (folder_ != root_) list->SetItemData(list->AddString(mfc::detail::kParentEntry), 0);
    for (const auto& entry : mfc::detail::listFolder(folder_, true, {}))
      list->SetItemData(list->AddString(entry.name.c_str()), 1);
  }

  BROWSEINFOW& info_;
  std::wstring root_;
  std::wstring folder_;
  // Empty until OK is pressed.
  std::wstring chosen_;
  CListBox list_;
};

BEGIN_MESSAGE_MAP(FolderBrowser, CDialog)
  ON_MESSAGE(BFFM_SETSELECTIONW, &FolderBrowser::onSetSelection)
  ON_LBN_DBLCLK(IDC_BROWSE_LIST, &FolderBrowser::onDblClk)
END_MESSAGE_MAP()

}  // namespace

// On success the caller owns the list; on failure the result is null. The desktop and the personal
// folder are both the home folder, and the drives are the file system's root.
HRESULT SHGetSpecialFolderLocation(HWND, int csidl, PIDLIST_ABSOLUTE* ppidl) {
  if (ppidl == nullptr) return E_POINTER;
  *ppidl = nullptr;
  std::wstring path;
  switch (csidl) {
    case CSIDL_DRIVES: path = L"/"; break;
    case CSIDL_DESKTOP:
    case CSIDL_PERSONAL: path = mfc::detail::homeFolder(); break;
    case CSIDL_PROFILE: path = win::fromUtf8(win::userDataFolder()); break;
    default: return E_INVALIDARG;
  }
  *ppidl = makeItemList(path);
  return *ppidl != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Null means cancelled, not shown or out of memory. Otherwise the caller frees the returned list.
PIDLIST_ABSOLUTE SHBrowseForFolderW(BROWSEINFOW* lpbi) {
  if (lpbi == nullptr) return nullptr;
  FolderBrowser browser(*lpbi);
  if (browser.run() != IDOK || browser.chosen().empty()) return nullptr;
  const std::wstring chosen = browser.chosen();
  if (lpbi->pszDisplayName != nullptr) {
    // "/opt/app" gives the display name "app". The root has nothing after its slash and is shown
    // whole. The caller's buffer must hold MAX_PATH characters, so a longer name is cut to leave
    // room for the terminator.
    std::wstring name = chosen.substr(chosen.rfind(L'/') + 1);
    if (name.empty()) name = chosen;
    if (name.size() >= MAX_PATH) name.resize(MAX_PATH - 1);
    std::wmemcpy(lpbi->pszDisplayName, name.c_str(), name.size() + 1);
  }
  return makeItemList(chosen);
}

BOOL SHGetPathFromIDListW(LPCITEMIDLIST pidl, LPWSTR pszPath) {
  if (pidl == nullptr || pszPath == nullptr) return FALSE;
  const size_t length = std::wcslen(pidl->path);
  // A path that does not fit with its terminator is refused rather than cut, since a cut path
  // would name another folder.
  if (length >= MAX_PATH) {
    pszPath[0] = L'\0';
    return FALSE;
  }
  std::wmemcpy(pszPath, pidl->path, length + 1);
  return TRUE;
}

HRESULT SHGetMalloc(IMalloc** ppMalloc) {
  if (ppMalloc == nullptr) return E_POINTER;
  *ppMalloc = &allocator();
  return S_OK;
}
