#include "UI/MainWindow/QuickStartView.h"

#include "Controls/ICollapsible.h"
#include "Controls/SkinNotify.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/SkinGlobals.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "UI/MainWindow/QuickStartPanelController.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using S = QuickStartPanelState;

BEGIN_MESSAGE_MAP(QuickStartView, SkinDockClient)
  ON_WM_CREATE()
  ON_MESSAGE(WM_VRQNOTIFY, &QuickStartView::onVRQNotify)
  ON_BN_CLICKED(S::Id::quickStartMakeACallButton, &QuickStartView::onMakeACallCommand)
  ON_BN_CLICKED(S::Id::quickStartInstantMessagingButton, &QuickStartView::onInstantMessagingCommand)
  ON_BN_CLICKED(S::Id::quickStartDirectoryButton, &QuickStartView::onDirectoryCommand)
  ON_BN_CLICKED(S::Id::quickStartCallLogsButton, &QuickStartView::onCallLogsCommand)
  ON_BN_CLICKED(S::Id::quickStartFriendsOnlineButton, &QuickStartView::onFriendsOnlineCommand)
  ON_BN_CLICKED(S::Id::quickStartNetworkPresenceButton, &QuickStartView::onNetworkPresenceCommand)
  ON_BN_CLICKED(S::Id::quickStartFavoritesButton, &QuickStartView::onFavoritesCommand)
  ON_BN_CLICKED(S::Id::quickStartFavoritesPresenceButton, &QuickStartView::onFavoritesPresenceCommand)
  ON_BN_CLICKED(S::Id::quickStartPreferencesButton, &QuickStartView::onPreferencesCommand)
  ON_BN_CLICKED(S::Id::quickStartSendFileButton, &QuickStartView::onSendFileCommand)
  ON_BN_CLICKED(S::Id::quickStartSharingButton, &QuickStartView::onSharingCommand)
  ON_BN_CLICKED(S::Id::quickStartChatButton, &QuickStartView::onChatCommand)
  ON_BN_CLICKED(S::Id::quickStartPortivoLink, &QuickStartView::onPortivoCommand)
  ON_BN_CLICKED(S::Id::quickStartBigPortivoLink, &QuickStartView::onBigPortivoCommand)
  ON_BN_CLICKED(S::Id::quickStartRoutesLink, &QuickStartView::onRoutesCommand)
  END_MESSAGE_MAP()

  QuickStartView::QuickStartView(QuickStartPanelController* controller, IDockServer* dockServer,
                                 const MainWindowServices& services)
      : ManagedWindow(controller, Id::quickStartID, dockServer), services_(services), state_(*this) {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(controller_ != 0);
    BaseStringInterpreter* interpreter = services_.skinGlobals->getLinkInterpreter();
    for (SkinUrlLink* link : {&portivoLink_, &bigPortivoLink_, &routesLink_}) link->setLinkInterpreter(interpreter);
    services_.prefs->getMSOfficePrefs().msOfficePrefsHandlers_.add(this);
    create();
  }

