/*
 * Declares a window steered from two sides. Clicks, edits and grid events reach the afx_msg
 * handlers through the message map, while changes in calls, preferences, features and Telvox mode
 * arrive as listener callbacks. Both sides work on the same child controls and on a few plain
 * members, such as the current tab and the feature flags, which live as long as the panel. The
 * public accessors hand out references to the live controls, so a caller changes the panel itself
 * and not a copy.
 */
#pragma once
// The phone panel: an address field with its recent callees, a dial pad,
// three tabs (call with subject and precedence, instant message,
// collaborate), the user's quick dials, the missed calls and the voice-mail
// buttons. A dock client of the main window; every action goes to the
// PhoneController, which checks the address and shows its own boxes.

#include <string>
#include <vector>

#include "Controller/Calls/PhoneController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinDynamicTaskList.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/MakeSession/MakeSessionViewServices.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqnetwork/Listeners.h"

namespace VRQ {
namespace UI {

// A forward declaration is enough, because registerPhoneView takes the manager only by reference.
class ViewManager;

// The window base stands first because MFC requires the CWnd-derived class to be the leftmost base
// under multiple inheritance. The eight interfaces after it add callbacks only; a new one belongs
// at the end of the list.
class PhoneView : public ManagedWindow<SkinDockClient, Controller::PhoneController>,
                  public VRQ::Controller::PhoneController::IMissedCallsUpdatedHandler,
                  public VRQ::Controller::PhoneController::IRecentPhoneListUpdatedHandler,
                  public VRQ::Net::IMWIHandler,
                  public VRQ::Data::ITelvoxModeEventHandler,
                  public VRQ::Data::VideoPrefs::IVideoPrefsHandler,
                  public VRQ::Data::VoiceMailPrefs::IVoiceMailPrefsHandler,
                  public VRQ::Controller::PhoneController::IQuickDialContactEventHandler,
                  public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;
  // The ids must stay consecutive, since a key's place follows from its distance to the first:
  // 5044 - 5034 = 10 is "*", and 5045 - 5034 = 11 is "#", the last of twelve.
  enum {
    kDialPadFirst = Id::dialPadButton0,  // "0"; 5035 to 5043 are "1" to "9", 5044 "*", 5045 "#"
    kDialPadLast = Id::dialPadButton11,
  };
  // The values travel as plain int through selectTab and currentTab_, so the compiler does not
  // stop a number outside 0 to 2.
  enum Tab { CallTab = 0, IMTab = 1, CollaborateTab = 2 };

  PhoneView(VRQ::Controller::PhoneController* controller, const MakeSessionViewServices& services, IDockServer* dockServer);
  ~PhoneView() override;

  bool showView(int showState) override;
  void closeWindow() override;
  void doneSkinning() override;
  // By MFC's rule a TRUE result means the message is used up and is not dispatched further; FALSE
  // lets it go on to the control.
  BOOL PreTranslateMessage(MSG* msg) override;

  void selectTab(int tab);
  int currentTab() const { return currentTab_; }
  void updateActionButtons(bool empty);
  void updateSubjectList();
  void updateMissedCalls();
  // How many missed-call rows the grid's height holds.
  int rowsThatFit();

  void onMissedCallsUpdated() override;
  void onRecentPhoneListUpdated() override;
  void onMWI(bool messageWaiting) override;
  // The empty body means that news of available modes changes nothing here; a change of mode
  // arrives through onTelvoxModeChanged.
  void onMultipleModesAvailable() override {}
  void onTelvoxModeChanged() override;
  void onVideoPrefsChanged() override;
  void onVoiceMailPrefsChanged() override;
  void onQuickDialChange() override;
  void onEnabledFeaturesChanged() override;

