#include "SessionFixture.h"
#include "Controller/Context/ClientContext.h"

#include <ace/Time_Value.h>

#include <algorithm>

#include "Misc/StringUtils.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQTest {

// The text ends in a comma so that the constructor's `topExtra` can follow directly as further
// members of the same JSON object.
const char* const kSessionCalls = R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000},
                {"address": "sip:dave@example.test", "name": "Dave", "ring": 60000}],
    "incoming": [{"at": 3000, "from": "sip:carol@example.test", "name": "Carol"}],
    "pickups": [{"callId": "p1", "from": "sip:hank@example.test", "at": 600000}]
  },)";

namespace {
std::string u8(const std::wstring& w) { return VRQ::toUtf8(w); }
}  // namespace

// An override wins even when it is empty, because the lookup tests for the key and not for its
// text. Real texts need both `realTexts` and an existing key; otherwise a key such as
// INSESSION_VIDEO_BEGINS reads "<INSESSION_VIDEO_BEGINS>", which lets tests check the key and not
// the wording.
std::wstring SessionServices::text(const std::wstring& key) {
  auto it = textOverride.find(key);
  if (it != textOverride.end()) return it->second;
  if (realTexts && stringExists(key)) return CallServices::text(key);
  return L"<" + key + L">";
}

void SessionServices::infoBox(const std::wstring& t, const std::wstring&, int, int) {
  journal.push_back("info box " + u8(t));
}

int SessionServices::makePhoneCall(const VRQ::Net::NewCallParams& p, VRQ::Controller::IController* parent) {
  // Written before the outcome is chosen, so a call answered by `placeResult` leaves the same line
  // as one really placed. A call without a priority shows precedence -1.
  journal.push_back("place " + u8(p.target) + " scheme " + std::to_string(p.protocol) + " subject '" + u8(p.subject) +
                    "' precedence " + std::to_string(p.priority.hasPriority() ? p.priority.getValue() : -1) +
                    " destination " + std::to_string(p.destinationType) + (p.voiceMail ? " voice mail" : "") +
                    (p.autoHold ? " auto-hold" : ""));
  if (placeResult >= 0) return placeResult;
  return CallServices::makePhoneCall(p, parent);
}

unsigned long SessionBoxes::createView(unsigned long viewId, void* data) {
  journal.push_back("create view " + std::to_string(viewId));
  // The `void*` carries no type, so the cast relies on this view id being opened with a Contact.
  // The contact is copied for the test to inspect later; null data leaves the previous copy in
  // place.
  if (data != nullptr && viewId == InSessionController::kAddEditContactWindow)
    lastContact = *static_cast<VRQ::Data::Directory::Contact*>(data);
  // Each successful view gets the same number, so tests tell views apart by the journaled view id
  // and not by the result.
  return failViews ? kNoView : 900;
}

void SessionBoxes::showView(unsigned long viewId, int showState) {
  journal.push_back("show view " + std::to_string(viewId) + " " + std::to_string(showState));
}

void SessionBoxes::destroyView(unsigned long viewId) { journal.push_back("destroy view " + std::to_string(viewId)); }

void SessionBoxes::removeController(unsigned long viewId) {
  journal.push_back("remove controller " + std::to_string(viewId));
  // Drops the entry without deleting the controller. closeSessions deletes whatever is still in
  // the map, so a session that has ended must leave it here.
  if (live != nullptr) live->erase(viewId);
}

int SessionBoxes::messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring& title,
                             int type, int) {
  journal.push_back("box " + u8(text) + " " + u8(title) + " type " + std::to_string(type));
  return answer;
}

int SessionBoxes::messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring& title,
                             int type, int, const std::wstring& checkBoxText, bool& checked) {
  journal.push_back("box " + u8(text) + " " + u8(title) + " type " + std::to_string(type) + " check " +
                    u8(checkBoxText));
  // Overwrites whatever state the caller passed in, so a test that wants the box ticked must set
  // `tick` beforehand.
  checked = tick;
  return answer;
}

bool SessionBoxes::verifyConnection() {
  if (!connected) journal.push_back("box not connected");
  return connected;
}