QuickStartView::~QuickStartView() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->features().removeEnabledFeaturesListener(this);
  }
  services_.prefs->getMSOfficePrefs().msOfficePrefsHandlers_.remove(this);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int QuickStartView::OnCreate(LPCREATESTRUCT cs) {
  if (SkinDockClient::OnCreate(cs) == -1) return -1;
  struct Pair {
    SkinButton* button;
    UINT buttonId;
    SkinContainer* container;
    UINT containerId;
    Collapsible* collapsible;
  };
  // The favorites-presence pair comes before the favorites container.
  const Pair pairs[] = {
      {&makeACallButton_, S::Id::quickStartMakeACallButton, &makeACallContainer_, S::Id::quickStartMakeACallContainer,
       &makeACallContainer_},
      {&instantMessagingButton_, S::Id::quickStartInstantMessagingButton, &instantMessagingContainer_,
       S::Id::quickStartInstantMessagingContainer, &instantMessagingContainer_},
      {&directoryButton_, S::Id::quickStartDirectoryButton, &directoryContainer_, S::Id::quickStartDirectoryContainer,
       &directoryContainer_},
      {&callLogsButton_, S::Id::quickStartCallLogsButton, &callLogsContainer_, S::Id::quickStartCallLogsContainer,
       &callLogsContainer_},
      {&friendsOnlineButton_, S::Id::quickStartFriendsOnlineButton, &friendsOnlineContainer_,
       S::Id::quickStartFriendsOnlineContainer, &friendsOnlineContainer_},
      {&networkPresenceButton_, S::Id::quickStartNetworkPresenceButton, &networkPresenceContainer_,
       S::Id::quickStartNetworkPresenceContainer, &networkPresenceContainer_},
      {&favoritesButton_, S::Id::quickStartFavoritesButton, nullptr, 0, nullptr},
      {&favoritesPresenceButton_, S::Id::quickStartFavoritesPresenceButton, &favoritesPresenceContainer_,
       S::Id::quickStartFavoritesPresenceContainer, &favoritesPresenceContainer_},
      {nullptr, 0, &favoritesContainer_, S::Id::quickStartFavoritesContainer, &favoritesContainer_},
      {&preferencesButton_, S::Id::quickStartPreferencesButton, &preferencesContainer_,
       S::Id::quickStartPreferencesContainer, nullptr},
      {&sendFileButton_, S::Id::quickStartSendFileButton, &sendFileContainer_, S::Id::quickStartSendFileContainer,
       &sendFileContainer_},
      {&sharingButton_, S::Id::quickStartSharingButton, &sharingContainer_, S::Id::quickStartSharingContainer,
       &sharingContainer_},
      {&chatButton_, S::Id::quickStartChatButton, &chatContainer_, S::Id::quickStartChatContainer, &chatContainer_},
      {nullptr, 0, &routesContainer_, S::Id::quickStartRoutesContainer, &routesContainer_},
      {nullptr, 0, &portivoContainer_, S::Id::quickStartPortivoContainer, nullptr},
  };
  createOrFail<CreateQuickStartViewException>("Quick Start View creation failed.", [&] {
    for (const Pair& p : pairs) {
      if (p.button) {
        p.button->create(this, static_cast<int>(p.buttonId));
        windows_[p.buttonId] = p.button;
      }
      if (p.container) {
        p.container->create(this, static_cast<int>(p.containerId));
        windows_[p.containerId] = p.container;
        if (p.collapsible) collapsibles_[p.containerId] = p.collapsible;
      }
    }
    const std::pair<SkinUrlLink*, UINT> links[] = {{&portivoLink_, S::Id::quickStartPortivoLink},
                                                   {&bigPortivoLink_, S::Id::quickStartBigPortivoLink},
                                                   {&routesLink_, S::Id::quickStartRoutesLink}};
    for (const auto& link : links) {
      link.first->create(this, static_cast<int>(link.second));
      windows_[link.second] = link.first;
    }
  });
  if (controller_ != nullptr) {
    controller_->features().addEnabledFeaturesListener(this);
    controller_->viewAttached();
  }
  return 0;
}

void QuickStartView::doneSkinning() {
  SkinDockClient::doneSkinning();
  const VRQ::Data::KeswinIni& ini = *services_.ini;
  // A link the skin gives an address keeps it.
  if (portivoLink_.getRedirectionLink().empty()) portivoLink_.setProperty(L"url", ini.getPortivoUrl());
  if (bigPortivoLink_.getRedirectionLink().empty()) bigPortivoLink_.setProperty(L"url", ini.getPortivoUrl());
  if (routesLink_.getRedirectionLink().empty()) routesLink_.setProperty(L"url", ini.getRoutesUrl());
  onEnabledFeaturesChanged();
  onMSOfficePrefsChanged();
}

void QuickStartView::onEnabledFeaturesChanged() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ == nullptr) return;
  const VRQ::Data::KeswinIni& ini = *services_.ini;
  QuickStartPanelState::Inputs in;
  in.features = controller_->ops().getEnabledFeatures();
  in.telvoxMode = services_.telvoxModes->getTelvoxMode();
  in.xcap = ini.getNewPresenceAlgorithm();
  in.networkPresence = ini.getAllowMultiPresence();
  in.oldPresence = services_.provisioning->getHaveOldPresence();
  state_.onEnabledFeaturesChanged(in);
}

void QuickStartView::onMSOfficePrefsChanged() {
  state_.onMSOfficePrefsChanged(services_.prefs->getMSOfficePrefs().outlookIsManagingPAB());
}

