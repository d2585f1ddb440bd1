#pragma once
// A conversation with ann over the simulated service on the manual clock:
// alice signed in, the share controller between them, and everything the
// controller asks of the rest of the client recorded as lines.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/SessionListener.h"
#include "Controller/Share/ShareController.h"
#include "Controller/Share/ShareServices.h"
#include "RecordingServices.h"
#include "SimulatedNetwork.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

using Lines = std::vector<std::string>;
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
  int skinMode() override { return 0; }
  bool hasMatchingActiveCall(const VRQ::Net::RemotePartyInfo&) override { return false; }
  void addEmergencyHandler(ShareController*) override {}
  void removeEmergencyHandler(ShareController*) override {}
  void abortModalDialogs(VRQ::Controller::IController*) override { lines.push_back("abort dialogs"); }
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

// One row's state: "<name> | <progress> | <commands>".
std::string describe(const TaskEntry& entry);
std::string u8(const std::wstring& text);

class ShareWorld {
 public:
  // `collab`: ann's collaboration script.
  explicit ShareWorld(const std::string& collab);
  ~ShareWorld();

  void makeController();
  TaskEntry* only(int type);

  ScratchFolder folder;
  SimulatedNetwork s;
  RecordingShareServices services;
  VRQ::samples::RecordingServices boxes;
  FakeSession session;
  CollabRouting routing;
  ShareListener listener;
  std::unique_ptr<ShareController> share;
};

}  // namespace VRQTest
