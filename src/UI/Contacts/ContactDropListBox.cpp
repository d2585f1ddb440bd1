/*
 * Fills the dial field's list from one of two sources. updateContactsList is the entry point while
 * the user types: with an empty field it hands over to updateNewCallList, otherwise it turns the
 * matching contacts into entries and opens the list, falling back to the recent calls when nothing
 * matches. An entry is a group whose text goes into the field and whose items are the rows drawn,
 * so the two may differ. Both paths clear the list before adding and adjust its height afterwards.
 */
#include "UI/Contacts/ContactDropListBox.h"

#include <algorithm>
#include <map>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

namespace {

// Asked of the log for each direction, so at most ten dialled and ten received calls come in.
const std::size_t kRecentCalls = 10;
// Moves a name row's text onto the row's left edge when no presence image
// goes before it (17-pixel images, the text 3 pixels after them).
const int kNoPresenceOffset = -20;
// Sets the address or number row of a directory contact in from the name row above it.
const int kDirectoryIndent = 10;

// The translated pieces of the rows, read once for a whole update instead of once per contact. The
// labels carry their own space and brackets, so a number and its label join directly: "5551234"
// and " (work)".
struct Texts {
  Texts() {
    quickDialPrefix = Data::text(L"TRANSFER_QUICKDIAL_PREFIX") + L" ";
    sip = label(Data::textOr(L"ADDEDITCONTACT_PHONETYPE_NONE", L"sip"));
    work = label(Data::textOr(L"ADDEDITCONTACT_PHONETYPE_WORK", L"work"));
    home = label(Data::textOr(L"ADDEDITCONTACT_PHONETYPE_HOME", L"home"));
    mobile = label(Data::textOr(L"ADDEDITCONTACT_PHONETYPE_MOBILE", L"mobile"));
    pager = label(Data::textOr(L"ADDEDITCONTACT_PHONETYPE_PAGER", L"pager"));
  }
  static std::wstring label(const std::wstring& text) { return L" (" + text + L")"; }
  std::wstring quickDialPrefix, sip, work, home, mobile, pager;
};

// Stops at the first entry the combo box refuses, so the entries at the front of the vector have
// precedence.
bool addAll(SkinComboBox& combo, const std::vector<SkinComboBox::ComboItemGroup>& groups) {
  for (const SkinComboBox::ComboItemGroup& group : groups)
    if (combo.addItem(group) < 0) return false;
  return true;
}

}  // namespace

ContactDropListBox::ContactDropListBox() = default;
ContactDropListBox::~ContactDropListBox() = default;

void ContactDropListBox::create(CWnd* parent, int id) {
  // CBS_DROPDOWNLIST contains the bit of CBS_DROPDOWN, so the type is taken out whole before the
  // editable one is put in. This comes before the base class creates the window with the style.
  changeStyle(WS_VSCROLL | CBS_DROPDOWNLIST, CBS_NOINTEGRALHEIGHT | CBS_OWNERDRAWVARIABLE | CBS_DROPDOWN);
  setAutoComplete(false);
  SkinComboBox::create(parent, id);
}

std::deque<Data::CallLogger::MostRecentEntry> ContactDropListBox::getRecentPhoneList(bool callees) {
  Data::SessionLog& log = Data::SessionLog::instance();
  return callees ? log.getRecentCallees(kRecentCalls) : log.getRecentCallers(kRecentCalls);
}

// Expects each item to hold its full text and each key the part before "@". "100@a" and "100@b"
// stay in full because "100" would not tell them apart; "200@a" listed twice becomes "200" twice,
// since equal texts are no conflict.
void ContactDropListBox::synchronizeRecentCallList(std::vector<RecentCall>& calls) {
  std::vector<bool> shared(calls.size(), false);
  for (std::size_t i = 0; i < calls.size(); ++i)
    for (std::size_t j = 0; j < calls.size(); ++j)
      if (i != j && calls[i].key == calls[j].key && calls[i].item.text != calls[j].item.text) shared[i] = true;
  // A second loop, because the first compares full texts: shortening one there would spoil the
  // comparisons still to come.
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (!shared[i]) calls[i].item.text = calls[i].key;
}