bool QuickStartView::isShown(UINT id) {
  auto w = windows_.find(id);
  if (w == windows_.end() || !w->second->IsWindowEnabled()) return false;
  auto c = collapsibles_.find(id);
  return c == collapsibles_.end() || c->second->getCollapsedState() == 0;
}

void QuickStartView::showControl(UINT id, bool show) {
  auto c = collapsibles_.find(id);
  if (c != collapsibles_.end()) {
    c->second->enable(show);
    return;
  }
  enableControl(id, show);
}

void QuickStartView::collapseControl(UINT id, bool collapse) {
  auto c = collapsibles_.find(id);
  if (c == collapsibles_.end()) return;
  collapseIf(*c->second, collapse);
}

void QuickStartView::enableControl(UINT id, bool enable) {
  auto w = windows_.find(id);
  if (w != windows_.end()) w->second->EnableWindow(enable ? TRUE : FALSE);
}

bool QuickStartView::showView(int showState) { return showDockView(showState); }

void QuickStartView::closeWindow() {
  VRQ_ASSERT(controller_ != NULL);
  // Ends the view and the controller: nothing of this object after it.
  if (controller_ != nullptr) controller_->closeQuickStart();
}

LRESULT QuickStartView::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  auto* header = reinterpret_cast<notifyHeader*>(wParam);
  if (header && header->code == 17) {
    if (header->id == S::Id::quickStartPortivoLink || header->id == S::Id::quickStartBigPortivoLink ||
        header->id == S::Id::quickStartRoutesLink)
      reinterpret_cast<notifyRedirectionClick*>(header)->handled = true;
    return 0;
  }
  return SkinDockClient::onVRQNotify(wParam, lParam);
}

#define VRQ_QUICKSTART_FORWARD(handler, call)  \
  void QuickStartView::handler() {             \
    VRQ_ASSERT(controller_ != NULL);           \
    if (controller_ != nullptr) controller_->ops().call; \
  }
VRQ_QUICKSTART_FORWARD(onMakeACallCommand, onMakeACallCommand())
VRQ_QUICKSTART_FORWARD(onInstantMessagingCommand, onInstantMessengingCommand())
VRQ_QUICKSTART_FORWARD(onDirectoryCommand, onDirectoryCommand())
VRQ_QUICKSTART_FORWARD(onCallLogsCommand, onCallLogsCommand(nullptr))
VRQ_QUICKSTART_FORWARD(onFriendsOnlineCommand, onFriendsOnlineCommand())
VRQ_QUICKSTART_FORWARD(onNetworkPresenceCommand, onNetworkPresenceCommand())
VRQ_QUICKSTART_FORWARD(onFavoritesCommand, onFavoritesCommand())
VRQ_QUICKSTART_FORWARD(onFavoritesPresenceCommand, onFavoritesPresenceCommand())
VRQ_QUICKSTART_FORWARD(onPreferencesCommand, onPreferencesCommand())
VRQ_QUICKSTART_FORWARD(onSendFileCommand, onSendFileCommand())
VRQ_QUICKSTART_FORWARD(onSharingCommand, onSharingCommand())
VRQ_QUICKSTART_FORWARD(onChatCommand, onChatCommand())
#undef VRQ_QUICKSTART_FORWARD

void QuickStartView::openPortal(SkinUrlLink& link) {
  VRQ_TRACE(VRQ::DbgMsg::AdvUserLogId, "OPEN PORTIVO");
  if (controller_ == nullptr) return;
  const std::wstring interpreted = link.getInterpretedLink();
  // A link with nothing server-dependent opens signed out as well.
  const bool mayOpen = interpreted == link.getRedirectionLink() ||
                       (controller_->ops().verifyConnection() && controller_->ops().isServicePackageInitialized());
  if (mayOpen && !interpreted.empty()) VRQ::displayURL(interpreted, true, L"");
}

void QuickStartView::onPortivoCommand() { openPortal(portivoLink_); }

void QuickStartView::onBigPortivoCommand() { openPortal(bigPortivoLink_); }

void QuickStartView::onRoutesCommand() {
  if (controller_ != nullptr && controller_->ops().verifyConnection()) routesLink_.activate();
}

}  // namespace UI
}  // namespace VRQ