void TestWindow::onSessionInfoChanged(const std::wstring& t) { put("info " + u8(t)); }
void TestWindow::onSessionStatusChanged(const std::wstring& t) { put("status " + u8(t)); }
void TestWindow::onSessionSubjectChanged(const std::wstring& t) { put("subject " + u8(t)); }
void TestWindow::onCallDisplayStatusChanged(const std::wstring& t) { put("display " + u8(t)); }
void TestWindow::onConsumerStatus1Changed(const std::wstring& t) { put("consumer1 " + u8(t)); }
void TestWindow::onConsumerStatus2Changed(const std::wstring& t) { put("consumer2 " + u8(t)); }

// The last word is inverted: "quiet" appears when `notify` is false. Features 4, active, not local
// and without notify gives "feature 4 on quiet".
void TestWindow::onActivated(const InSessionController::FeatureActivation& r) {
  put("feature " + std::to_string(r.features) + (r.active ? " on" : " off") + (r.local ? " local" : "") +
      (r.notify ? "" : " quiet"));
}

VRQ::Controller::ConvergedCallController* PairedMaker::makeConverged(InSessionController*) {
  // Inserting at the front keeps index 0 the newest controller, which is also the one returned.
  // The rig keeps a plain pointer for the test to drive and does not delete it.
  rig_.duoline.insert(rig_.duoline.begin(), new DuolineCall(rig_.journal));
  return rig_.duoline.front();
}

VRQ::Controller::CallController* PairedMaker::makeDL3(InSessionController* owner,
                                                      VRQ::Controller::ISessionListener* session) {
  rig_.paired.insert(rig_.paired.begin(), new PairedCall(rig_.journal, "dl3", owner, session));
  return rig_.paired.front();
}

VRQ::Controller::CallController* PairedMaker::makeCSTA(InSessionController* owner,
                                                       VRQ::Controller::ISessionListener* session) {
  rig_.paired.insert(rig_.paired.begin(), new PairedCall(rig_.journal, "csta", owner, session));
  return rig_.paired.front();
}

// The mode comes from `params`, which must not be null; the type and converged arguments are
// ignored. The session enters `live` before its window is attached, so anything attaching sets off
// can already find it there.
unsigned long SessionWindows::createSessionView(int, VRQ::Controller::SessionViewParams* params, bool) {
  auto* controller = new InSessionController(VRQ::Controller::ClientContext::current(), *params);
  const unsigned long view = rig_.nextView++;
  rig_.live[view] = controller;
  rig_.attachWindow(*controller, view);
  return view;
}

void SessionShareServices::addEmergencyHandler(VRQ::Controller::ShareController* controller) {
  manager->emergencyCallHandlers_.add(controller);
}

void SessionShareServices::removeEmergencyHandler(VRQ::Controller::ShareController* controller) {
  manager->emergencyCallHandlers_.remove(controller);
}

SessionRig::SessionRig(const std::string& aliceExtra, const std::string& topExtra)
    : s(baseScenario(aliceExtra, kSessionCalls + topExtra)) {
  // These pointers start out null and the services' accessors dereference them, so they are filled
  // before the services are installed in the context.
  services.net = &s.net();
  services.manager = &manager;
  services.queue = &s.queue();
  imServices.net = &s.net();
  shareServices.net = &s.net();
  shareServices.manager = &manager;
  boxes.live = &live;
  client.context.use(services);
  client.context.use(boxes);
  client.context.use(imServices);
  client.context.use(shareServices);
  InSessionController::setPairedCallMaker(&maker);
  manager.setNetwork(&s.net());
  manager.setViews(&windows);
  // Routing listens before the sign-in, so no call the service reports from then on is missed.
  s.net().setNewCallListener(&manager);
  s.signIn(L"alice", L"secret");
  s.advance(500);
  // Drops whatever signing in wrote, so each test starts from an empty journal.
  journal.clear();
}

void SessionRig::endCalls() {
  // The calls are collected first because hanging up can end a session and erase it from `live`,
  // which would invalidate the loop's iterator. Only calls from getCallController are gathered;
  // paired-phone and Duoline calls are left alone.
  std::vector<VRQ::Controller::CallController*> calls;
  for (const auto& entry : live)
    if (VRQ::Controller::CallController* call = entry.second->getCallController())
      if (call->isCallAlive()) calls.push_back(call);
  for (VRQ::Controller::CallController* call : calls) call->hangUp();
  s.advance(100);
  s.advance(0);
}

