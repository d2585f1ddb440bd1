#pragma once
// The quick-start panel: large feature buttons and the portal and routes
// links, docked in the main window or floating in its own frame, showing
// only what the user's features, presence switches and Office preferences
// allow.

#include <map>

#include "Controls/SkinButton.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinUrlLink.h"
#include "Controls/SmartCollapsible.h"
#include "Skin/ControlIds.h"
#include "UI/MainWindow/MainWindowControls.h"
#include "UI/MainWindow/MainWindowServices.h"
#include "UI/MainWindow/QuickStartPanelState.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/MSOfficePrefs.h"

namespace VRQ {
namespace UI {

class QuickStartPanelController;

class QuickStartView : public ManagedWindow<SkinDockClient, QuickStartPanelController>,
                       public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                       public VRQ::Data::MSOfficePrefs::IMSOfficePrefsHandler,
                       private IMainWindowControls {
 public:
  using Id = Skin::ControlId;

  QuickStartView(QuickStartPanelController* controller, IDockServer* dockServer, const MainWindowServices& services);
  ~QuickStartView() override;

  bool showView(int showState) override;
  void doneSkinning() override;
  void closeWindow() override;
  void onEnabledFeaturesChanged() override;
  void onMSOfficePrefsChanged() override;

  // Shown: the window enabled and its collapsible container expanded.
  bool isShown(UINT id);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void onMakeACallCommand();
  afx_msg void onInstantMessagingCommand();
  afx_msg void onDirectoryCommand();
  afx_msg void onCallLogsCommand();
  afx_msg void onFriendsOnlineCommand();
  afx_msg void onNetworkPresenceCommand();
  afx_msg void onFavoritesCommand();
  afx_msg void onFavoritesPresenceCommand();
  afx_msg void onPreferencesCommand();
  afx_msg void onSendFileCommand();
  afx_msg void onSharingCommand();
  afx_msg void onChatCommand();
  afx_msg void onPortivoCommand();
  afx_msg void onBigPortivoCommand();
  afx_msg void onRoutesCommand();
  DECLARE_MESSAGE_MAP()

 private:
  using Collapsible = SmartCollapsible<SkinContainer>;
  void openPortal(SkinUrlLink& link);
  // The panel's controls by id, for the feature state.
  void showControl(UINT id, bool show) override;
  void collapseControl(UINT id, bool collapse) override;
  void enableControl(UINT id, bool enable) override;
  void setControlVisible(UINT, bool) override {}
  void setControlState(UINT, int) override {}
  void blinkControl(UINT, bool) override {}
  void setControlProperty(UINT, const std::wstring&, const std::wstring&) override {}
  void setControlText(UINT, const std::wstring&) override {}
  std::wstring getControlText(UINT) override { return L""; }
  bool isControlChecked(UINT) override { return false; }
  void setControlChecked(UINT, bool) override {}
  void enableMenuItem(Menu, UINT, bool) override {}
  void showMenuItem(Menu, UINT, bool) override {}

  const MainWindowServices services_;
  SkinButton makeACallButton_, instantMessagingButton_, directoryButton_, callLogsButton_, friendsOnlineButton_,
      networkPresenceButton_, favoritesButton_, favoritesPresenceButton_, preferencesButton_, sendFileButton_,
      sharingButton_, chatButton_;
  Collapsible makeACallContainer_, instantMessagingContainer_, directoryContainer_, callLogsContainer_,
      friendsOnlineContainer_, networkPresenceContainer_, favoritesContainer_, favoritesPresenceContainer_,
      sendFileContainer_, sharingContainer_, chatContainer_, routesContainer_;
  SkinContainer preferencesContainer_, portivoContainer_;
  SkinUrlLink portivoLink_, bigPortivoLink_, routesLink_;
  std::map<UINT, CWnd*> windows_;
  std::map<UINT, Collapsible*> collapsibles_;
  QuickStartPanelState state_;
};

}  // namespace UI
}  // namespace VRQ
