/*
 * Joins a managed window with the listener interfaces through which the recents, the directory,
 * the enabled features, the service package and the keypad report to it. Targets are read from the
 * typed fields and list selections and can be gathered in the participants list, and an action
 * ends the dialog through closeWindow with a Result. The view id given at construction fixes the
 * mode and the kind of selection. Panel state lives in the buttons' checks and is copied into
 * activePanels_ to survive a new skin or, in a plain window, a later opening.
 */
#pragma once
// The one dialog from which the user starts a session or picks the target of
// an action on a call: a new call, an instant-message or broadcast session,
// a share or a file send, a transfer, a redirect, a chat-room invitation or
// a new chat room. Its view id is its mode; the mode's skin decides which of
// the controls (all made in every mode) the user sees. The targets come from
// the typed fields, the recent calls and collaborations, the buddy tree, the
// quick dials and the participants list.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Controller/Calls/MakeSessionController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinListBox.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinTreeCtrl.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "UI/Directory/DirectoryView.h"
#include "UI/MakeSession/MakeSessionViewServices.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/SessionLog.h"

namespace VRQ {
namespace UI {

// A forward declaration is enough, as this header uses the manager by reference alone.
class ViewManager;

// The listener bases are registered by plain pointer to this object, so the lists outside neither
// own it nor notice its end. A base added here needs its registration and a matching removal in
// the destructor.
class MakeSessionDialog : public ManagedWindow<SkinDialog, Controller::MakeSessionController>,
                          public VRQ::Data::CallLogger::IRecentsChangedEventHandler,
                          public VRQ::Data::Directory::IDirectoryContactsHandler,
                          public VRQ::Controller::DirectoryController::ICurrentWorkingContactsChangedHandler,
                          public VRQ::Controller::MakeSessionController::IMakeSessionDialog,
                          public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                          public VRQ::Data::IServicePackageUpdateHandler,
                          public USBKeypadHandler::IMakeCallWindow {
 public:
  // The modes, by view id.
  enum Mode : unsigned long {
    // The values are the view ids themselves, compared unchanged with viewId_. A new mode also
    // needs an entry in kModes and a decision in the isMode lists, for selection, default panel
    // and keypad; left out of them, it gets multiple selection, no default panel and no keypad.
    MakeCall = 5803,
    MakeCallWithRecord = 5804,
    InstantMessage = 5805,
    Sharing = 5807,
    SendFile = 5808,
    Transfer = 5809,
    TransferQuickDial = 5810,
    CstaMakeCall = 5811,
    CstaMakeCall2 = 5812,
    Redirect = 5813,
    RedirectQuickDial = 5814,
    InviteToChatroom = 5815,
    CreateChatroom = 5816,
  };
  // Panels: the bits of the stored panel set.
  enum Panel { DialPad = 1, RecentCalls = 2, Friends = 4, RecentCollabs = 8, Directory = 16, QuickDials = 32 };
  // How the dialog ended.
  enum Result {
    // The codes are not success flags: StartedIM is 0, and giving up is HungUp with 1. A caller of
    // a modal run has to compare with the names rather than test for zero.
    ChatGone = -1,
    StartedIM = 0,
    HungUp = 1,
    PhoneCall = 2,
    VideoCall = 3,
    DirectTransfer = 4,
    AnnouncedTransfer = 5,
    VoiceMailTransfer = 6,
    FileSent = 7,
    Whiteboard = 8,
    Clipboard = 9,
    WebPage = 10,
    Redirected = 11,
    Invited = 12,
    RoomCreated = 13,
    AppShared = 14,
  };
  // The prefix of the stored setting's name; with another text the panels saved so far would no
  // longer be found.
  static constexpr const wchar_t* kPanelsSetting = L"MakeSessionDialogMiscSettings";
  // The bound must match the initializer. With fewer entries than thirteen the rest would be
  // filled with zeros, and view id 0 would be registered as a mode.
  static const unsigned long kModes[13];
  // The user setting that keeps the panels of one mode.
  static std::wstring panelsSettingName(unsigned long viewId);

  // Creates the window as well, so the caller goes on with showView or showModal. The services are
  // copied into the object, while the controller stays a pointer that is still used in the
  // destructor.
  MakeSessionDialog(unsigned long viewId, Controller::MakeSessionController* controller,
                    const MakeSessionViewServices& services, CWnd* parent);
  ~MakeSessionDialog() override;

  // ---- IManagedView ----
  bool showView(int state) override;
  // ---- IModalDialog ----
  int showModal() override;
  // ---- Skin ----
  void resetSkin() override;
  // Runs after each skinning and not just the first, so it has to rebuild the panel state from
  // scratch; resetSkin saves that state beforehand.
  void doneSkinning() override;
  bool doDefaultAction() override;
  // Called by MFC before the window exists, so an override may change the creation structure but
  // cannot use a window handle.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // ---- Listeners ----
  void onRecentCallsChanged() override;
  void onRecentCollabsChanged() override;
  void onDirectoryContactsUpdated() override;
  void onDirectoryPresenceUpdated() override;
  void onCurrentWorkingContactsChanged() override;
  void onAddrBookChangeFailure() override;
  void onReportResult(int result) override;
  // Also called directly at the end of doneSkinning, so it must work when no feature has changed
  // and must bring newly skinned controls up to date.
  void onEnabledFeaturesChanged() override;
  // Its registration is the last step of the constructor, so the window and the controls exist
  // when it is called.
  void onServicePackageUpdated() override;

  // ---- The headset keypad, while this is its make-call window ----
  HWND keypadWindow() override { return GetSafeHwnd(); }
  // The keypad reaches this and the four methods below through IMakeCallWindow, in the calling
  // modes alone. The dialog withdraws as the keypad's window on closing and in its destructor.
  void bringToTop() override;
  void toggleDirectory() override;
  void dialIfAllowed() override;
  void selectPreviousContact() override;
  void selectNextContact() override;

  // Ends a modal run with `code`; a window closes.
  void closeWindow(int code);
  // The reference is to a member and is valid as long as the dialog lives.
  DirectoryView& directoryView() { return directoryView_; }
  // The buddy tree's picture of a summary presence state and note, by the
  // classic or the new presence images; -1 for none.
  static int presenceImageIndex(int state, const std::wstring& note, bool newImages);
  void setActivePanel(int kind, bool on);
  // Writes the set to activePanels_ and, outside a modal run, also to the user settings under the
  // mode's own name.
  void saveActivePanels();
  // Opens panels on top of what is open and does not write activePanels_. It also sets the flag
  // that lets resetSkin save.
  void restoreActivePanels();
  void updateControls();
  void updateActionButtons();
  void updateLists();
  void SetDestinationType(int type) { destinationType_ = type; }

  // ---- Targets ----
  std::wstring getCalleeEditAddress();
  std::wstring getCalleeEditComboBoxAddress();
  std::wstring getInviteOtherEditAddress();
  std::vector<std::wstring> getParticipantsFromParticipantsList();
  std::deque<VRQ::Data::CallLogger::MostRecentEntry> getSelectedRecentCalls();
  std::deque<VRQ::Data::CallLogger::MostRecentEntry> getSelectedRecentCollabs();
  VRQ::Data::Directory::ContactList getSelectedFriends();
  std::vector<std::wstring> getSelectedRecentCallAddresses();
  std::vector<std::wstring> getSelectedRecentCollabAddresses();
  std::vector<std::wstring> getSelectedFriendAddresses();
  std::vector<std::wstring> getSelectedDirectoryAddresses();
  std::vector<std::wstring> getAllParticipants();
  bool participantsContainTelURI();
  bool existingCallIsPrecedence();
  bool isValidCallTreeEntry(HTREEITEM item) const;
  bool addToParticipantsList(const std::wstring& address);
  bool addToParticipantsList(const std::vector<std::wstring>& addresses);
  std::wstring getTransferTarget();

  unsigned long viewId() const { return viewId_; }
  bool isMultiSelect() const { return multiSelect_; }
  // The set as of the last saveActivePanels, not the panels open at this moment; it is 0 until
  // something has been saved.
  int activePanels() const { return activePanels_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void onHangupButton();
  afx_msg void onCalleeEditChange();
  afx_msg void onInviteOtherEditChange();
  afx_msg void onDirectoryButton();
  afx_msg void onFriendsButton();
  afx_msg void onRecentCollabButton();
  afx_msg void onDialPadButton();
  afx_msg void onRecentCallButton();
  afx_msg void onQuickDialButton();
  // MFC passes the id of the pressed key, because one range entry in the message map covers the
  // twelve keys.
  afx_msg void onDialPadToneButtons(UINT id);
  // Receives both the Unicode and the ANSI form of the notification. Item handles are the same in
  // both, but text in the structure would have to be read by the header's code. The recent calls
  // tree's selection handler is mapped the same way.
  afx_msg void onFriendsTreeSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void onFriendsTreeDblClick(NMHDR* header, LRESULT* result);
  afx_msg void onRecentCallTreeSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void onRecentCallTreeDblClick(NMHDR* header, LRESULT* result);
  afx_msg void onRecentCollabListSelChanged();
  afx_msg void onRecentCollabListDblClick();
  afx_msg void onQuickDialListSelChanged();
  afx_msg void onMakePhoneCallButton();
  afx_msg void onMakeVideoCallButton();
  afx_msg void onAddParticipantsButton();
  afx_msg void onRemParticipantsButton();
  afx_msg void onParticipantsListSelChanged();
  afx_msg void onStartIMSessionButton();
  afx_msg void onStartBroadcastIMSessionButton();
  afx_msg void onShareWhiteBoardButton();
  afx_msg void onSendWebPageButton();
  afx_msg void onTransferClipboardButton();
  afx_msg void onSelectFileButton();
  afx_msg void onShareAppButton();
  afx_msg void onAnnounceCallerButton();
  afx_msg void onDirectTransferButton();
  afx_msg void onTransferToVoiceMailButton();
  afx_msg void onRedirectButton();
  afx_msg void onInviteButton();
  afx_msg void onCreateChatroomButton();
  // Not just a message handler: OnCreate calls it once to set the password fields for the initial
  // selection.
  afx_msg void onRoomTypeChanged();
  afx_msg void onEditPhoneNumber();
  afx_msg void onSelectPhoneNumber();
  afx_msg void onEditCalleeEditCombo();
  afx_msg void onSelectAssistedUser();
  DECLARE_MESSAGE_MAP()

 private:
  void createControls();
  CWnd& focusControl();
  bool drivesKeypad() const;
  bool isMode(std::initializer_list<unsigned long> modes) const;
  bool addressAdded(const std::wstring& address, std::wstring& keep);
  // The lists whose selection the Add button, or a double click, takes.
  enum class PickList { RecentCalls, RecentCollab, Friends };
  // Adds the list's selected addresses to the participants and clears its
  // selection.
  void takeSelection(PickList list);
  // A double click in the list adds its selection while Add is the default
  // button, and runs the default action otherwise.
  void pickListDoubleClicked(PickList list);
  void placeCall(bool video);
  // `start` points to the MakeSessionUtils method to run, which takes one address, so different
  // kinds of collaboration can go through one path.
  void collaborate(int (Controller::MakeSessionUtils::*start)(const std::wstring&) const, int code);
  void afterTargetTyped(const std::wstring& text);
  void clearListSelections();
  int precedenceValue();
  // Lists
  void updateRecentCallList();
  void updateRecentCollabList();
  void updateFriendsList();
  void updateQuickDialList();
  void updateSubjectsList();
  void updateCallTransferList();
  void updatePhoneNumberComboBox();
  void populateChatroomTypeComboBox();
  void showCalleeAddress(const std::wstring& address, int protocol);
  HTREEITEM addTreeItem(const VRQ::Data::Directory::Contact& contact);
  void buildFriendsImages();
  HTREEITEM addGroup(const std::wstring& name);
  void removeTreeItem(HTREEITEM item);
  void updateTreeItem(HTREEITEM item, const VRQ::Data::Directory::Contact& contact);
  void setTextOf(CWnd& window, const std::wstring& text);
  std::wstring textOf(CWnd& window);

  // False until the first restoreActivePanels; it keeps the very first skin reset from saving
  // checks that nobody has chosen.
  bool panelsRestored_ = false;
  // For a modal run this is the sole store of the panels, so they last as long as the object.
  int activePanels_ = 0;
  MakeSessionViewServices services_;
  unsigned long viewId_;
  // Set by showModal before its run begins; the code here does not set it back.
  bool isModal_ = false;
  bool multiSelect_ = false;
  // Keyed by tree item handle. A handle is valid until its item is deleted, and the tree may then
  // give the same value to a new item, so an entry has to leave the map along with its item.
  std::map<HTREEITEM, VRQ::Data::Directory::Contact> friends_;
  // Maps a group's name to its item in the tree; the same rule on deleted items holds for these
  // handles.
  std::map<std::wstring, HTREEITEM> groups_;
  std::deque<VRQ::Data::CallLogger::MostRecentEntry> recentCallers_, recentCallees_, recentCollabs_;
  HTREEITEM callsMadeItem_ = nullptr;
  HTREEITEM callsReceivedItem_ = nullptr;
  std::map<std::wstring, std::wstring> quickDialMap_;
  int destinationType_ = 0;
  // A tree control does not own the image list assigned to it, so the list is kept here, for as
  // long as the dialog exists.
  CImageList imageList_;

  // The controls are held by value. The destructor destroys the dialog's window, and with it the
  // child windows, before these members are destroyed.
  SkinButton hangupButton_;
  SkinEdit calleeEdit_;
  // Mirrors the number typed on the dial pad, beside the callee field.
  SkinComboBox phoneNumberCombo_;
  SmartCollapsible<SkinButton> directoryButton_;
  // The fold of this container and the check of directoryButton_ are two records of one state;
  // setActivePanel and onVRQNotify keep them equal.
  SmartCollapsible<SkinContainer> directoryCollapsible_;
  // Built on the controller's directory controller, so picks in the view and the working contacts
  // heard by this dialog belong to the same object.
  DirectoryView directoryView_;
  SkinButton friendsButton_;
  SkinContainer friendsContainer_;
  SkinTreeCtrl friendsTree_;
  SkinButton recentCollabButton_;
  SkinContainer recentCollabContainer_;
  SkinListBox recentCollabList_;
  SkinButton dialPadButton_;
  SkinContainer dialPadContainer_;
  // The index is the offset from the first dial pad id, so the order here is the order of the ids.
  SkinButton dialPadKeys_[12];
  SkinButton recentCallButton_;
  SkinContainer recentCallContainer_;
  SkinTreeCtrl recentCallTree_;
  SmartCollapsible<SkinContainer> subjectContainer_;
  SkinComboBox subjectCombo_;
  SkinStatic subjectText_;
  SmartCollapsible<SkinContainer> precedenceContainer_;
  SkinComboBox precedenceCombo_;
  SkinStatic precedenceText_;
  SmartCollapsible<SkinContainer> callButtonContainer_;
  SkinButton makePhoneCallButton_;
  SkinButton makeVideoCallButton_;
  SkinButton addParticipantsButton_;
  SkinButton removeParticipantsButton_;
  SkinListBox participantsList_;
  SmartCollapsible<SkinButton> startIMButton_;
  SmartCollapsible<SkinButton> startBCIMButton_;
  SmartCollapsible<SkinButton> shareWhiteBoardButton_;
  SmartCollapsible<SkinButton> sendWebPageButton_;
  SmartCollapsible<SkinButton> transferClipboardButton_;
  SmartCollapsible<SkinButton> shareAppButton_;
  SmartCollapsible<SkinButton> selectFileButton_;
  // In the transfer modes the dial pad types into this one too, and getTransferTarget prefers it
  // to calleeEdit_.
  SkinComboBox calleeCombo_;
  SkinButton announceCallerButton_;
  SkinButton directTransferButton_;
  SkinButton toVoicemailButton_;
  SmartCollapsible<SkinButton> quickDialButton_;
  SkinContainer quickDialContainer_;
  SkinListBox quickDialList_;
  SkinButton inviteButton_;
  SkinEdit roomNameEdit_;
  SkinEdit topicEdit_;
  // The position of an entry carries meaning: the one at index 2 turns on the two password fields
  // below.
  SkinComboBox roomTypeCombo_;
  SkinEdit passwordEdit_;
  SkinEdit passwordConfirmEdit_;
  SkinEdit inviteOtherEdit_;
  SmartCollapsible<SkinButton> createChatroomButton_;
  SkinButton redirectButton_;
};

// Registers the thirteen modes with the view manager.
void registerMakeSessionViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
