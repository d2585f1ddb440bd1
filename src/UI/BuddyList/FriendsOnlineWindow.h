#pragma once
// The buddy-list pane: the user's contacts in a tree of groups with their
// presence, the commands of the selected contacts in a task list, a context
// menu and the pane's buttons. Every action goes to its controller. The pane
// docks in the main window or floats in its own frame; the favorites and
// network-presence panes derive from it.

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinDynamicTaskList.h"
#include "Controls/SkinXtdTree.h"
#include "Misc/TreeCollection.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class FriendsOnlineWindow : public ManagedWindow<SkinDockClient, Controller::FriendsOnlineController>,
                            public VRQ::Controller::FriendsOnlineController::IFriendsView,
                            public VRQ::Controller::FriendsOnlineController::IDynamicTaskListUpdate,
                            public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  typedef VRQ::Controller::FriendsOnlineController::Contact Contact;
  typedef VRQ::Controller::FriendsOnlineController::ContactList ContactList;
  // What a row keeps of its contact: what it shows and what matches it to
  // the friends list. The rest of a contact (a score of names, phones and
  // addresses) is the directory's, read when a command asks for the
  // selected contacts: a list of thousands holds it once, not twice.
  struct ShownContact {
    ShownContact() = default;
    explicit ShownContact(const Contact& contact) { *this = contact; }
    ShownContact& operator=(const Contact& contact);
    int getSummaryPresState() const { return summaryPresence.getPresenceState(); }
    const std::wstring& getSummaryPresNote() const { return summaryPresence.getNote(); }
    int getSummaryPresServiceDescription() const { return summaryPresence.getServiceDescription(); }

    std::wstring nickname;
    std::wstring primaryContact;
    std::wstring group;
    std::wstring localPhotoPath;
    VRQ::Data::SimpleMultiPresenceInfo multiPresence;
    VRQ::Net::PresenceStatusInfo summaryPresence;
    bool notWatched = false;
    bool collapsed = false;
  };
  typedef std::map<TreeNodeID, ShownContact> ShownContacts;
  using Id = Skin::ControlId;

  // Built and skinned at once; the controller must outlive the window.
  FriendsOnlineWindow(VRQ::Controller::FriendsOnlineController* controller, IDockServer* dockServer);
  ~FriendsOnlineWindow() override;

  // ---- IManagedView ----
  bool showView(int showState) override;

  // ---- ISkinWindow ----
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;

  // ---- Listeners: the directory's news, through the controller ----
  void onDirectoryContactsUpdated() override;
  void onDirectoryPresenceUpdated() override;
  // Redraws the rows of these friends only, in their places.
  void onFriendsPresenceChanged(const ContactList& friends) override;
  void onAddrBookChangeFailure() override;
  void dynamicTaskListUpdate() override;
  void onEnabledFeaturesChanged() override;

  void closeWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- The tree ----
  void updateFriendsList();
  TreeNodeID addTreeItem(const ShownContact& contact);
  // Adds the rows of the contacts in one pass, each where addTreeItem would
  // put it when added in this order; the ids in the contacts' order.
  std::vector<TreeNodeID> addTreeItems(const std::vector<const ShownContact*>& contacts);
  TreeNodeID addGroup(const std::wstring& name);
  void removeTreeItem(TreeNodeID treeItem);
  void removeGroup(TreeNodeID groupItem);
  void clearTree(TreeNodeID first);
  bool isGroupItem(TreeNodeID id);
  ContactList getCurrentContacts();
  std::list<std::wstring> getSelectedEmailAddresses();

  // Read by tests and the derived panes.
  SkinXtdTree& getFriendsTree() { return friendsTree_; }
  SkinDynamicTaskList& getTaskList() { return contextTaskList_; }
  SkinDynamicMenu& getContextMenu() { return contextMenu_; }
  bool getShowPresenceInTooltip() const { return showPresenceInTooltip_; }
  const ShownContacts& getTreeItemContacts() const { return treeItemContacts_; }
  const std::map<std::wstring, TreeNodeID>& getGroupItems() const { return groupItems_; }

 protected:
  // For the derived panes: builds the members for their view id and leaves
  // the creation of the window to them.
  FriendsOnlineWindow(VRQ::Controller::FriendsOnlineController* controller, IDockServer* dockServer, int viewId);

  virtual void updateTreeItem(TreeNodeID treeItem, const ShownContact& contact);
  // A presence change has replaced the row's copy of its contact: what the
  // row keeps of its own (and the directory does not know yet) goes back
  // into the copy before the row is redrawn from it. Nothing here.
  virtual void keepRowState(TreeNodeID treeItem, ShownContact& shown);
  virtual TreeNodeID insertTreeItem(TreeNodeID& parent, TreeNodeID& before, const ShownContact& contact);
  // `row` goes into the tree and is drawn from `contact`; a row the tree
  // refuses is deleted, and there is none.
  TreeNodeID insertContactRow(SkinXtdTreeItem* row, TreeNodeID& parent, TreeNodeID& before,
                              const ShownContact& contact);

  void popupContextMenu(POINT point);
  bool displayContactRequestButton();
  // The e-mail and more buttons follow the selection.
  void updateSelectionButtons();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void onFriendsTreeLClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void onFriendsTreeRClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void onFriendsTreeDblClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void onFriendsTreeGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void onAddContactButtonClicked();
  afx_msg void onEmailButtonClicked();
  afx_msg void onMoreButtonClicked();
  afx_msg void onRefreshButtonClicked();
  afx_msg void onContactRequestButtonClicked();
  DECLARE_MESSAGE_MAP()

  ShownContacts treeItemContacts_;
  std::map<std::wstring, TreeNodeID> groupItems_;
  // The row and its copy of each shown contact by nickname, so a presence
  // change finds both with one look-up (entries of treeItemContacts_ stay
  // where they are until erased, and each erase or clear of it takes the
  // contact's entry here too). Keyed by the row's own nickname, which the
  // row keeps while it is shown, rather than by another copy of it.
  std::unordered_map<std::wstring_view, ShownContacts::iterator> contactRows_;
  void indexRow(ShownContacts::iterator row);
  SkinXtdTree friendsTree_;
  SkinDynamicMenu contextMenu_;
  SkinDynamicTaskList contextTaskList_;
  SkinButton addContactButton_;
  SkinButton emailButton_;
  SkinButton moreButton_;
  SkinButton refreshButton_;
  SkinButton contactRequestButton_;
  bool showPresenceInTooltip_;

 private:
  // The cursor in the tree's client coordinates; false, logged, when the
  // cursor cannot be read.
  bool cursorInTree(POINT& screen, POINT& client);
  // Where the message being handled happened, in the tree's coordinates: a
  // double click's notification is about the row clicked, wherever the
  // pointer has gone since.
  void messageInTree(POINT& client);
  void unregisterListeners();
  bool listening_ = false;
};

}  // namespace UI
}  // namespace VRQ
