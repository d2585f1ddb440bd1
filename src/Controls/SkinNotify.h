#pragma once
// The skin notification: what a control tells its parent window that the
// ordinary control notifications cannot carry. The control sends WM_APP+1
// with wParam = the address of a notifyHeader (followed by the code's data
// in the same block) and lParam = 0. Handlers are named onVRQNotify and
// answer 0; a code a receiver does not handle is ignored.

#include <kernel/base.h>

namespace VRQ {
namespace UI {

const UINT WM_VRQNOTIFY = 0x8001;  // WM_APP + 1

enum NotifyCode {
  NOTIFY_COLLAPSE = 1,              // a collapsible component collapsed or expanded
  NOTIFY_COMPOSITE_CHANGED = 2,     // a composite static's background must be repainted
  NOTIFY_SPLITTER_MOVED = 3,        // the splitter was released after a drag
  NOTIFY_SIZE_CHANGE = 4,           // the receiver should grow or shrink
  NOTIFY_LIST_ENTRY_ADDED = 5,
  NOTIFY_LIST_ENTRY_REMOVED = 6,
  NOTIFY_LIST_ENTRY_EDITED = 7,
  NOTIFY_LIST_ENTRY_DUPLICATE = 8,
  NOTIFY_LIST_ENTRY_TOO_LONG = 9,
  NOTIFY_LISTBOX_RBUTTONUP = 10,
  NOTIFY_LISTBOX_KEY = 11,
  NOTIFY_TREE_CLICK = 12,
  NOTIFY_TREE_DBLCLICK = 13,
  NOTIFY_TREE_RCLICK = 14,
  NOTIFY_EXTTREE_ITEM = 15,
  NOTIFY_HTML_NAVIGATE = 16,
  NOTIFY_REDIRECTION_CLICK = 17,
  NOTIFY_DIALPAD_BUTTON = 18,
  NOTIFY_RICHEDIT_CONTEXTMENU = 19,
  NOTIFY_RICHEDIT_WORDLIST = 20,
  NOTIFY_RICHEDIT_COMMAND = 21
};

struct notifyHeader {
  HWND sender;  // the control that sends
  int id;       // its control id
  int code;     // a NotifyCode
};

// Code 1. Rectangles in the parent's client coordinates.
struct notifyCollapse {
  notifyHeader header;
  RECT before;
  RECT after;
  int previousState;
  int newState;
  bool affectsParentSize;
};

// Code 3: distance moved since the drag began; the one along the splitter is 0.
struct notifySplitterMoved {
  notifyHeader header;
  int dx;
  int dy;
};

// Code 4: changes of the receiver's size and of its size limits. All six 0
// ask only for a new layout.
struct notifySizeChange {
  notifyHeader header;
  int dx;
  int dy;
  int dMinWidth;
  int dMinHeight;
  int dMaxWidth;
  int dMaxHeight;
};

// Code 10: the item under the pointer, or -1.
struct notifyListBoxRButtonUp {
  notifyHeader header;
  int item;
};

// Code 11.
struct notifyListBoxKey {
  notifyHeader header;
  int virtualKey;
  int repeatCount;
  int flags;
};

// Code 17: false when sent; the parent sets it to take the click over.
struct notifyRedirectionClick {
  notifyHeader header;
  bool handled;
};

// Code 18.
struct notifyDialPadButton {
  notifyHeader header;
  int buttonId;
};

// Fills the header of any notification record.
inline void initNotifyHeader(notifyHeader& header, HWND sender, int id, int code) {
  header.sender = sender;
  header.id = id;
  header.code = code;
}

// Sends the notification synchronously to `receiver` (normally the sender's
// parent window) and returns its answer; a null receiver gets nothing and
// the answer is 0.
LRESULT sendSkinNotify(HWND receiver, notifyHeader& header);

// The header a WM_VRQNOTIFY carries in its wParam.
inline notifyHeader* notifyHeaderOf(WPARAM wParam) { return reinterpret_cast<notifyHeader*>(wParam); }

}  // namespace UI
}  // namespace VRQ