void ContactDropListBox::updateNewCallList(bool withQuickDials) {
  VRQ_TRACE_FUNCTION_ARGS("withQuickDials=" << withQuickDials);
  RECT client = {0, 0, 0, 0};
  GetClientRect(&client);
  // With no width yet the list is left as it stands, neither cleared nor filled.
  if (client.right - client.left == 0) return;
  removeAllItems();

  const std::deque<Data::CallLogger::MostRecentEntry> dialled = getRecentPhoneList(true);
  const std::deque<Data::CallLogger::MostRecentEntry> received = getRecentPhoneList(false);
  const int half = getMaxItems() < 0 ? 5 : getMaxItems() / 2;
  const int receivedCount = static_cast<int>(received.size());
  // Dialled calls may use the places the received ones leave free. With a half of 5 and 3 received
  // calls the limit is 10 - 3 = 7 dialled; with 5 or more received it is 5.
  const int limit = receivedCount < half ? 2 * half - receivedCount : half;
  const std::wstring meetMe = Data::ResourcesManager::instance().getString(L"CALLLOGS_MEETME_CONFERENCE");

  std::vector<RecentCall> calls;
  bool alternate = false;
  for (int pass = 0; pass < 2; ++pass) {
    const bool isDialled = pass == 0;
    for (const Data::CallLogger::MostRecentEntry& call : isDialled ? dialled : received) {
      const std::wstring address = call.getAddressForCall();
      // A meet-me number is shown by its label, but the field must get the
      // number: the label cannot be dialled.
      const bool isMeetMe = address.find(L"accesscode") != std::wstring::npos;
      RecentCall record{L"", address,
                        ComboItem(isMeetMe ? meetMe : address, isDialled ? IMAGE_DIALLED : IMAGE_RECEIVED)};
      record.item.alternate = alternate;
      alternate = !alternate;
      // Without an "@" the find gives npos and the key is the whole text, as for the meet-me
      // label.
      record.key = record.item.text.substr(0, record.item.text.find(L'@'));
      // The limit holds for the dialled calls alone; the received ones are all collected, and the
      // adding loop below ends when the list takes no more.
      if (isDialled && static_cast<int>(calls.size()) >= limit) break;
      calls.push_back(record);
    }
  }
  synchronizeRecentCallList(calls);
  // What is dialled follows what is shown, so this must come after the texts are shortened:
  // "100@a" shown as "100" also dials "100". A meet-me call keeps its address.
  for (RecentCall& call : calls)
    if (call.dial.find(L"accesscode") == std::wstring::npos) call.dial = call.item.text;

  // Added before the calls, so the quick dials stand at the top and get their places first.
  if (withQuickDials) addQuickDialEntries();
  for (const RecentCall& call : calls) {
    ComboItemGroup group(call.dial);
    group.items.push_back(call.item);
    if (addItem(group) < 0) break;
  }
  // Each removal above shrank the list to what was left: room for every
  // entry again.
  adjustHeight();
}

// Offers each quick dial as the prefix, a space and its key in the map, in the map's sorted order.
// The row and the text put into the field are the same.
void ContactDropListBox::addQuickDialEntries() {
  const std::map<std::wstring, std::wstring> quickDials =
      Data::PreferencesManager::instance().getQuickDialPrefs().getQuickDialMap();
  const std::wstring prefix = Data::ResourcesManager::instance().getString(L"TRANSFER_QUICKDIAL_PREFIX") + L" ";
  for (const auto& entry : quickDials) {
    ComboItemGroup group(prefix + entry.first);
    group.items.push_back(ComboItem(group.text, IMAGE_DIALLED));
    if (addItem(group) < 0) break;
  }
}

