/*
 * Stands in for the client around a share controller and turns what the controller asks for into
 * text lines, with wide strings written as UTF-8. The constructor signs in to a simulated network
 * with one scripted party and then makes the controller. Incoming collaborations travel from the
 * network through the routing object to the controller made last, and its task entries come back
 * through the listener. The controller holds pointers to the listener and session, so the
 * destructor drops it first.
 */
#include "ShareWorld.h"
#include "Controller/Context/ClientContext.h"

#include <sys/stat.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"

namespace VRQTest {

std::string u8(const std::wstring& text) { return VRQ::toUtf8(text); }

std::wstring RecordingShareServices::fileExchangePath() { return VRQ::fromUtf8(exchange); }
void RecordingShareServices::displayFolder(const std::wstring& folder) { lines.push_back("show folder " + u8(folder)); }
std::wstring RecordingShareServices::profilePath() { return VRQ::fromUtf8(profile); }
int RecordingShareServices::chooseFile(VRQ::Controller::IController*, std::wstring& path, const std::wstring& filter) {
  lines.push_back("file dialog " + u8(filter));
  // Without a choose function the answer is 1, not chosen, and the path stays as it came.
  return choose ? choose(path) : 1;
}
unsigned long RecordingShareServices::createView(unsigned long viewId, void* data) {
  lines.push_back("create " + std::to_string(viewId) + (viewsFail ? " failed" : ""));
  // A failed creation leaves its line but adds no view and keeps the previous lastBoard.
  if (viewsFail) return VRQ::Controller::BuddyListServices::kNoView;
  if (viewId == 5758) lastBoard = *static_cast<VRQ::Controller::WhiteboardParams*>(data);
  const unsigned long id = 7000 + views.size();
  views.insert(id);
  return id;
}
void RecordingShareServices::showView(unsigned long viewId, int showState) {
  lines.push_back("show " + std::to_string(viewId) + " " + std::to_string(showState));
}
void RecordingShareServices::abortView(unsigned long viewId) {
  lines.push_back("abort " + std::to_string(viewId));
  views.erase(viewId);
}
bool RecordingShareServices::startProgram(const std::wstring& program, const std::list<std::wstring>& arguments) {
  // With a program folder set, the base class does the start and no line is recorded here.
  if (!programs.empty()) return ShareServices::startProgram(program, arguments);
  std::string line = "start " + u8(program);
  for (const std::wstring& argument : arguments) line += " [" + u8(argument) + "]";
  lines.push_back(line);
  return true;
}
bool RecordingShareServices::openURL(const std::wstring& url) {
  lines.push_back("open " + u8(url));
  return true;
}

int ShareBoxes::showModalDialog(unsigned long dialogId, VRQ::Controller::IController* parent, void* data) {
  if (!dialog) return RecordingServices::showModalDialog(dialogId, parent, data);
  lines.push_back("dialog " + std::to_string(dialogId));
  return dialog(dialogId, data);
}

// Exchanging with an empty list means the next take holds just what came after this one.
Lines RecordingShareServices::take() { return std::exchange(lines, {}); }

// The progress type picks the middle part: a percentage of 40 gives "40%", while a text entry
// shows its progress string.
std::string describe(const TaskEntry& entry) {
  const std::string progress = entry.getProgressType() == TaskEntry::Percentage
                                   ? std::to_string(entry.getProgressPercentage()) + "%"
                                   : u8(entry.getProgressString());
  return u8(entry.getName()) + " | " + progress + " | " + std::to_string(entry.getCommands());
}

void ShareListener::handleNewCollaborationTask(TaskEntry* entry) {
  // The pointer is kept without ownership, so the entry must still exist when a test reads it.
  entries.push_back(entry);
  lines.push_back("new " + describe(*entry));
}
void ShareListener::onTaskEntryChanged(TaskEntry* entry) { lines.push_back("changed " + describe(*entry)); }
Lines ShareListener::take() { return std::exchange(lines, {}); }

void CollabRouting::onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) {
  // A failed ASSERT returns from this function, so a null target is reported and not called.
  ASSERT_NE(target, nullptr) << "a collaboration nobody takes";
  target->onNewCollaboration(handler, details);
}
void CollabRouting::onNewWebPush(VRQ::Net::InstantMessageHandler* handler, const CollabDetails& details) {
  ASSERT_NE(target, nullptr) << "a web push nobody takes";
  target->onNewWebPush(handler, details);
}

namespace {
// The collab text is pasted in as raw JSON and must be a complete value; the name lands between
// quotes unescaped, so a quote in it would break the scenario.
std::string scenarioWith(const std::string& collab, const std::string& name) {
  return baseScenario("", R"("messaging": {"parties": [{"address": "sip:ann@example.test", "name": ")" + name +
                              R"(", "collab": )" + collab + "}]},");
}
}  // namespace

ShareWorld::ShareWorld(const std::string& collab, const std::string& name)
    : s(scenarioWith(collab, name)), services(s.net()), im(s.net()) {
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
      VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
  services.exchange = folder.file("Received Files");
  services.profile = folder.file("profile");
  ::mkdir(services.profile.c_str(), 0700);
  ::mkdir(folder.file("cache").c_str(), 0700);
  client.context.use(services);
  client.context.use(boxes);
  client.context.use(im);
  services.modal = &s.queue();
  s.net().setProfileCachePath(VRQ::fromUtf8(folder.file("cache")), false);
  // The routing has no target until makeController runs, so a collaboration arriving during
  // sign-in would fail the test.
  s.net().setNewCollabListener(&routing);
  s.signIn(L"alice", L"secret");
  s.advance(300);
  EXPECT_TRUE(s.service().isRegistered());
  session.party = VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", VRQ::fromUtf8(name));
  makeController();
}

ShareWorld::~ShareWorld() {
  share.reset();
  s.advance(60000);
  // The routing member is destroyed before the network, which must not keep a pointer to it.
  s.net().setNewCollabListener(nullptr);
}

void ShareWorld::makeController() {
  // On a repeated call the new controller is built before the assignment destroys the old one.
  share = std::make_unique<ShareController>(VRQ::Controller::ClientContext::current(), nullptr, &session);
  share->collabEventHandlers_.add(&listener);
  share->taskEntryChangedHandlers_.add(&listener);
  routing.target = share.get();
  session.collab = share.get();
}

TaskEntry* ShareWorld::only(int type) {
  TaskEntry* found = nullptr;
  for (TaskEntry* e : listener.entries) {
    // The loop runs on after a match, so the latest entry of the type wins; null means there was
    // none.
    if (e->getType() == type) found = e;
  }
  return found;
}

}  // namespace VRQTest