void SessionRig::closeSessions() {
  // Calls still live end first, as a closing session ends them; then what
  // is still open goes as the client's end takes it.
  endCalls();
  while (!live.empty()) {
    InSessionController* controller = live.begin()->second;
    // The entry goes before the delete, and the loop starts again from begin() each time, so a
    // destructor that changes `live` cannot upset the iteration.
    live.erase(live.begin());
    delete controller;
  }
  s.advance(0);
}

// Sessions close while the services and the manager still exist. If closeSessions already ran,
// `live` is empty and the second run deletes nothing.
SessionRig::~SessionRig() {
  closeSessions();
  // The network and the session class hold pointers to this rig's members, which would dangle in
  // the next test if they were left set.
  s.net().setNewCallListener(nullptr);
  InSessionController::setPairedCallMaker(nullptr);
}

InSessionController& SessionRig::open(int kind, const std::wstring& address, bool docked, bool attach) {
  VRQ::Controller::SessionViewParams params;
  params.kind = kind;
  params.remoteParty = VRQ::Net::RemotePartyInfo(address, L"");
  params.reportedParty = params.remoteParty;
  params.docked = docked;
  auto* controller = new InSessionController(VRQ::Controller::ClientContext::current(), params);
  const unsigned long view = nextView++;
  live[view] = controller;
  // Without a window the session still has its entry in `live`, so it is closed with the others
  // even if the test attaches it later under another number.
  if (attach) attachWindow(*controller, view);
  return *controller;
}

InSessionController& SessionRig::attachWindow(InSessionController& controller, unsigned long view) {
  // The rig owns the windows until its own end, so the plain pointers in the handler lists outlive
  // the sessions. Each call adds a further window, and a session with two would journal its
  // reports twice.
  testWindows.push_back(std::make_unique<TestWindow>(journal, controller));
  controller.statusChangedHandlers_.add(testWindows.back().get());
  controller.modeChangedHandlers_.add(testWindows.back().get());
  // Comes after the window is registered, so what attaching itself reports, such as "mode 0",
  // reaches the journal.
  controller.viewAttached(static_cast<int>(view));
  return controller;
}

InSessionController& SessionRig::adopt(InSessionController* controller) {
  const unsigned long view = nextView++;
  live[view] = controller;
  return attachWindow(*controller, view);
}

// Compares addresses without reading through the pointer, so a test may ask about a controller
// that has been deleted.
bool SessionRig::alive(const InSessionController* controller) const {
  return std::any_of(live.begin(), live.end(), [&](const auto& entry) { return entry.second == controller; });
}

void SessionRig::fire(long long ms, std::size_t timers) {
  ACE_Time_Value delta;
  delta.msec(static_cast<long>(ms));
  clock.advance(delta);
  // The wait comes before the queue is run; otherwise an expiry still on its way would be missed.
  // With zero timers nothing is waited for and only work already queued runs.
  if (timers > 0) s.queue().waitForFunctors(timers);
  s.advance(0);
}

Lines SessionRig::take() {
  Lines got;
  got.swap(journal);
  return got;
}

// Leaves the journal as it is, unlike take(), which empties it. A line shorter than the prefix
// does not match, and an empty prefix matches every line.
Lines SessionRig::with(const std::string& prefix) const {
  Lines got;
  for (const std::string& line : journal)
    if (line.compare(0, prefix.size(), prefix) == 0) got.push_back(line);
  return got;
}

namespace {
// The protected members reached through member pointers: the controller is
// no CallAccess, so no cast to one.
struct CallAccess : VRQ::Controller::CallController {
  using CallController::callInfo_;
  using CallController::fireCallStatusChanged;
  using CallController::fireNewCall;
};
}  // namespace

void reportNewCall(VRQ::Controller::CallController& call, const VRQ::Controller::CallController::CallInfo& info) {
  // The using declarations name the base's own members, so these pointers apply to any
  // CallController. The record is stored before the handlers fire, so one that reads it from the
  // call sees the new values.
  call.*(&CallAccess::callInfo_) = info;
  (call.*(&CallAccess::fireNewCall))(info);
}

void reportCallStatus(VRQ::Controller::CallController& call, int status) {
  (call.*(&CallAccess::fireCallStatusChanged))(status);
}

}  // namespace VRQTest
