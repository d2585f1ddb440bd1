/*
 * Gives the conversation tests a signed-in client on a simulated network, with fakes that write
 * what they are told into lists of text lines. An exchange from the network goes through Routing
 * to the controller under test, whose announcements reach the recording view and whose outside
 * actions reach the recording services. A test advances simulated time and then calls take(),
 * which returns the lines gathered since the last call. Each new controller starts with these
 * lists emptied, and teardown waits for late results before the listener, the history and the
 * clock are detached.
 */
#include "IMFixture.h"
#include "Controller/Context/ClientContext.h"

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqdata/IMLog.h"

namespace VRQTest {

namespace {
std::string u8(const std::wstring& text) { return VRQ::toUtf8(text); }
// A constant time, so that pages made from the same log at different moments are equal.
VRQ::Data::IMLog::Time fixedClock() { return 1331111702; }
}  // namespace

bool RecordingIMServices::pluginSendIM(const std::wstring& address, const std::wstring& html) {
  lines.push_back("plugin " + u8(address) + ": " + u8(html));
  return true;
}
void RecordingIMServices::stopSpellCheckSession(std::uint32_t session) {
  lines.push_back("spell stop " + std::to_string(session));
}
bool RecordingIMServices::isWordValid(std::uint32_t session, const std::wstring& word) {
  lines.push_back("spell check " + std::to_string(session) + " " + u8(word));
  return validWords;
}
void RecordingIMServices::ignoreWord(std::uint32_t session, const std::wstring& word) {
  lines.push_back("spell ignore " + std::to_string(session) + " " + u8(word));
}
std::wstring RecordingIMServices::historyFolder() {
  // An empty setting stays empty. Adding the slash to it would name the root folder instead of
  // reporting that there is none.
  return historyDir.empty() ? std::wstring() : VRQ::fromUtf8(historyDir + "/");
}
bool RecordingIMServices::displayURL(const std::wstring& url) {
  // Web links are only recorded; everything else goes to the real opener,
  // whose refusal is what is tested.
  const bool web = url.compare(0, 7, L"http://") == 0 || url.compare(0, 8, L"https://") == 0;
  const bool opened = web || VRQ::Controller::IMServices::displayURL(url);
  lines.push_back("url " + u8(url) + (opened ? "" : " refused"));
  return opened;
}
bool RecordingIMServices::displayFTP(const std::wstring& location) {
  lines.push_back("ftp " + u8(location));
  return true;
}
void RecordingIMServices::sendEmail(const std::wstring& address) { lines.push_back("mail " + u8(address)); }
bool RecordingIMServices::openHistoryFile(const std::wstring& path) {
  lines.push_back("open " + u8(path));
  return opens;
}
Lines RecordingIMServices::take() {
  Lines out;
  out.swap(lines);
  return out;
}

void FakeSession::updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& p) {
  lines.push_back("update " + u8(p.getSipAddress()) + " " + u8(p.getRawDisplayName()));
  // The new party is stored before the controller is told, so a controller that looks it up during
  // the call finds the new one.
  party = p;
  if (im != nullptr) im->onPartyInfoChanged(deactivateOnUpdate);
}

void Listeners::onRefreshMessages(const std::wstring& html) { lines.push_back("refresh " + u8(html)); }
void Listeners::onIsComposingChange(const int& composing) { lines.push_back("typing " + std::to_string(composing)); }
void Listeners::onNewMessage(const std::wstring& html, bool incoming) {
  lines.push_back(std::string(incoming ? "in " : "out ") + u8(html));
}
void Listeners::onNewUnmodifiedMessage(const std::wstring& text) { lines.push_back("plain " + u8(text)); }
void Listeners::onNewIMSession(bool incoming) { lines.push_back(std::string("session ") + (incoming ? "in" : "out")); }
void Listeners::onIMSessionDone(const VRQ::Net::IIMEventListener::IMResult& result) {
  lines.push_back("done " + std::to_string(result.kind));
}
void Listeners::onTimeStampChange(bool on) { lines.push_back(std::string("timestamps ") + (on ? "on" : "off")); }
Lines Listeners::take() {
  Lines out;
  out.swap(lines);
  return out;
}