  afx_msg void onCallButton();
  afx_msg void onVideoCallButton();
  afx_msg void onIM();
  afx_msg void onShareWeb();
  afx_msg void onShareFile();
  afx_msg void onShareApp();
  afx_msg void onShareClipboard();
  afx_msg void onShareWhiteboard();
  afx_msg void onVoiceMailButton();
  afx_msg void onSetButton();
  afx_msg void onCallTabButton() { selectTab(CallTab); }
  afx_msg void onIMTabButton() { selectTab(IMTab); }
  afx_msg void onCollaborateTabButton() { selectTab(CollaborateTab); }
  afx_msg void onPhoneNumberEditChange();
  afx_msg void onPhoneNumberSelChange();
  // Takes the control id, as MFC's range handlers do, so that one method can serve the whole dial
  // pad: id 5037 is 5037 - 5034 = 3, the key "3".
  afx_msg void onDialPadToneButtons(UINT id);
  afx_msg void onMissedCallsItemActivate(NMHDR* notify, LRESULT* result);

  // The controls the tests and the panel's skin reach.
  SkinComboBox& numberCombo() { return numberCombo_; }
  SkinComboBox& subjectCombo() { return subjectCombo_; }
  SkinComboBox& precedenceCombo() { return precedenceCombo_; }
  SkinGrid& missedCallsGrid() { return missedCallsGrid_; }
  SkinDynamicTaskList& quickDialTaskList() { return quickDialTaskList_; }
  // Returns a reference, so the answer for an id can never be null.
  CWnd& control(int id);
  bool isCollapsed(int id);

 protected:
  // As with any MFC OnCreate, a result of -1 makes the creation of the window fail.
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // Takes the typed address and empties the field.
  std::wstring takeAddress();
  // An address has to be taken once per action and kept, because takeAddress empties the field and
  // a second take would find nothing.
  void call(bool video);
  void refreshQuickDials();
  void applyVoiceMailRule();
  void applyPrecedence(std::uint32_t bits);

  // These five flags start as false, so a feature counts as off until it has been read as enabled.
  bool fileTransferEnabled_ = false;
  bool webPushEnabled_ = false;
  bool clipboardEnabled_ = false;
  bool whiteboardEnabled_ = false;
  bool imEnabled_ = false;
  // Held by value: the panel has its own copy of the struct, and the reference given to the
  // constructor need not outlive that call.
  MakeSessionViewServices services_;
  SkinButton voiceMailButton_;
  SkinGrid missedCallsGrid_;
  SkinComboBox numberCombo_;
  SkinButton callTabButton_;
  SmartCollapsible<SkinButton> imTabButton_;
  SmartCollapsible<SkinButton> collaborateTabButton_;
  SkinContainer callContainer_;
  SkinContainer imContainer_;
  SkinContainer shareContainer_;
  SkinContainer appShareContainer_;
  SkinContainer quickDialContainer_;
  SkinDynamicTaskList quickDialTaskList_;
  SkinButton quickDialSetButton_;
  SmartCollapsible<SkinButton> voiceMailQuickDialButton_;
  bool voiceMailEnabled_ = false;
  SkinComboBox subjectCombo_;
  SmartCollapsible<SkinContainer> callButtonsContainer_;
  SkinButton callButton_;
  SkinButton videoCallButton_;
  SmartCollapsible<SkinContainer> precedenceContainer_;
  SkinComboBox precedenceCombo_;
  SkinStatic precedenceText_;
  SkinButton imButton_;
  SmartCollapsible<SkinButton> shareWeb_;
  SmartCollapsible<SkinButton> shareFile_;
  SkinButton shareApplication_;
  SmartCollapsible<SkinButton> shareClipboard_;
  SmartCollapsible<SkinButton> shareWhiteboard_;
  SkinContainer dialPadContainer_;
  // The size must match the range from kDialPadFirst to kDialPadLast: 5045 - 5034 + 1 = 12.
  SkinButton dialPadKeys_[12];  // by id from 5034 ("0")
  int currentTab_ = CallTab;
  std::vector<std::wstring> missedCallAddresses_;
  bool listening_ = false;
};

// Makes the view manager build the panel by id and in a "phoneview" container.
void registerPhoneView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
