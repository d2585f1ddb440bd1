// The clipboard: one store for the process, opened by one thread at a time.

#include <win/clipboard.h>
#include <kernel/utf8.h>
#include <win/clipboardhost.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Clipboard {
  std::mutex lock;
  // Zero while the store is closed. pullFromDesktop relies on this to replace the contents only
  // when no thread has them open.
  DWORD openThread = 0;
  HWND openWindow = nullptr;
  // The window that was open at the last EmptyClipboard. It outlives CloseClipboard and goes back
  // to null when text from the desktop takes over.
  HWND owner = nullptr;
  std::vector<std::pair<UINT, HANDLE>> items;  // in the order they were set
  // Kept apart from items so that a made format never counts as one that was set. Whatever changes
  // items must free and clear these too, or they would show the old text.
  std::map<UINT, HGLOBAL> made;                // text formats made from another one
  bool changed = false;                        // since it was opened: offered to the desktop on close
  std::shared_ptr<win::ClipboardHost> host;
};

// The store is never deleted, so calls made late in process exit still find it.
Clipboard& board() {
  static auto* c = new Clipboard;
  return *c;
}

bool isGdiFormat(UINT f) {
  return f == CF_BITMAP || f == CF_PALETTE || f == CF_ENHMETAFILE || (f >= CF_GDIOBJFIRST && f <= CF_GDIOBJLAST);
}

void freeData(UINT format, HANDLE data) {
  if (!data) return;
  if (isGdiFormat(format))
    DeleteObject(data);
  else
    GlobalFree(data);
}

// The caller holds the lock. A format occurs once at most, because SetClipboardData replaces an
// existing entry.
HANDLE findItem(Clipboard& c, UINT format) {
  for (auto& i : c.items) {
    if (i.first == format) return i.second;
  }
  return nullptr;
}

bool isText(UINT f) { return f == CF_TEXT || f == CF_OEMTEXT || f == CF_UNICODETEXT; }

// The formats on offer: what was set, then what the system makes from text.
std::vector<UINT> available(Clipboard& c) {
  std::vector<UINT> out;
  for (auto& i : c.items) out.push_back(i.first);
  bool anyText = std::any_of(out.begin(), out.end(), isText);
  if (anyText) {
    // The search before each push keeps out duplicates. With only CF_TEXT set, the result is
    // CF_TEXT, CF_UNICODETEXT, CF_OEMTEXT, CF_LOCALE.
    for (UINT f : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT, CF_LOCALE}) {
      if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
  }
  return out;
}

// The new block belongs to the caller, and null means the allocation failed.
HGLOBAL copyToGlobal(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!h) return nullptr;
  std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

// Unicode text is preferred, and narrow text is converted only when there is none. Reading stops
// at the first null character or at the end of the block, so a block without a terminator is not
// overrun.
std::wstring wideTextOf(Clipboard& c) {
  if (HANDLE h = findItem(c, CF_UNICODETEXT)) {
    auto* p = static_cast<const wchar_t*>(GlobalLock(h));
    size_t n = GlobalSize(h) / sizeof(wchar_t);
    std::wstring s(p, std::find(p, p + n, L'\0'));
    GlobalUnlock(h);
    return s;
  }
  HANDLE h = findItem(c, CF_TEXT);
  if (!h) h = findItem(c, CF_OEMTEXT);
  if (!h) return std::wstring();
  auto* p = static_cast<const char*>(GlobalLock(h));
  size_t n = GlobalSize(h);
  std::string narrow(p, std::find(p, p + n, '\0'));
  GlobalUnlock(h);
  // The first call only measures and the second fills. The length is passed explicitly, so no
  // terminator is counted in the result.
  int count = MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), &wide[0], count);
  return wide;
}

// Every text format is made by way of wide text, whatever format was set. The sizes add one
// character for the terminator that c_str() supplies.
HGLOBAL makeFormat(Clipboard& c, UINT format) {
  if (format == CF_LOCALE) {
    DWORD lcid = 0x0409;
    return copyToGlobal(&lcid, sizeof lcid);
  }
  std::wstring wide = wideTextOf(c);
  if (format == CF_UNICODETEXT) return copyToGlobal(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  int count = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0], count, nullptr, nullptr);
  return copyToGlobal(narrow.c_str(), narrow.size() + 1);
}

bool openedHere(Clipboard& c) { return c.openThread == GetCurrentThreadId(); }

// The copy keeps the host alive while it is called without the lock, even if SetClipboardHost
// replaces it meanwhile.
std::shared_ptr<win::ClipboardHost> hostOf(Clipboard& c) {
  std::lock_guard<std::mutex> lock(c.lock);
  return c.host;
}

