#pragma once
// The add/edit contact window's controller: a working copy of one personal
// contact, the mode (add or edit, fixed when it is made), the groups the
// group box offers, the preferred phone type, the delete and the save with
// its refusals told in boxes.

#include <string>
#include <utility>
#include <vector>

#include "Controller/Contacts/ContactActionTypes.h"
#include "Controller/Context/ClientData.h"
#include "Controller/Forward.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace Controller {

// The save was refused and the user was told why; the form stays as it is.
VRQ_DECLARE_EXCEPTION(SaveContactException, VRQ::VRQException);
// The user declined the deletion.
VRQ_DECLARE_EXCEPTION(DeleteContactException, VRQ::VRQException);

class AddEditContactController : public IController,
                                 public Data::Directory::IDirectoryGroupsHandler,
                                 public Data::EnabledFeaturesHelper {
 public:
  enum : unsigned long { kViewId = ContactActions::CommonActions::Id::addEditContactWindowID };
  enum { NoGroup = 0, UserGroup = 1 };
  typedef Data::Directory::Contact Contact;

  class IAddEditContactWindow {
   public:
    virtual ~IAddEditContactWindow() = default;
    virtual void onContactDisplay(const Contact& contact) = 0;
    virtual void onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) = 0;
    virtual void onModeDisplay(bool editMode) = 0;
  };

  struct GroupItem {
    std::wstring groupName;    // empty for the no-group item
    std::wstring displayName;  // the group box's text
  };

  // What the form holds when Save is clicked, as typed.
  struct Form {
    std::wstring nickname, lastName, firstName, email, sipAddress, business, home, mobile, pager, fax;
    std::wstring ringSoundPath, localPhotoPath;
    bool friendFlag = false;  // with presence lists: watch the contact
    bool trusted = false;
    bool favorite = false;
    bool preAuthorize = false;
  };

  // `addEditInfo` may be null (a new, empty contact); a record whose
  // nickname the directory does not hold opens the add mode pre-filled.
  // Takes the services it uses from the context.
  AddEditContactController(const ClientData& data, ClientContext& context, const Contact* addEditInfo);
  ~AddEditContactController() override;
  AddEditContactController(const AddEditContactController&) = delete;
  AddEditContactController& operator=(const AddEditContactController&) = delete;

  void viewAttached() override;
  void viewDetached() override;
  void attachView(int viewId);
  // Null: no window (notifications are skipped).
  void setView(IAddEditContactWindow* view) { view_ = view; }
  // Destroys the window and this controller.
  void closeView();

  bool isEditMode() const { return editMode_; }
  Contact getContact() const { return contact_; }
  void setGroup(int index) { currentGroupItem_ = index; }
  int getGroup() const { return currentGroupItem_; }
  void setPreferredPhone(int type) { preferredPhone_ = type; }
  int getPreferredPhone() const { return preferredPhone_; }
  // (text, PhoneType) in the order the window offers them; a missing text
  // comes back empty.
  std::vector<std::pair<std::wstring, int>> getPhoneTypes() const;

  // Asks first; throws DeleteContactException unless the user said Yes.
  void deleteContact();
  // The ring sound's and the photo's files of the form: false after a box
  // told the user what is wrong with one.
  bool checkFormFiles(const std::wstring& ringSoundPath, const std::wstring& localPhotoPath);
  // "Remove from the address book" chosen instead of saving: in edit mode
  // the contact being edited goes, whatever nickname is typed now.
  void deleteInsteadOfSaving(const std::wstring& typedNickname);
  // With the server's presence lists: unticking Favorite of a stored
  // favourite or watched contact asks whether to remove it from the address
  // book. True when it was removed (nothing left to save); otherwise
  // `watch` is cleared when the user was asked.
  bool askRemoveFromFavorites(const std::wstring& typedNickname, bool favoriteChecked, bool& watch);
  // Stores the form; throws SaveContactException after a box told why not.
  void saveContactInfo(const Form& form);

  void notifyContactDisplay();
  void notifyGroupsUpdated();
  void onDirectoryGroupsUpdated() override;

 protected:
  // Adds the record, or modifies the contact stored under `storedNickname`
  // (empty: add); the directory's refusals come through as its exceptions.
  virtual void storeRecord(const std::wstring& storedNickname, const Contact& record);

 private:
  BuddyListServices& buddyListServices_;
  void initGroupItems();
  void updateGroupItems(const std::wstring& oldGroupName);
  void refuse(const std::wstring& text, const std::wstring& title, int icon);

  ClientData data_;
  bool editMode_ = false;
  Contact contact_;
  IAddEditContactWindow* view_ = nullptr;
  std::vector<GroupItem> groupItems_;
  int currentGroupItem_ = NoGroup;
  int preferredPhone_ = Data::Directory::SipAddress;
  int viewId_ = -1;
};

}  // namespace Controller
}  // namespace VRQ
