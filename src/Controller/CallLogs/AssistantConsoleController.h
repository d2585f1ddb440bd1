#pragma once
// The assistant console's controller: hands the attended users and their
// calls to the console windows, builds the menus of a user or call row and
// acts for the user (calls, messages, sharing, the assistant route, parked
// calls, answering and ignoring). It keeps no copy of the users: every
// operation looks the user up again by its id.

#include <list>
#include <string>

#include "Controller/Context/ConnectionFollower.h"
#include "Misc/HandlerList.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/AssistedUserInfo.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace Data {
class AssistedUsersManager;
}
namespace Net {
class INetwork;
}
namespace Controller {

class BuddyListServices;
class ClientContext;

class SessionListenersManager;

class AssistantConsoleController : public IController,
                                   public Data::IAssistedUserEventListener,
                                   public ConnectionFollower {
 public:
  enum : unsigned long { kViewId = Skin::ControlId::assistantConsoleWindowID, kMakeSessionDialogId = 5804 };
  enum ActionType {
    ActionDefault = 0,
    ActionCall = 1,
    ActionCallOnBehalf = 2,
    ActionRetrieveCall = 3,
    ActionSendIM = 4,
    ActionSendFile = 5,
    ActionSendWebPage = 6,
    ActionShareWhiteboard = 7,
    ActionTransferClipboard = 8,
    ActionAnswer = 9,
    ActionIgnore = 10,
    ActionToggleRoute = 11,
  };
  // The numbers of the console's menu entries: the user's menu and the
  // event's menu number theirs apart, so that 8 and 9 serve both.
  enum CommandId {
    CmdCall = 0,
    CmdCallOnBehalf = 1,
    CmdSendIM = 2,
    CmdSendFile = 3,
    CmdSharing = 4,
    CmdSendWebPage = 5,
    CmdShareWhiteboard = 6,
    CmdTransferClipboard = 7,
    CmdDeactivateRoute = 8,
    CmdActivateRoute = 9,
    CmdRetrieveCall = 8,
    CmdAnswer = 9,
    CmdIgnore = 10,
  };
  using UserID = const Data::AssistedUserInfo::ID*;
  using EventID = const Data::AssistedUserInfo::UserEvent::ID*;
  using UserList = std::list<const Data::AssistedUserInfo*>;

  class IAssistantConsoleEventListener : public Data::IAssistedUserEventListener {
   public:
    // Replace everything shown by these users.
    virtual void onRefreshAssistedUsers(UserList users) = 0;
  };

  // Null parts: the application's own. Not owned.
  AssistantConsoleController(ClientContext& context, Data::AssistedUsersManager* users = nullptr,
                                      SessionListenersManager* sessions = nullptr, Net::INetwork* network = nullptr);
  ~AssistantConsoleController() override;

  void viewAttached() override;
  void viewDetached() override;
  // Destroys the view, has the view manager forget the controller and deletes it.
  virtual void close();
  void refreshAssistedUsers();
  // The user's record as the assisted-users manager has it now; null for a
  // user it no longer knows.
  const Data::AssistedUserInfo* findAssistedUser(UserID userId);

  CommandNode getPossibleCommands(UserID userId, EventID eventId);
  void performAction(int type, UserID userId, EventID eventId);

  void onNewAssistedUser(const Data::AssistedUserInfo* user) override;
  void onRemoveAssistedUser(const Data::AssistedUserInfo* user) override;
  void onChangeAsssistedUser(const Data::AssistedUserInfo* user) override;

  void onConnectionEvent(const ConnectionEvent& event) override;
  void onFirewallDetectionResult(int result) override;
  void onDisconnect(DisconnectReason reason) override;

  HandlerList<IAssistantConsoleEventListener> consoleEventHandlers_;

 protected:
  void performActionOnUser(int type, const Data::AssistedUserInfo* user);
  void performActionOnEvent(int type, const Data::AssistedUserInfo::UserEvent* record);

 private:
  BuddyListServices& buddyListServices_;
  CommandNode buildUserCommands(UserID userId);
  CommandNode buildEventCommands(UserID userId, EventID eventId);
  void makeCallOnBehalf(const std::wstring& address);
  void placeCall(const std::wstring& address);
  // Answer or ignore: true when a ringing session of the party took it.
  bool answerOrIgnore(const Data::AssistedUserInfo::UserEvent& event, bool answer);
  bool hasRingingSession(const Data::AssistedUserInfo::UserEvent& event);
  Data::AssistedUsersManager& users();
  SessionListenersManager& sessions();
  Net::INetwork* network();

  Data::AssistedUsersManager* users_;
  SessionListenersManager* sessions_;
  Net::INetwork* network_;
};

}  // namespace Controller
}  // namespace VRQ