// Text another program of the desktop copied replaces what the store holds,
// unless a thread has the store open.
void pullFromDesktop(Clipboard& c) {
  auto host = hostOf(c);
  std::string utf8;
  if (!host || !host->fetchText(utf8)) return;
  const std::wstring wide = win::fromUtf8(utf8);
  std::lock_guard<std::mutex> lock(c.lock);
  // The fetch ran without the lock, so a thread may have opened the store since then. Its contents
  // must not change under it.
  if (c.openThread) return;
  // Equal text that no window owns stays as it is, and with it the handles already handed out.
  if (wideTextOf(c) == wide && c.owner == nullptr) return;
  for (auto& i : c.items) freeData(i.first, i.second);
  for (auto& m : c.made) GlobalFree(m.second);
  c.items.clear();
  c.made.clear();
  c.owner = nullptr;
  // The changed flag is not set here, so text that came from the desktop is not offered back to it
  // on close.
  c.items.emplace_back(CF_UNICODETEXT, copyToGlobal(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

void win::SetClipboardHost(std::shared_ptr<win::ClipboardHost> host) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.lock);
  c.host = std::move(host);
}

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = board();
  // This must come before the lock: pullFromDesktop takes the same mutex, which is not recursive.
  pullFromDesktop(c);
  std::lock_guard<std::mutex> lock(c.lock);
  // The thread that has the store open may open it again. Openings are not counted, so one
  // CloseClipboard ends them all.
  if (c.openThread && !openedHere(c)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  c.openThread = GetCurrentThreadId();
  c.openWindow = owner;
  c.changed = false;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = board();
  std::shared_ptr<win::ClipboardHost> offerTo;
  std::string text;
  {
    std::lock_guard<std::mutex> lock(c.lock);
    if (!openedHere(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    c.openThread = 0;
    c.openWindow = nullptr;
    if (c.changed && c.host) {
      offerTo = c.host;
      auto offered = available(c);
      // When no text is on offer, for instance after EmptyClipboard alone, the host is still
      // called, with an empty string.
      if (std::find(offered.begin(), offered.end(), CF_UNICODETEXT) != offered.end()) {
        text = win::toUtf8(wideTextOf(c));
      }
    }
    c.changed = false;
  }
  // Outside the lock: the screen may take its time.
  if (offerTo) offerTo->offerText(text);
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.lock);
  if (!openedHere(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  for (auto& i : c.items) freeData(i.first, i.second);
  for (auto& m : c.made) GlobalFree(m.second);
  c.items.clear();
  c.made.clear();
  // Ownership passes to the window named in OpenClipboard. If that was null, the store has no
  // owner.
  c.owner = c.openWindow;
  c.changed = true;
  return TRUE;
}

// On success the store owns the handle and frees it when it is replaced or emptied. On failure it
// stays with the caller.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.lock);
  // Rendering on request (a null handle) is not offered.
  if (!openedHere(c) || !data || format == 0) {
    SetLastError(openedHere(c) ? ERROR_INVALID_PARAMETER : ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  // The made formats came from the text as it was, so they go even if the new format is not text.
  for (auto& m : c.made) GlobalFree(m.second);
  c.made.clear();
  c.changed = true;
  for (auto& i : c.items) {
    if (i.first == format) {
      // Setting the same handle again must not free it, since it is about to be stored. A replaced
      // format keeps its place in the order.
      if (i.second != data) freeData(format, i.second);
      i.second = data;
      return data;
    }
  }
  c.items.emplace_back(format, data);
  return data;
}

// The handle stays the store's: the caller must not free it, and it is good only until the
// contents change.
HANDLE GetClipboardData(UINT format) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.lock);
  if (!openedHere(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (HANDLE h = findItem(c, format)) return h;
  auto offered = available(c);
  if (std::find(offered.begin(), offered.end(), format) == offered.end()) return nullptr;
  auto it = c.made.find(format);
  if (it != c.made.end()) return it->second;
  HGLOBAL h = makeFormat(c, format);
  // Kept so that a second request gets the same handle and the block is freed later. A failure is
  // not kept, so the next request tries again.
  if (h) c.made[format] = h;
  return h;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = board();
  pullFromDesktop(c);
  std::lock_guard<std::mutex> lock(c.lock);
  auto offered = available(c);
  return std::find(offered.begin(), offered.end(), format) != offered.end() ? TRUE : FALSE;
}

// Made formats count too: with CF_UNICODETEXT alone set, the answer is 4.
int CountClipboardFormats() {
  Clipboard& c = board();
  pullFromDesktop(c);
  std::lock_guard<std::mutex> lock(c.lock);
  return static_cast<int>(available(c).size());
}

// Zero asks for the first format, and any other value for the one after it. Zero comes back at the
// end, for an unknown format and on failure; NO_ERROR tells the first two from a store that is not
// open.
UINT EnumClipboardFormats(UINT format) {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.lock);
  if (!openedHere(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  auto offered = available(c);
  auto it = format == 0 ? offered.begin() : std::find(offered.begin(), offered.end(), format);
  if (format != 0 && it != offered.end()) ++it;
  SetLastError(NO_ERROR);
  return it == offered.end() ? 0 : *it;
}

HWND GetClipboardOwner() {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.lock);
  return c.owner;
}

HWND GetOpenClipboardWindow() {
  Clipboard& c = board();
  std::lock_guard<std::mutex> lock(c.lock);
  return c.openWindow;
}
