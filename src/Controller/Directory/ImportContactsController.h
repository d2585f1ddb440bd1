#pragma once
// The contact import: offers the sources, reads one of them at a time on a
// worker thread through its plug-in, keeps what each source delivered until
// the user adds it to the directory (asking about nicknames the directory
// already has), and keeps the group the new contacts go to.
//
// Plug-ins are shared libraries of the installation's plug-in folder, opened
// by absolute path only. Boxes and dialogs are shown on the UI thread with
// no lock held, so the worker can never wait on the user.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Controller/Context/ClientData.h"
#include "Misc/Liveness.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"

class ACE_DLL;

namespace VRQ {
class AsyncOpManager;
namespace ImportContacts {
class IImportImpl;
}
namespace Controller {

class BuddyListServices;
class ClientContext;

class ImportContactsController : public IController, public VRQ::Data::Directory::IDirectoryGroupsHandler {
 public:
  enum ContactSources { OutlookSource = 0, OutlookExpressSource = 1, CsvSource = 2 };
  enum { NoGroup = 0, UserGroup = 1 };
  // The preview the window shows: fixed columns, or columns the user maps.
  enum { FixedColumnMode = 0, MappedColumnMode = 1 };
  static constexpr unsigned long VIEW_ID = 6014;
  static constexpr unsigned long CONFLICT_DIALOG_ID = 6244;

  class IImportContactsWindow {
   public:
    virtual ~IImportContactsWindow() = default;
    virtual void onWindowModeChanged(int mode) = 0;
    virtual void onImportedContactsUpdated() = 0;
    virtual void onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) = 0;
  };

  typedef VRQ::Data::Directory::Contact Contact;
  typedef VRQ::Data::Directory::ContactList ContactList;

  // The installation's plug-in folder.
  static std::wstring defaultPluginFolder();

  // `pluginFolder` must be absolute: a relative one loads nothing.
  // Takes the services it uses from the context.
  ImportContactsController(const ClientData& data, ClientContext& context,
                           const std::wstring& pluginFolder = defaultPluginFolder());
  ~ImportContactsController() override;
  ImportContactsController(const ImportContactsController&) = delete;
  ImportContactsController& operator=(const ImportContactsController&) = delete;

  // IController: the window is there; it gets the groups.
  void viewAttached() override;
  void viewDetached() override;
  // Null: no window (notifications are skipped).
  void setView(IImportContactsWindow* view) { view_ = view; }

  // The sources offered, in order; only the CSV file while the office
  // add-in manages the address book.
  std::vector<std::pair<std::wstring, ContactSources>> getContactSourceTypes() const;
  void setContactSource(ContactSources source);
  ContactSources getContactSource() const { return currentSource_; }
  int getCurrentMode() const;

  // Starts a run (refused with a box while one is under way).
  void import(ContactSources source, const std::wstring& filePath);
  bool isImportInProgress() const;

  void setGroup(int index) { currentGroupItem_ = index; }
  int getGroup() const { return currentGroupItem_; }

  // The stored contacts of a source, in nickname order.
  ContactList getContacts(ContactSources source) const;
  // Replaces them (what the mapped grid shows); of equal nicknames the last stays.
  void updateImportedContacts(ContactSources source, const ContactList& contacts);
  // The file of the source's last successful run.
  std::wstring getFilePath(ContactSources source) const;

  // Adds the stored contacts of the current source with these nicknames,
  // asking about each nickname the directory already holds.
  void addContactsToDirectory(const std::vector<std::wstring>& nicknames);

  // Directory::IDirectoryGroupsHandler
  void onDirectoryGroupsUpdated() override;

  // The result of a successful run, on the UI thread.
  void onImportedContactsAvailable(const ContactList& contacts, ContactSources source);

  // The first kind of the priority list whose number the contact has (it
  // becomes the preferred phone); 0 when none.
  static int setPreferredPhoneUsingPriorityList(Contact& contact, const std::vector<std::wstring>& priorityList);
  // The contact's number of that kind, else the first of mobile, business,
  // home, e-mail, pager and fax that is there.
  std::wstring findPrimaryContact(const Contact& contact, int kind) const;

 private:
  BuddyListServices& buddyListServices_;
  struct RunResult;

  void initGroupItems();
  void updateGroupItems(const std::wstring& oldGroupName);
  void notifyGroupsUpdated();
  void notifyContactsDisplay();
  void saveFilePath(ContactSources source, const std::wstring& path);
  void setImportInProgress(bool inProgress);
  // Opens the source's library and makes its import object; false (and the
  // user told) when there is none.
  bool createImportImpl(ContactSources source);
  std::string pluginPath(const std::string& libraryName) const;
  // On the worker.
  void importContacts(ContactSources source, const std::wstring& path);
  // On the UI thread: the plug-in's text, then its contacts.
  void onRunEnded(std::shared_ptr<RunResult> result);

  ClientData data_;
  IImportContactsWindow* view_ = nullptr;
  std::vector<std::pair<std::wstring, std::wstring>> groupItems_;
  int currentGroupItem_ = NoGroup;
  ContactSources currentSource_ = OutlookSource;
  std::map<ContactSources, std::map<std::wstring, Contact>> importedContacts_;
  std::map<ContactSources, std::wstring> filePaths_;
  bool importInProgress_ = false;
  std::map<ContactSources, std::string> dllNames_;
  std::wstring pluginFolder_;
  std::unique_ptr<ACE_DLL> dll_;
  std::string loadedDllName_;
  bool dllOpen_ = false;
  ImportContacts::IImportImpl* importContactsImpl_ = nullptr;
  std::unique_ptr<AsyncOpManager> asyncMgr_;
  // Re-entrant: the window's refill asks for the contacts while a change
  // holds it. Never held while a box or dialog is open.
  mutable std::recursive_mutex mutex_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
