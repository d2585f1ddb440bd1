#pragma once
// The dial field of the call windows: an editable combo box whose list
// offers, while the field is empty, the last dialled and received calls
// (and the quick dials where the host asks for them), and while the user
// types, the contacts, call-log parties and quick dials that match the
// text. Each entry is drawn as rows with an image; the entry's text is what
// choosing it puts into the field.

#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "Controls/SkinComboBox.h"
#include "vrqdata/Directory.h"
#include "vrqdata/SessionLog.h"

namespace VRQ {
namespace UI {

class ContactDropListBox : public SkinComboBox {
 public:
  // Places in the hosts' image list.
  enum Image {
    IMAGE_SIP = 0,
    IMAGE_WORK = 1,
    IMAGE_HOME = 2,
    IMAGE_MOBILE = 3,
    IMAGE_PAGER = 4,
    IMAGE_DIALLED = 5,
    IMAGE_RECEIVED = 6,
    IMAGE_PRESENCE_UNKNOWN = 7,
    IMAGE_PRESENCE_UNAVAILABLE = 8,
    IMAGE_PRESENCE_AWAY = 9,
    IMAGE_PRESENCE_CONNECTED = 10,
    IMAGE_PRESENCE_AVAILABLE = 11,
    IMAGE_PRESENCE_ON_PHONE = 12,
    IMAGE_NO_PRESENCE = 13
  };
  // The places of the lists given to updateContactsList.
  enum ContactList { DIRECTORY_LIST = 0, FIRST_LOG_LIST = 1, SECOND_LOG_LIST = 2, QUICK_DIAL_LIST = 3 };

  // One recent call while the default list is made: the text it is shown
  // by, the text choosing it dials, and its row.
  struct RecentCall {
    std::wstring key;
    std::wstring dial;
    ComboItem item;
  };

  ContactDropListBox();
  ~ContactDropListBox() override;

  // An editable field over an owner-drawn list of rows of varying height.
  void create(CWnd* parent, int id) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void updateNewCallList(bool withQuickDials);
  void updateContactsList(std::vector<Data::Directory::ContactList>& lists, bool presenceShown, bool withQuickDials);
  std::deque<Data::CallLogger::MostRecentEntry> getRecentPhoneList(bool callees);
  // Shows each call by the part of its address before "@" unless another
  // call shares that part with another full address.
  static void synchronizeRecentCallList(std::vector<RecentCall>& calls);
  void addQuickDialEntries();

  // The presence image of a directory contact's name row.
  static int presenceImage(int state, const std::wstring& note);
  // What the hosts pass as presenceShown: the presence feature among the
  // enabled features they follow, or a service of the old presence.
  static bool presenceShown(std::uint32_t enabledFeatures);

 private:
  bool dropDownOpen();
};

}  // namespace UI
}  // namespace VRQ
