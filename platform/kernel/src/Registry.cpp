/*
 * Implements the registry calls on an in-memory tree backed by one text file in the user's data
 * folder. A handle stands for a logical path, and each operation on a key resolves it, refreshes
 * the tree if the file has changed, and then looks the key up again. Changes are made in the tree
 * first and then saved by writing a temporary file and renaming it over the store. One
 * process-wide Store holds tree, handles and batch state, and its mutex must be held from
 * resolving the handle until the result has been copied out or saved. While a RegistryBatch is
 * open, saves are only noted and are written together later.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <kernel/errors.h>
#include <kernel/paths.h>
#include <kernel/elevation.h>
#include <kernel/registry.h>
#include <kernel/registrybatch.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "RegistryStore.h"
#include <kernel/utf8.h>

namespace win {

// The first setting that is present and not empty wins. QUENBY_HOME is used exactly as given,
// while the other two get a subfolder added. Without HOME the path is relative to the current
// directory.
std::string userDataFolder() {
  if (const char* home = std::getenv("QUENBY_HOME"); home != nullptr && *home != '\0') return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return std::string(data) + "/Corvane Orvelle";
  }
  const char* user = std::getenv("HOME");
  return std::string(user != nullptr ? user : ".") + "/.local/share/Corvane Orvelle";
}

// Built afresh on each call, so a change of environment moves the store, and refresh() notices the
// new path.
std::string registryStorePath() { return userDataFolder() + "/registry.reg"; }

namespace detail {
namespace {

// Keeps a path rather than a pointer into the tree, because refresh() may replace the whole tree.
// A handle therefore survives a reload, and one whose key has gone is recognised when the path no
// longer resolves.
struct OpenKey {
  ULONG_PTR root;
  std::vector<std::wstring> path;  // logical path below the root
  bool view32;
  REGSAM access;
};

// Identifies one state of the store file. Device and inode are included because a file renamed
// into place can have the same size and time as the old one. Two missing files compare equal, so
// an absent store is not seeded again on every refresh.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};

  bool operator==(const FileStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

FileStamp stampOf(const std::string& path) {
  FileStamp s;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
  }
  return s;
}

bool isRoot(HKEY key) { return rootName(reinterpret_cast<ULONG_PTR>(key)) != nullptr; }

// Empty segments are dropped, so leading, doubled and trailing backslashes do not matter: "\A\\B\"
// gives A and B. Null and the empty string both give an empty path, which names the key itself.
std::vector<std::wstring> splitPath(LPCWSTR subKey) {
  std::vector<std::wstring> out;
  if (subKey == nullptr) return out;
  std::wstring segment;
  for (const wchar_t* p = subKey;; ++p) {
    // The terminator is handled as a separator too, so that the last segment is stored before the
    // loop ends.
    if (*p == L'\\' || *p == L'\0') {
      if (!segment.empty()) out.push_back(segment);
      segment.clear();
      if (*p == L'\0') break;
    } else {
      segment += *p;
    }
  }
  return out;
}

// Only the folders missing on the way are made: the ones above the store
// (the user's home, /tmp) are not the program's to touch.
void makeFolders(const std::string& file) {
  // Recurses upwards until a folder exists, then creates the missing ones on the way back, parents
  // first. With only /h present, /h/a/b/registry.reg makes /h/a and then /h/a/b. A failed mkdir is
  // not reported here; it shows up when write() cannot open its file.
  const std::size_t last = file.rfind('/');
  if (last == std::string::npos || last == 0) return;
  const std::string folder = file.substr(0, last);
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) return;
  makeFolders(folder);
  ::mkdir(folder.c_str(), 0700);
}

// The methods do not lock, so callers hold `mutex` around them. The usual order is resolve,
// refresh, find, change, save. A RegKey pointer from find() is good only until the lock is
// released or refresh() runs again, since a reload destroys the old tree.
class Store {
 public:
  std::mutex mutex;

  // Both under `mutex`.
  void refresh() {
    // Changes not written yet are newer than the file.
    if (pending_) return;
    const std::string path = registryStorePath();
    // Stamped before reading: if the file is replaced in between, the stored stamp is already out
    // of date and the next refresh reads it again.
    const FileStamp stamp = stampOf(path);
    if (path == path_ && stamp == stamp_) return;
    path_ = path;
    stamp_ = stamp;
    tree_ = RegTree();
    damaged_ = false;
    if (!stamp.exists) {
      // The seeded values exist only in memory until some later change saves the tree.
      seedMachineValues();
      return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    parseRegistryText(text.str(), tree_, errors);
    // Whatever could be parsed stays readable, but save() refuses from now on, so an incomplete
    // tree never overwrites the damaged file. The flag is cleared when the file changes and is
    // loaded again.
    if (!errors.empty()) {
      damaged_ = true;
      for (const std::string& e : errors) std::cerr << "registry store " << path << ": " << e << '\n';
    }
  }

  LSTATUS save() {
    if (damaged_) return ERROR_BADDB;
    // Inside a batch, success means only that the change is in memory; a write error can appear no
    // earlier than the flush.
    if (batches_ > 0) {
      pending_ = true;
      return ERROR_SUCCESS;
    }
    return write();
  }

  // Under `mutex`: a batch begins or ends; the end of the outermost one
  // writes what is pending.
  void beginBatch() { ++batches_; }
  LSTATUS endBatch() {
    if (batches_ > 0) --batches_;
    // Batches nest by counting: with two open, the first end brings the count to 1 and writes
    // nothing, and the second reaches 0 and flushes.
    return batches_ == 0 ? flush() : ERROR_SUCCESS;
  }
  LSTATUS flush() {
    if (!pending_) return ERROR_SUCCESS;
    // Cleared before writing, so that a failed write does not leave refresh() blocked. The next
    // refresh then reloads the file and the unwritten changes are dropped.
    pending_ = false;
    return write();
  }

  // The new text goes to a neighbouring file that is then renamed over the store, so another
  // process opening it finds either the old content or the new, never half of it. The path is the
  // one set by the last refresh(), which must have run before.
  LSTATUS write() {
    makeFolders(path_);
    const std::string temporary = path_ + ".new";
    {
      // The inner block closes the stream before the rename.
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << formatRegistryText(tree_);
      // Buffered output can fail as late as this flush, so the stream is tested only afterwards.
      out.flush();
      if (!out) {
        std::remove(temporary.c_str());
        // An empty path matches no store path, which forces the next refresh() to discard the tree
        // and its unsaved change.
        path_.clear();
        return ERROR_WRITE_FAULT;
      }
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
      std::remove(temporary.c_str());
      path_.clear();  // read the file again rather than trust what it missed
      return ERROR_WRITE_FAULT;
    }
    // Remembering the stamp of our own write keeps the next refresh() from parsing the same text
    // again.
    stamp_ = stampOf(path_);
    return ERROR_SUCCESS;
  }

  bool writable() const { return !damaged_; }

  // A new store answers as a current machine would for the few machine
  // values that programs check before they start (the browser's version,
  // the installer's folder); tests change or remove them.
  void seedMachineValues() {
    // Writes straight into the tree, without a handle, access check or save. It is called from
    // refresh(), where the lock is already held.
    auto setText = [this](const wchar_t* path, const wchar_t* name, const std::wstring& value) {
      OpenKey k{reinterpret_cast<ULONG_PTR>(HKEY_LOCAL_MACHINE), splitPath(path), false, KEY_ALL_ACCESS};
      RegKey* key = find(k, true);
      RegValue v;
      v.name = name;
      v.type = REG_SZ;
      const BYTE* bytes = reinterpret_cast<const BYTE*>(value.c_str());
      // String data includes its terminating null, so "msxml3.dll" with 10 characters is stored as
      // 11 wide characters.
      v.data.assign(bytes, bytes + (value.size() + 1) * sizeof(wchar_t));
      // The map is indexed by the folded name, while the value keeps the spelling to be shown.
      key->values[foldCase(v.name)] = v;
    };
    setText(L"SOFTWARE\\Microsoft\\Internet Explorer", L"Version", L"9.11.19041.0");
    const std::wstring installer = installerFolder();
    if (!installer.empty()) setText(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer", L"InstallerLocation", installer);
    // MSXML 3's version-independent SAX reader.
    OpenKey reader{reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT),
                   splitPath(L"CLSID\\{079AA557-4A18-424A-8EEE-E39F0A8D41B9}\\InprocServer32"), false, KEY_ALL_ACCESS};
    RegValue server;
    server.type = REG_SZ;
    const std::wstring library = L"msxml3.dll";
    const BYTE* bytes = reinterpret_cast<const BYTE*>(library.c_str());
    server.data.assign(bytes, bytes + (library.size() + 1) * sizeof(wchar_t));
    // The name was left empty, which makes this the key's default value.
    find(reader, true)->values[foldCase(server.name)] = server;
  }

  // The installer's library lies in lib/ beside the running program's
  // folder, in an installation or the build. A program that has none there
  // (a Setup copied on its own, which carries its installer) records no
  // folder, rather than one that holds nothing.
  static std::wstring installerFolder() {
    char link[PATH_MAX + 1] = {};
    const ssize_t n = ::readlink("/proc/self/exe", link, PATH_MAX);
    if (n <= 0) return std::wstring();
    std::string folder(link, static_cast<std::size_t>(n));
    // Two cuts remove the program's name and then its folder: /opt/x/bin/setup becomes /opt/x/bin,
    // then /opt/x, and the result is /opt/x/lib/.
    folder = folder.substr(0, folder.find_last_of('/'));
    folder = folder.substr(0, folder.find_last_of('/')) + "/lib/";
    if (::access((folder + "msi.dll").c_str(), F_OK) != 0) return std::wstring();
    return win::fromUtf8(folder);
  }

  // The key a handle names, after the 32-bit view's redirection.
  RegKey* find(const OpenKey& k, bool create, bool* created = nullptr) {
    // Indexing creates a root on first use, even when `create` is false; only the keys below it
    // depend on that flag.
    RegKey* key = &tree_.roots[k.root];
    if (key->name.empty()) key->name = rootName(k.root);
    const std::vector<std::wstring> path = redirect(k);
    for (const std::wstring& segment : path) {
      auto it = key->subKeys.find(foldCase(segment));
      if (it == key->subKeys.end()) {
        // Without `create`, the first missing segment ends the search. With it, each missing key
        // on the way is made, spelled as the caller wrote it.
        if (!create) return nullptr;
        std::unique_ptr<RegKey> child(new RegKey);
        child->name = segment;
        it = key->subKeys.emplace(foldCase(segment), std::move(child)).first;
        // Only ever set to true, so the caller has to start it at false.
        if (created != nullptr) *created = true;
      }
      key = it->second.get();
    }
    return key;
  }

  // Handles.
  HKEY insert(const OpenKey& k) {
    // The counter only moves forward, so a closed handle's value is not given to another key and
    // its further use is reported as invalid.
    const ULONG_PTR value = next_;
    next_ += 8;
    open_[value] = k;
    return reinterpret_cast<HKEY>(value);
  }
  bool resolve(HKEY key, OpenKey& out) const {
    // The predefined roots are never in the table. They resolve with full access and without the
    // 32-bit view.
    if (isRoot(key)) {
      out = OpenKey{reinterpret_cast<ULONG_PTR>(key), {}, false, KEY_ALL_ACCESS};
      return true;
    }
    auto it = open_.find(reinterpret_cast<ULONG_PTR>(key));
    if (it == open_.end()) return false;
    out = it->second;
    return true;
  }
  bool close(HKEY key) { return open_.erase(reinterpret_cast<ULONG_PTR>(key)) == 1; }

 private:
  // In the 32-bit view, Software\X under the local machine root becomes Software\WOW6432Node\X,
  // while a path already naming that node stays as it is. The handle itself keeps the logical
  // path, so extending it for a child key cannot insert the node twice.
  static std::vector<std::wstring> redirect(const OpenKey& k) {
    std::vector<std::wstring> path = k.path;
    if (k.view32 && k.root == reinterpret_cast<ULONG_PTR>(HKEY_LOCAL_MACHINE) && !path.empty() &&
        foldCase(path[0]) == L"software" && (path.size() < 2 || foldCase(path[1]) != L"wow6432node"))
      path.insert(path.begin() + 1, L"WOW6432Node");
    return path;
  }

  // Empty until the first load and after a failed write; both make refresh() read the file.
  std::string path_;
  FileStamp stamp_;
  RegTree tree_;
  bool damaged_ = false;
  int batches_ = 0;
  // True while the tree holds changes the file lacks, during which refresh() must not replace the
  // tree.
  bool pending_ = false;
  std::map<ULONG_PTR, OpenKey> open_;
  ULONG_PTR next_ = 0x40000000;
};

Store& store() {
  // Deliberately never deleted, so registry calls and batch destructors that run during program
  // exit still find a live store.
  static Store* s = new Store;
  return *s;
}

// The 32-bit flag is tested first and wins if both are given. With neither, a child key keeps the
// view of the handle it was opened through.
bool viewFor(REGSAM access, bool inherited) {
  if (access & KEY_WOW64_32KEY) return true;
  if (access & KEY_WOW64_64KEY) return false;
  return inherited;
}

// Copies `bytes` out as the registry functions do: size only, too small,
// or the data.
LSTATUS copyOut(const std::vector<BYTE>& bytes, LPBYTE data, LPDWORD dataSize) {
  // Leaving out the size is allowed only when no data is wanted either, as when a caller asks just
  // for the type.
  if (dataSize == nullptr) return data == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  const DWORD needed = static_cast<DWORD>(bytes.size());
  // For 10 bytes of data and a buffer of 4, the size becomes 10 and nothing is copied, so the
  // caller can allocate and ask again.
  if (data != nullptr && *dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  // An empty vector may return a null pointer, which memcpy must not be given.
  if (data != nullptr && needed != 0) std::memcpy(data, bytes.data(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

LSTATUS copyName(const std::wstring& name, LPWSTR out, LPDWORD length) {
  if (out == nullptr || length == nullptr) return ERROR_INVALID_PARAMETER;
  // On entry the length counts room for the null, on return it does not. A name of 3 characters
  // needs 4 on entry and comes back as 3.
  if (*length <= name.size()) {
    *length = static_cast<DWORD>(name.size());
    return ERROR_MORE_DATA;
  }
  std::wmemcpy(out, name.c_str(), name.size() + 1);
  *length = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// With the store's lock held: the key a handle names, read afresh, or null
// with the status to return.
RegKey* openNode(Store& s, HKEY key, OpenKey& k, LSTATUS& status) {
  if (!s.resolve(key, k)) {
    status = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  s.refresh();
  RegKey* node = s.find(k, false);
  // The handle is valid but its path no longer leads anywhere: the key was deleted after it was
  // opened, perhaps by another process.
  status = node != nullptr ? ERROR_SUCCESS : ERROR_KEY_DELETED;
  return node;
}

// As openNode, for changing the key's values.
RegKey* openNodeForValues(Store& s, HKEY key, OpenKey& k, LSTATUS& status) {
  if (!s.resolve(key, k)) {
    status = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  // The rights checked are those requested when the handle was opened. openNode makes no such
  // check for reading.
  if ((k.access & KEY_SET_VALUE) == 0) {
    status = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  s.refresh();
  // Refused before the caller touches the tree, since save() would turn the change down only after
  // it had been made.
  if (!s.writable()) {
    status = ERROR_BADDB;
    return nullptr;
  }
  RegKey* node = s.find(k, false);
  status = node != nullptr ? ERROR_SUCCESS : ERROR_KEY_DELETED;
  return node;
}

}  // namespace
}  // namespace detail
}  // namespace win

using win::detail::OpenKey;
using win::detail::RegKey;
using win::detail::RegValue;

namespace {

// The key below `parent` that `subKey` names, opened with `access`.
OpenKey childKey(const OpenKey& parent, LPCWSTR subKey, REGSAM access) {
  // Starts from the parent's logical path, so an empty or null subKey names the same key again,
  // with the new access and view.
  OpenKey k = parent;
  for (std::wstring& segment : win::detail::splitPath(subKey)) k.path.push_back(segment);
  k.view32 = win::detail::viewFor(access, parent.view32);
  k.access = access;
  return k;
}

// A change under a protected key from a process that is not elevated.
bool refusedChange(const OpenKey& k) {
  // Builds the full name from the root's name and the logical segments, in the form
  // ROOT\Software\X.
  std::wstring path = win::detail::rootName(k.root);
  for (const std::wstring& segment : k.path) path += L"\\" + segment;
  return win::isProtectedKeyChange(path);
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey parent;
  if (!s.resolve(key, parent)) return ERROR_INVALID_HANDLE;
  s.refresh();
  OpenKey k = childKey(parent, subKey, access);
  // Opening never creates anything, and `result` is written only on success.
  if (s.find(k, false) == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = s.insert(k);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES,
                        PHKEY result, LPDWORD disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey parent;
  if (!s.resolve(key, parent)) return ERROR_INVALID_HANDLE;
  s.refresh();
  OpenKey k = childKey(parent, subKey, access);
  bool created = false;
  // An existing key is simply opened, without the protection and damage checks, so this call still
  // works on a store that can only be read.
  if (s.find(k, false) == nullptr) {
    // Both checks must come before the creating find(), which changes the tree at once.
    if (refusedChange(k)) return ERROR_ACCESS_DENIED;
    if (!s.writable()) return ERROR_BADDB;
    s.find(k, true, &created);
    // After a failed write no handle is given out, and the next refresh drops the new keys from
    // memory.
    if (const LSTATUS rc = s.save(); rc != ERROR_SUCCESS) return rc;
  }
  if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = s.insert(k);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  // Roots are not in the handle table, where closing them would look like an invalid handle.
  if (win::detail::isRoot(key)) return ERROR_SUCCESS;
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey k;
  LSTATUS status = ERROR_SUCCESS;
  RegKey* node = win::detail::openNode(s, key, k, status);
  if (node == nullptr) return status;
  // A null name and an empty one both mean the key's default value.
  auto it = node->values.find(win::detail::foldCase(valueName != nullptr ? valueName : L""));
  if (it == node->values.end()) return ERROR_FILE_NOT_FOUND;
  // The type is filled in even when the data does not fit, so one sizing call yields both type and
  // size.
  if (type != nullptr) *type = it->second.type;
  return win::detail::copyOut(it->second.data, data, dataSize);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  if (data == nullptr && dataSize != 0) return ERROR_INVALID_PARAMETER;
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey k;
  LSTATUS status = ERROR_SUCCESS;
  RegKey* node = win::detail::openNodeForValues(s, key, k, status);
  if (node == nullptr) return status;
  if (refusedChange(k)) return ERROR_ACCESS_DENIED;
  RegValue v;
  v.name = valueName != nullptr ? valueName : L"";
  v.type = type;
  if (dataSize != 0) v.data.assign(data, data + dataSize);
  RegValue& slot = node->values[win::detail::foldCase(v.name)];
  // An existing value keeps its first spelling: after "Path" has been stored, setting "PATH"
  // replaces type and data but the name stays "Path". A new slot has an empty name and takes the
  // caller's.
  if (!slot.name.empty()) v.name = slot.name;
  slot = v;
  return s.save();
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey k;
  LSTATUS status = ERROR_SUCCESS;
  RegKey* node = win::detail::openNodeForValues(s, key, k, status);
  if (node == nullptr) return status;
  if (refusedChange(k)) return ERROR_ACCESS_DENIED;
  // Removing a value that is not there returns before save(), so the file is not rewritten.
  if (node->values.erase(win::detail::foldCase(valueName != nullptr ? valueName : L"")) == 0)
    return ERROR_FILE_NOT_FOUND;
  return s.save();
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  std::vector<std::wstring> path = win::detail::splitPath(subKey);
  // An empty path would mean the key behind the handle itself, which cannot be deleted this way.
  if (path.empty()) return ERROR_INVALID_PARAMETER;
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey k;
  if (!s.resolve(key, k)) return ERROR_INVALID_HANDLE;
  s.refresh();
  if (!s.writable()) return ERROR_BADDB;
  // The parent's map is searched directly below, without find(), so the last segment has to be
  // folded here.
  const std::wstring last = win::detail::foldCase(path.back());
  path.pop_back();
  for (std::wstring& segment : path) k.path.push_back(segment);
  OpenKey removed = k;
  removed.path.push_back(last);
  // Asked before the lookup, so a protected key is refused whether or not it exists.
  if (refusedChange(removed)) return ERROR_ACCESS_DENIED;
  RegKey* parent = s.find(k, false);
  if (parent == nullptr) return ERROR_FILE_NOT_FOUND;
  auto it = parent->subKeys.find(last);
  if (it == parent->subKeys.end()) return ERROR_FILE_NOT_FOUND;
  // Only a key without subkeys can go, so a tree has to be deleted from its leaves upwards. The
  // key's values go with it.
  if (!it->second->subKeys.empty()) return ERROR_ACCESS_DENIED;
  parent->subKeys.erase(it);
  return s.save();
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR, LPDWORD, PFILETIME) {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey k;
  LSTATUS status = ERROR_SUCCESS;
  RegKey* node = win::detail::openNode(s, key, k, status);
  if (node == nullptr) return status;
  if (index >= node->subKeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = node->subKeys.begin();
  // The index is a position in the map as it is now, so deleting a key moves the later ones down.
  // A caller deleting while it enumerates should ask for index 0 again rather than count up.
  std::advance(it, index);
  return win::detail::copyName(it->second->name, name, nameLength);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey k;
  LSTATUS status = ERROR_SUCCESS;
  RegKey* node = win::detail::openNode(s, key, k, status);
  if (node == nullptr) return status;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  auto it = node->values.begin();
  std::advance(it, index);
  // The name is copied first, and if it does not fit, type and data are left alone. If only the
  // data is too small, nameLength has already been replaced: 5 for a 4-character name is now 4, so
  // it must be set again before a retry.
  if (const LSTATUS rc = win::detail::copyName(it->second.name, name, nameLength); rc != ERROR_SUCCESS) return rc;
  if (type != nullptr) *type = it->second.type;
  return win::detail::copyOut(it->second.data, data, dataSize);
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR, LPDWORD classLength, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLength,
                         LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                         LPDWORD securityDescriptorSize, PFILETIME) {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  OpenKey k;
  LSTATUS status = ERROR_SUCCESS;
  RegKey* node = win::detail::openNode(s, key, k, status);
  if (node == nullptr) return status;
  // Name lengths are in characters without the null, data lengths in bytes. A caller sizing a name
  // buffer for the enumeration calls must add one.
  DWORD longestKey = 0;
  for (const auto& sub : node->subKeys) longestKey = std::max(longestKey, static_cast<DWORD>(sub.second->name.size()));
  DWORD longestName = 0;
  DWORD longestData = 0;
  for (const auto& v : node->values) {
    longestName = std::max(longestName, static_cast<DWORD>(v.second.name.size()));
    longestData = std::max(longestData, static_cast<DWORD>(v.second.data.size()));
  }
  // Classes and security descriptors are not stored, so their lengths are reported as zero.
  if (classLength != nullptr) *classLength = 0;
  if (subKeys != nullptr) *subKeys = static_cast<DWORD>(node->subKeys.size());
  if (maxSubKeyLength != nullptr) *maxSubKeyLength = longestKey;
  if (maxClassLength != nullptr) *maxClassLength = 0;
  if (values != nullptr) *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameLength != nullptr) *maxValueNameLength = longestName;
  if (maxValueLength != nullptr) *maxValueLength = longestData;
  if (securityDescriptorSize != nullptr) *securityDescriptorSize = 0;
  return ERROR_SUCCESS;
}

// The count belongs to the shared store, so while any batch is open, changes made by other threads
// are held back too.
win::RegistryBatch::RegistryBatch() {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.beginBatch();
}

win::RegistryBatch::~RegistryBatch() {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A destructor cannot return the status, so a caller that needs to know whether the write
  // succeeded calls commit() first.
  s.endBatch();
}

// Writes what is pending at once, even inside a nested batch, and leaves the batch open. Later
// changes are held back again until the next commit or the end of the outermost batch.
LONG win::RegistryBatch::commit() {
  auto& s = win::detail::store();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.flush();
}