bool ContactDropListBox::presenceShown(std::uint32_t enabledFeatures) {
  return (enabledFeatures & Data::ServicePackage::Presence) != 0 ||
         Data::ProvisioningManager::instance().getHaveOldPresence();
}

// Chooses by state first; the note matters in states 2 and 3 alone. In state 2 an empty note
// counts as available and gives the connected image, while a note that is neither "available" nor
// "on the phone" gives the away image. An unlisted state gives the unknown image.
int ContactDropListBox::presenceImage(int state, const std::wstring& note) {
  switch (state) {
    case 1:
      return IMAGE_PRESENCE_UNAVAILABLE;
    case 2:
      if (equalsIgnoreCase(note, Net::PresenceStatusInfo::Note_OnThePhone_)) return IMAGE_PRESENCE_ON_PHONE;
      if (note.empty() || equalsIgnoreCase(note, Net::PresenceStatusInfo::Note_Available_))
        return IMAGE_PRESENCE_CONNECTED;
      return IMAGE_PRESENCE_AWAY;
    case 3:
      return note == Net::PresenceStatusInfo::Note_OnThePhone_ ? IMAGE_PRESENCE_ON_PHONE : IMAGE_PRESENCE_AVAILABLE;
    case 7:
      return IMAGE_PRESENCE_AWAY;
    default:
      return IMAGE_PRESENCE_UNKNOWN;
  }
}

namespace {

using ComboItem = SkinComboBox::ComboItem;
using ComboItemGroup = SkinComboBox::ComboItemGroup;

// One entry per contact of list `index` that has an address or a number.
void addSearchResults(int index, const Data::Directory::ContactList& contacts, bool presenceShown, const Texts& texts,
                      std::vector<ComboItemGroup>& results) {
  using Box = ContactDropListBox;
  const int listImage = index == Box::SECOND_LOG_LIST ? Box::IMAGE_RECEIVED : Box::IMAGE_DIALLED;
  bool alternate = true;
  bool lastAddressAlternate = false;
  for (const Data::Directory::Contact& contact : contacts) {
    struct Phone {
      const std::wstring* number;
      const std::wstring* label;
      int image;
    };
    // The order is the preference: a contact without an address but with a home and a mobile
    // number is offered by the home number.
    const Phone phones[] = {{&contact.businessPhoneNumber, &texts.work, Box::IMAGE_WORK},
                            {&contact.homePhoneNumber, &texts.home, Box::IMAGE_HOME},
                            {&contact.mobile, &texts.mobile, Box::IMAGE_MOBILE},
                            {&contact.pager, &texts.pager, Box::IMAGE_PAGER}};
    ComboItemGroup group(L"");
    ComboItem item(L"", -1);
    if (!contact.primaryContact.empty()) {
      const std::wstring& address = contact.primaryContact;
      group.text = index == Box::QUICK_DIAL_LIST ? texts.quickDialPrefix + address : address;
      if (index == Box::DIRECTORY_LIST) {
        // The label belongs to the row alone; group.text stays the bare address, so the field
        // never receives " (sip)".
        item = ComboItem(address + texts.sip, Box::IMAGE_SIP);
        item.indent = kDirectoryIndent;
      } else {
        std::wstring text = group.text;
        // The nickname is added when the address does not already begin with it: "bob@host" of
        // "bob" stays as it is, "100@host" of "bob" is shown as "100@host (bob)".
        if (index != Box::QUICK_DIAL_LIST && !stringStartsWithIgnoreCase(address, contact.nickname + L"@"))
          text = address + L" (" + contact.nickname + L")";
        item = ComboItem(text, listImage);
        item.alternate = alternate;
        lastAddressAlternate = alternate;
      }
    } else {
      const Phone* phone =
          std::find_if(std::begin(phones), std::end(phones), [](const Phone& p) { return !p.number->empty(); });
      // Neither an address nor a number: there is nothing to dial, so the contact gets no entry.
      if (phone == std::end(phones)) continue;
      group.text = *phone->number;
      item = ComboItem(*phone->number + *phone->label, phone->image);
      if (index == Box::DIRECTORY_LIST) {
        item.indent = kDirectoryIndent;
      } else {
        item.alternate = lastAddressAlternate;
      }
    }
    // A directory entry has two rows, the name and then the address or number. The name row cannot
    // be selected, so a choice falls on the row below it.
    if (index == Box::DIRECTORY_LIST) {
      std::wstring name = trim(contact.firstName + L" " + contact.lastName);
      if (name.empty()) name = contact.nickname;
      ComboItem nameRow(name, presenceShown
                                  ? Box::presenceImage(contact.getSummaryPresState(), contact.getSummaryPresNote())
                                  : static_cast<int>(Box::IMAGE_NO_PRESENCE));
      nameRow.bold = true;
      nameRow.alternate = true;
      nameRow.selectable = false;
      if (!presenceShown) nameRow.indent = kNoPresenceOffset;
      group.items.push_back(nameRow);
    } else {
      alternate = !alternate;
    }
    group.items.push_back(item);
    results.push_back(group);
  }
}

}  // namespace

