#include "ShareWorld.h"

#include <sys/stat.h>

#include "Controller/BuddyListServices.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"

namespace VRQTest {

std::string u8(const std::wstring& text) { return VRQ::toUtf8(text); }

std::wstring RecordingShareServices::fileExchangePath() { return VRQ::fromUtf8(exchange); }
void RecordingShareServices::displayFolder(const std::wstring& folder) { lines.push_back("show folder " + u8(folder)); }
std::wstring RecordingShareServices::profilePath() { return VRQ::fromUtf8(profile); }
int RecordingShareServices::chooseFile(VRQ::Controller::IController*, std::wstring& path, const std::wstring& filter) {
  lines.push_back("file dialog " + u8(filter));
  return choose ? choose(path) : 1;
}
Lines RecordingShareServices::take() { return std::exchange(lines, {}); }

std::string describe(const TaskEntry& entry) {
  const std::string progress = entry.getProgressType() == TaskEntry::Percentage
                                   ? std::to_string(entry.getProgressPercentage()) + "%"
                                   : u8(entry.getProgressString());
  return u8(entry.getName()) + " | " + progress + " | " + std::to_string(entry.getCommands());
}

void ShareListener::handleNewCollaborationTask(TaskEntry* entry) {
  entries.push_back(entry);
  lines.push_back("new " + describe(*entry));
}
void ShareListener::onTaskEntryChanged(TaskEntry* entry) { lines.push_back("changed " + describe(*entry)); }
Lines ShareListener::take() { return std::exchange(lines, {}); }

void CollabRouting::onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) {
  ASSERT_NE(target, nullptr) << "a collaboration nobody takes";
  target->onNewCollaboration(handler, details);
}
void CollabRouting::onNewWebPush(VRQ::Net::InstantMessageHandler* handler, const CollabDetails& details) {
  ASSERT_NE(target, nullptr) << "a web push nobody takes";
  target->onNewWebPush(handler, details);
}

namespace {
std::string scenarioWith(const std::string& collab) {
  return baseScenario("", R"("messaging": {"parties": [{"address": "sip:ann@example.test", "name": "Ann", "collab": )" +
                              collab + "}]},");
}
}  // namespace

ShareWorld::ShareWorld(const std::string& collab) : s(scenarioWith(collab)), services(s.net()) {
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
      VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
  services.exchange = folder.file("Received Files");
  services.profile = folder.file("profile");
  ::mkdir(services.profile.c_str(), 0700);
  ::mkdir(folder.file("cache").c_str(), 0700);
  VRQ::Controller::ShareServices::setInstance(&services);
  VRQ::Controller::BuddyListServices::setInstance(&boxes);
  s.net().setProfileCachePath(VRQ::fromUtf8(folder.file("cache")), false);
  s.net().setNewCollabListener(&routing);
  s.signIn(L"alice", L"secret");
  s.advance(300);
  EXPECT_TRUE(s.service().isRegistered());
  session.party = VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", L"Ann");
  makeController();
}

ShareWorld::~ShareWorld() {
  share.reset();
  s.advance(60000);
  s.net().setNewCollabListener(nullptr);
  VRQ::Controller::ShareServices::setInstance(nullptr);
  VRQ::Controller::BuddyListServices::setInstance(nullptr);
}

void ShareWorld::makeController() {
  share = std::make_unique<ShareController>(nullptr, &session);
  share->collabEventHandlers_.add(&listener);
  share->taskEntryChangedHandlers_.add(&listener);
  routing.target = share.get();
  session.collab = share.get();
}

TaskEntry* ShareWorld::only(int type) {
  TaskEntry* found = nullptr;
  for (TaskEntry* e : listener.entries) {
    if (e->getType() == type) found = e;
  }
  return found;
}

}  // namespace VRQTest
