#pragma once
// A conversation with ann over the simulated service on the manual clock:
// alice signed in, the share controller between them, and everything the
// controller asks of the rest of the client recorded as lines.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Controller/IM/IMServices.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Controller/Share/ShareController.h"
#include "Controller/Share/ShareServices.h"
#include "Controller/Whiteboard/IWhiteboardEventConsumer.h"
#include "Misc/StringUtils.h"
#include "RecordingServices.h"
#include "SimulatedNetwork.h"
#include "support/Lines.h"
#include "support/ScratchFolder.h"
#include "support/ClientState.h"

namespace VRQTest {

using VRQ::Controller::ShareController;
using VRQ::Controller::TaskEntry;

class RecordingShareServices : public VRQ::Controller::ShareServices {
 public:
  explicit RecordingShareServices(VRQ::Net::INetwork& net) : net_(net) {}
  Lines lines;
  std::string exchange;  // the file exchange folder
  std::string profile;   // the profile's folder
  bool soundAlert = true;
  // The file dialog: the path chosen and the answer (0 chosen).
  std::function<int(std::wstring&)> choose;

  VRQ::Net::INetwork& network() override { return net_; }
  std::wstring fileExchangePath() override;
  bool soundAlertOn() override { return soundAlert; }
  void playIncomingSharingSound() override { lines.push_back("sound sharing"); }
  void playTransferReceivedSound() override { lines.push_back("sound received"); }
  void displayFolder(const std::wstring& folder) override;
  std::wstring profilePath() override;
  int chooseFile(VRQ::Controller::IController* owner, std::wstring& path, const std::wstring& filter) override;
  // A live call with the party: docked skin mode and a matching call.
  bool liveCall = false;
  int skinMode() override { return liveCall ? 1 : 0; }
  bool hasMatchingActiveCall(const VRQ::Net::RemotePartyInfo&) override { return liveCall; }
  void addEmergencyHandler(ShareController*) override {}
  void removeEmergencyHandler(ShareController*) override {}
  void abortModalDialogs(VRQ::Controller::IController*) override { lines.push_back("abort dialogs"); }

  // The whiteboard window: views made from 7000 on ("create ", "show ",
  // "abort "); `viewsFail` makes creation fail.
  bool viewsFail = false;
  unsigned long createView(unsigned long viewId, void* data) override;
  bool hasView(unsigned long viewId) override { return views.count(viewId) != 0; }
  void showView(unsigned long viewId, int showState) override;
  void abortView(unsigned long viewId) override;
  std::set<unsigned long> views;
  // What the last whiteboard window was made with (the view manager's
  // record lives only during the call).
  VRQ::Controller::WhiteboardParams lastBoard;

  // The browser's page, the queue of modal work and the pages opened.
  std::wstring browserPage;
  VRQ::ActionQueue* modal = nullptr;
  std::wstring currentBrowserURL(unsigned) override { return browserPage; }
  VRQ::ActionQueue* modalQueue() override { return modal; }
  bool openURL(const std::wstring& url) override;

  // Where the sharing programs lie; empty: programs are recorded as
  // "start <program> [argument]..." and not run.
  std::string programs;
  std::wstring sharingProgramFolder() override { return VRQ::fromUtf8(programs.empty() ? "/bin" : programs); }
  bool startProgram(const std::wstring& program, const std::list<std::wstring>& arguments) override;
  std::string languageResourceFile() override { return "/lang/Strings en.properties"; }
  Lines take();

 private:
  VRQ::Net::INetwork& net_;
};

class FakeSession : public VRQ::Controller::ISessionListener {
 public:
  VRQ::Net::RemotePartyInfo party;
  VRQ::Controller::INewCallListener* getNewCallListener() override { return nullptr; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return collab; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& p) override { party = p; }
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party; }
  void stopSession(bool) override {}
  VRQ::Controller::INewCollabHandler* collab = nullptr;
};

// What the share view and the session controller hear.
class ShareListener : public ShareController::ICollabEventHandler, public TaskEntry::ITaskEntryChangedHandler {
 public:
  Lines lines;
  std::vector<TaskEntry*> entries;
  void onCollaborationActivated() override { lines.push_back("activated"); }
  void handleNewCollaborationTask(TaskEntry* entry) override;
  void onCollaborationDone(ShareController::DoneCode code) override { lines.push_back("done " + std::to_string(code)); }
  void onTaskEntryChanged(TaskEntry* entry) override;
  Lines take();
};

// The session routing as far as these tests go: every collaboration to the
// conversation's controller.
class CollabRouting : public VRQ::Net::INewCollabListener {
 public:
  VRQ::Controller::INewCollabHandler* target = nullptr;
  void onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) override;
  void onNewWebPush(VRQ::Net::InstantMessageHandler* handler, const CollabDetails& details) override;
};

// Answers the share controller's dialogs when `dialog` is set, recording
// "dialog <id>"; otherwise as the recording services do.
class ShareBoxes : public VRQ::samples::RecordingServices {
 public:
  std::function<int(unsigned long id, void* data)> dialog;
  int showModalDialog(unsigned long dialogId, VRQ::Controller::IController* parent, void* data) override;
};

class ShareIMServices : public VRQ::Controller::IMServices {
 public:
  explicit ShareIMServices(VRQ::Net::INetwork& net) : net_(net) {}
  VRQ::Net::INetwork& network() override { return net_; }

 private:
  VRQ::Net::INetwork& net_;
};

// One row's state: "<name> | <progress> | <commands>".
std::string describe(const TaskEntry& entry);
std::string u8(const std::wstring& text);

class ShareWorld {
 public:
  // `collab`: ann's collaboration script; `name` her display name.
  explicit ShareWorld(const std::string& collab, const std::string& name = "Ann");
  ~ShareWorld();

  void makeController();
  TaskEntry* only(int type);

  ScratchFolder folder;
  SimulatedNetwork s;
  RecordingShareServices services;
  ShareBoxes boxes;
  ShareIMServices im;
  FakeSession session;
  CollabRouting routing;
  ShareListener listener;
  std::unique_ptr<ShareController> share;
  ClientState client;
};

}  // namespace VRQTest
