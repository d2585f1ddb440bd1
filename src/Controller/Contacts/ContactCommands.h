#pragma once
// The commands offered on selected contacts, one body for the directory, the
// buddy lists and the call logs. What differs between them is data: each
// list gives a table of rows (which entries, in which order, shown, enabled,
// checked and visible on which facts of the selection) and a few settings
// (its numbers of the submenus' entries, where the name comes from, how the
// selection is walked); its controller binds what the entries do.

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "Controller/Forward.h"
#include "Misc/Functor.h"
#include "vrqdata/Directory.h"
#include "vrqmisc/Command.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {
namespace ContactCommands {

typedef VRQ::Data::Directory::Contact Contact;
typedef std::list<Contact> ContactList;
typedef VRQ::Net::MlppResourcePriority Priority;

// Facts of one selection, one bit each. A row's mask holds when every fact
// of it holds; an empty mask always holds.
typedef std::uint64_t Facts;
enum Fact : Facts {
  ContextMenu = 1ull << 0,
  TaskList = 1ull << 1,
  Single = 1ull << 2,
  Several = 1ull << 3,
  Package = 1ull << 4,
  Calls = 1ull << 5,  // the soft phone among the enabled features
  HaveIM = 1ull << 6,
  Native = 1ull << 7,  // no IM plug-in manages a contact (as the list walks them)
  AllSip = 1ull << 8,  // every contact walked has a SIP address
  AnyEmail = 1ull << 9,
  AllFriends = 1ull << 10,
  AllTrusted = 1ull << 11,
  AnyCollab = 1ull << 12,  // any of the four collaboration services
  AnyShare = 1ull << 13,   // web page, whiteboard or clipboard
  HaveSendFile = 1ull << 14,
  HaveWebPage = 1ull << 15,
  HaveWhiteboard = 1ull << 16,
  HaveClipboard = 1ull << 17,
  NewPresence = 1ull << 18,
  OldPresence = 1ull << 19,
  UsePresenceLists = 1ull << 20,
  OnDemand = 1ull << 21,     // new presence, on-demand requests and the presence feature
  ListsUsable = 1ull << 22,  // the directory's list state is neither 1 nor 2
  Precedence = 1ull << 23,   // MLPP on, levels to choose, the user above routine
  Sms = 1ull << 24,          // SMS in the package, one contact with a number to take it
  SingleOrIM = 1ull << 25,
  CollabOrBroadcast = 1ull << 26,  // any collaboration, or several contacts and IM
  // Facts only one list knows; it adds them itself.
  Gab = 1ull << 32,
  NotGab = 1ull << 33,
  NotTel = 1ull << 34,
  InDirectory = 1ull << 35,
  NotInDirectory = 1ull << 36,
  Unanswered = 1ull << 37,
};

enum class Kind {
  Plain,       // text of the key; the row's action
  Separator,
  Call,        // the key formatted with the name; a call with the default priority
  CallAt,      // the call-at submenu
  Precedence,  // one submenu per precedence level
  SmsAt,       // the SMS-at submenu
  SmsTo,       // the key followed by the name (or the business number): an SMS to the business number
  Sharing,     // the web page, whiteboard and clipboard submenu
};

// The tables name only the masks a row needs; the others are empty.
struct Row {
  Kind kind;
  int id;
  const wchar_t* key;
  int action = 0;  // the list's own action type
  Facts shown = 0;
  Facts enabled = 0;
  Facts checked = 0;  // empty: not checked
  Facts visible = 0;
};

// Whose contacts a plug-in spoils: the walk stops at the first contact a
// plug-in manages (AllSip speaking of those before it, and stopping at the
// first without an address), or every contact is looked at for Native.
enum class Walk { UntilPlugIn, Whole };
enum class Name { EscapedNickname, NicknameOrWorkNumber };

struct Source {
  std::vector<Row> rows;
  std::vector<Row> emptySelection;  // the rows of a selection of none
  Walk walk;
  Name name;
  int callAtTelvoxId;
  int callAtFaxId;
  Facts telvoxShown;
  // A level's children call with the level's own value, or with its key.
  bool levelFromKey;
  // The work number counts only for a party of the directory.
  bool workOnlyInDirectory;
};

// What the entries do: the controller binds its action types to itself and
// a copy of its selection.
struct Bindings {
  std::function<Functor(int type)> act;
  std::function<Functor(int type, const Priority& priority)> call;
  std::function<Functor(const std::wstring& number)> sms;
};

// The tree of the selection. `features` are the controller's enabled
// features; `extra` the facts only the list knows.
CommandNode build(const Source& source, const ContactList& contacts, bool forTaskList, std::uint32_t features,
                  Facts extra, const Bindings& bindings);

// The four SMS-at entries of the contact, numbered from `firstId`.
void appendSmsAt(CommandNode& menu, const Contact& contact, int firstId,
                 const std::function<Functor(const std::wstring&)>& sms);

// How a list reaches the party of the action types every list numbers
// alike (0 to 13): its controller's own calls and sessions.
struct Party {
  // A call of the first contact at `destination` (0 the SIP address, 1 home,
  // 2 business, 3 mobile, 4 pager, 5 fax) for action `type`.
  std::function<void(const Contact& first, int type, int destination, const Priority& priority)> call;
  std::function<void(const Contact& contact)> message;
  // File, web page, whiteboard or clipboard (types 10 to 13).
  std::function<void(int type, const ContactList& contacts)> collaborate;
};

struct Dispatch {
  // Type 0 without a precedence calls the preferred phone, else the SIP address.
  bool plainCallToPreferred;
  // Type 1 may come without a precedence.
  bool sipCallWithoutPrecedence;
  // Each e-mail address and each contact's message only once.
  bool eachOnce;
};

// Carries out a type every list numbers alike; `priority` null for the form
// without one (a fax call always goes without). False for a type the list
// handles itself. E-mails and broadcasts go through `services`.
bool perform(int type, const ContactList& contacts, const Priority* priority, const Dispatch& dispatch,
             const Party& party, BuddyListServices& services);

// -1, or the routine priority when the package has MLPP on.
Priority defaultPriority();

// A quick dial of the first contact's name and preferred phone; a preferred
// SIP address is kept as it is, since read as a number it would lose all
// but its digits.
void addQuickDial(const Contact& contact);

}  // namespace ContactCommands
}  // namespace Controller
}  // namespace VRQ