// Works on a copy because the details are constant. Only the type of a sent exchange is replaced,
// by sentAs, so received messages arrive unchanged. An exchange that finds no controller fails the
// test instead of being lost.
void Routing::onIM(VRQ::Net::InstantMessageHandler* handler, const IMDetails& details) {
  IMDetails handed = details;
  if (details.type == IMDetails::Sent) handed.type = sentAs;
  if (viewless != nullptr)
    viewless->onIM(handler, handed);
  else if (im != nullptr)
    im->onIM(handler, handed);
  else
    ADD_FAILURE() << "an exchange nobody takes";
}

VRQ::Net::RemotePartyInfo party(const std::wstring& address, const std::wstring& name) {
  VRQ::Net::RemotePartyInfo p;
  p.setUserInfo(address, 0);
  // Without a name the display name is left unset, so code that falls back to the address can be
  // tested.
  if (!name.empty()) p.setRawDisplayName(name);
  return p;
}

std::string messagingScenario(const std::string& messaging) {
  // The trailing comma lets further members follow this one in the scenario.
  return baseScenario("", R"("messaging": )" + messaging + ",");
}

IMTest::IMTest(const std::string& messaging) : s(messagingScenario(messaging)), services(s.net()) {}

IMTest::~IMTest() {
  // The controller goes first, while the network and the services it was made with still work. Its
  // pointers are then cleared, and the long advance lets late results release their handles before
  // the listener is removed.
  im.reset();
  routing.im = nullptr;
  routing.viewless = nullptr;
  s.advance(60000);  // results still in flight come back and release their handles
  s.net().setIMListeners(nullptr);
  // The history is attached for the whole class and not per log, so it would otherwise still point
  // to this fixture's database after that is destroyed.
  VRQ::Data::P2PLog::attachHistory(nullptr);
  VRQ::Data::IMLog::setClock(nullptr);
}

// The order matters: the texts, the clock and the history are in place before a log exists, and
// the services and boxes are in the context before the controller is made from it. The 300 ms are
// for the sign-in, and if that fails no controller is made.
void IMTest::SetUp() {
  VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
      VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
  VRQ::Data::IMLog::setClock(&fixedClock);
  ASSERT_TRUE(database.open(folder.file("profile.db")));
  VRQ::Data::P2PLog::attachHistory(&database);
  client_.context.use(services);
  client_.context.use(boxes);
  s.net().setIMListeners(&routing);
  s.signIn(L"alice", L"secret");
  s.advance(300);
  ASSERT_TRUE(s.service().isRegistered());
  session.party = party(L"sip:ann@example.test", L"Ann");
  makeController(session.party);
}

void IMTest::makeController(const VRQ::Net::RemotePartyInfo& remote) {
  // The old controller is destroyed before the new one is built. A plain assignment would build
  // the new one first and have both alive at once.
  im.reset();
  im = std::make_unique<InstantMessageController>(VRQ::Controller::ClientContext::current(), nullptr, &session, remote);
  session.im = im.get();
  routing.im = im.get();
  im->setView(&view);
  im->newMessageHandlers_.add(&view);
  im->newUnmodifiedMessageHandlers_.add(&view);
  im->imEventHandlers_.add(&view);
  // Lets whatever the making of the controller set off arrive, and then discards it, so a test
  // sees just its own effects.
  s.advance(0);
  services.take();
  view.take();
  boxes.lines.clear();
}

void IMTest::type(const std::wstring& text) {
  // Adds the text without bold and sends it at once, as a user would. The tests on the limit
  // depend on no markup being added here.
  im->addTextToMessage(text, 0, 0, 0, 0, false);
  im->sendMessage();
}

}  // namespace VRQTest