void ContactDropListBox::updateContactsList(std::vector<Data::Directory::ContactList>& lists, bool presenceShown,
                                            bool withQuickDials) {
  VRQ_TRACE_FUNCTION_ARGS("lists=" << lists.size() << " presenceShown=" << presenceShown
                                   << " withQuickDials=" << withQuickDials);
  if (GetWindowTextLength() == 0) {
    // Needed besides the clearing in updateNewCallList, which returns early while the field has no
    // width and would leave old matches in the list.
    ResetContent();
    updateNewCallList(withQuickDials);
    return;
  }
  removeAllItems();
  const Texts texts;
  std::vector<ComboItemGroup> results;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (lists[i].empty()) continue;
    // The index of a list is its kind, so an empty or unwanted list is passed over but keeps its
    // place.
    if (i == QUICK_DIAL_LIST && !withQuickDials) continue;
    addSearchResults(static_cast<int>(i), lists[i], presenceShown, texts, results);
  }
  if (!results.empty()) {
    // Brings the quick dials, gathered last, to the front. The order inside each list turns round
    // too: D1, D2, L1, Q1, Q2 becomes Q2, Q1, L1, D2, D1. The rows within an entry keep their
    // order.
    if (withQuickDials && lists.size() > QUICK_DIAL_LIST && !lists[QUICK_DIAL_LIST].empty())
      std::reverse(results.begin(), results.end());
    addAll(*this, results);
  }
  if (GetCount() > 0) {
    adjustHeight();
    SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
    // Opening the list from code during typing can leave the mouse pointer hidden; this has it set
    // again.
    SendMessage(WM_SETCURSOR, 0, 0);
  } else {
    // Nothing matched: the recent calls are put in, but the list is not opened over the user's
    // typing.
    updateNewCallList(withQuickDials);
  }
}

bool ContactDropListBox::dropDownOpen() { return SendMessage(CB_GETDROPPEDSTATE, 0, 0) != 0; }

BOOL ContactDropListBox::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP)) {
    CWnd* focus = GetFocus();
    // The focus is normally on the edit control inside the combo box, hence the test of its
    // parent. With the list closed both arrows are swallowed, and Down opens it if the field holds
    // text; with it open they go on to the base class.
    if (focus != nullptr && focus->GetParent() == this && !dropDownOpen()) {
      // The arrows never step through the entries while the list is closed.
      if (pMsg->wParam == VK_DOWN && GetWindowTextLength() > 0) SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
      return TRUE;
    }
  }
  if (pMsg->wParam == VK_ESCAPE) SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
  return SkinComboBox::PreTranslateMessage(pMsg);
}

}  // namespace UI
}  // namespace VRQ
