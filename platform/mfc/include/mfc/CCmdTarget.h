#pragma once
// Objects that receive commands and messages through a message map.
//
// A message map is a static table per class, chained to the base class's
// table. Each entry names what it answers (a window message, or a command or
// notification with its code and control-id range) and a small handler that
// unpacks the message's parameters into the member function's arguments.
// The macros that build maps are in <mfc/MessageMap.h>.

#include <mfc/CObject.h>
#include <win/messages.h>

#include <atomic>

class CCmdTarget;
struct AFX_MSGINDEX;

// What an entry's handler receives and answers.
struct AFX_MSGCALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;  // the answer of the window procedure
  UINT nID;        // commands and notifications: the control id
  UINT nCode;      // commands and notifications: the code; WM_CTLCOLOR: the kind
  NMHDR* pNMHDR;   // notifications
  LRESULT* pResult;
};

// Answers whether the entry took the message (only the _EX forms can refuse).
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;             // window message, or WM_COMMAND/WM_NOTIFY (maybe reflected)
  UINT nCode;                // control code or notification code (16 bits)
  UINT nID;                  // first control id
  UINT nLastID;              // last control id of a range
  const UINT* pnRegistered;  // registered messages: where their number is kept
  AFX_PMSG pfn;              // null ends the table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
  // The chain's window-message entries by number, made when the map is
  // first asked (the framework's own, not part of a map's definition).
  mutable std::atomic<const AFX_MSGINDEX*> pIndex{nullptr};
};

// The handler a command lookup found, for callers that only ask.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

// What OnCmdMsg gets as pExtra for a WM_NOTIFY.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Command codes: a control's notification code, or these.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Reflected messages are offered to the control at this offset.
#define WM_REFLECT_BASE 0xBC00
// The old combined control-colour message, which the map uses for all
// WM_CTLCOLOR... kinds.
#define WM_CTLCOLOR 0x0019

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;

  // Routes a command or notification to this object's map. nCode carries the
  // code in its low word and the message (0: WM_COMMAND) in its high word.
  // With pHandlerInfo it only answers whether a handler exists.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The first entry for a window message in this object's map chain.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
