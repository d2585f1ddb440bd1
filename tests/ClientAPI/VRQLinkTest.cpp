// The automation object: its methods' results in every state, late binding
// through IDispatch, the ad-hoc presence event, the contact enumerator and
// its publication in the process's running-object table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "ApiFixture.h"
#include "ClientAPI/VRQLink.h"
#include "ClientAPI/VRQLinkTypeLib.h"
#include <afxdisp.h>
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/MainActionQueue.h"
#include "support/ClientState.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/IMListeners.h"
#include "vrqnetwork/NewCallParams.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using VRQ::VRQLink;
using VRQ::vrqLinkError;
using Contact = VRQ::Data::Directory::Contact;

const HRESULT kNotLogin = vrqLinkError(VRQ::VRQLinkNotLogin);
const HRESULT kInvalidUser = vrqLinkError(VRQ::VRQLinkInvalidUser);
const HRESULT kNoVideo = vrqLinkError(VRQ::VRQLinkVideoTransmissionNotSupported);
const HRESULT kInvalidFriend = vrqLinkError(VRQ::VRQLinkInvalidFriend);

// The calls placed, as the call placement hands them to the network.
class Calls : public VRQ::Controller::MakeSessionServices {
 public:
  explicit Calls(VRQ::Controller::SessionListenersManager& routing) : routing_(routing) {}
  void newCall(const VRQ::Net::NewCallParams& params) override { placed.push_back(params); }
  VRQ::Net::INetwork& network() override { return *net; }
  VRQ::Net::INetwork* net = nullptr;
  VRQ::Controller::SessionListenersManager& sessions() override { return routing_; }
  int telvoxMode() override { return 0; }
  bool canOpenMoreWindows(int) override { return true; }
  bool deskPhoneActive() override { return false; }
  std::vector<VRQ::Net::NewCallParams> placed;

 private:
  VRQ::Controller::SessionListenersManager& routing_;
};

// The messages the network was handed to send, as "address: text".
class SentMessages : public VRQ::Net::INewMessageListener {
 public:
  explicit SentMessages(VRQ::Net::INetwork& net) : net_(net) {}
  void onIM(VRQ::Net::InstantMessageHandler* handler, const IMDetails& details) override {
    if (details.type == IMDetails::Sent)
      lines.push_back(VRQ::toUtf8(details.remoteParty.getSipAddress()) + ": " + VRQ::toUtf8(details.message));
    net_.instantMessageHandler_Release(handler);
  }
  Lines lines;

 private:
  VRQ::Net::INetwork& net_;
};

struct LinkFixture {
  explicit LinkFixture(bool signedIn = true) {
    calls.net = a.f.net.get();
    client.context.use(calls);
    a.host.sessions = &routing;
    // The shell's main action queue, as the program sets it at start-up.
    VRQ::setMainActionQueue(&a.f.mainQueue);
    controller = signedIn ? &a.startSignedIn() : &a.startSignedOut();
    a.f.mainQueue.runAll();
    link = std::make_unique<VRQLink>();
  }
  ~LinkFixture() {
    link.reset();
    video().setVideoEnabled(videoWas.first);
    video().setReceiveOnly(videoWas.second);
  }
  // The preferences the call placement reads; put back after the test.
  VRQ::Data::VideoPrefs& video() { return VRQ::Data::PreferencesManager::instance().getVideoPrefs(); }
  // The directory's contacts, in its order.
  std::vector<Contact> contacts() const {
    const auto all = VRQ::Data::Directory::instance().getContacts();
    return {all.begin(), all.end()};
  }
  const Contact* first(bool buddy) const {
    static Contact found;
    for (const Contact& c : contacts())
      if (c.buddy == buddy && !c.primaryContact.empty()) {
        found = c;
        return &found;
      }
    return nullptr;
  }

  ApiFixture a;
  MainWindowController* controller = nullptr;
  std::pair<bool, bool> videoWas{video().isVideoEnabled(), video().getReceiveOnly()};
  VRQ::Controller::SessionListenersManager routing;
  Calls calls{routing};
  ClientState client;
  std::unique_ptr<VRQLink> link;
};

struct Bstr {
  BSTR value = nullptr;
  ~Bstr() { SysFreeString(value); }
  std::wstring text() const { return value != nullptr ? std::wstring(value) : std::wstring(); }
};

TEST(VRQLink, SignedOutEveryMethodThatNeedsTheConnectionSaysNotSignedIn) {
  LinkFixture s(false);
  LONG state = 0;
  Bstr note;
  VRQ::STRUCT_VRQLinkContact contact{};
  struct Case {
    const char* name;
    std::function<HRESULT(VRQLink&)> call;
  } cases[] = {
      {"Logout", [](VRQLink& l) { return l.Logout(); }},
      {"SendIM", [](VRQLink& l) { return l.SendIM(L"sip:ann@demo.quenby.test", L"hi"); }},
      {"SendIM2", [](VRQLink& l) { return l.SendIM2(L"sip:ann@demo.quenby.test"); }},
      {"MakeCall", [](VRQLink& l) { return l.MakeCall(L"sip:ann@demo.quenby.test", L"", false); }},
      {"GetSelfPresence", [&](VRQLink& l) { return l.GetSelfPresence(&state, &note.value); }},
      {"GetFriendPresence", [&](VRQLink& l) { return l.GetFriendPresence(L"ann", &state, &note.value); }},
      {"SendFile", [](VRQLink& l) { return l.SendFile(L"sip:ann@demo.quenby.test"); }},
      {"SendWebPage", [](VRQLink& l) { return l.SendWebPage(L"sip:ann@demo.quenby.test"); }},
      {"SendClipboard", [](VRQLink& l) { return l.SendClipboard(L"sip:ann@demo.quenby.test"); }},
      {"ShareWB", [](VRQLink& l) { return l.ShareWB(L"sip:ann@demo.quenby.test"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kNotLogin, c.call(*s.link));
  }
  EXPECT_TRUE(s.calls.placed.empty());
  EXPECT_EQ(nullptr, note.value);
  // These do not ask for the connection (the directory holds no contact).
  EXPECT_EQ(S_OK, s.link->ResetContactsEnumerator());
  EXPECT_EQ(S_FALSE, s.link->GetNextContact(&contact));
  EXPECT_EQ(HRESULT{50}, s.link->RequestAdHocPresence(L"sip:ann@demo.quenby.test"));
}

TEST(VRQLink, LoginQueuesTheSignInWhileSignedOutAndRefusesWithoutAController) {
  LinkFixture s(false);
  EXPECT_EQ(S_OK, s.link->Login());
  // Nothing started yet: the sign-in runs from the queue.
  EXPECT_FALSE(s.a.signedIn());
  EXPECT_EQ(1u, s.a.f.mainQueue.runAll());
  s.a.advance(2000);
  EXPECT_TRUE(s.a.signedIn());
  EXPECT_EQ(S_FALSE, s.link->Login());
  EXPECT_EQ(0u, s.a.f.mainQueue.runAll());

  LinkFixture none(false);
  none.a.host.mainWindowController = nullptr;
  EXPECT_EQ(E_UNEXPECTED, none.link->Login());
  EXPECT_EQ(0u, none.a.f.mainQueue.runAll());
}

TEST(VRQLink, LogoutSignsOutWithItsOwnSuccessValueAndNeedsAController) {
  LinkFixture s;
  s.a.host.mainWindowController = nullptr;
  EXPECT_EQ(E_UNEXPECTED, s.link->Logout());
  EXPECT_TRUE(s.a.signedIn());
  s.a.host.mainWindowController = s.controller;
  EXPECT_EQ(HRESULT{2}, s.link->Logout());
  s.a.advance(2000);
  EXPECT_FALSE(s.a.signedIn());
  EXPECT_EQ(kNotLogin, s.link->Logout());
}

TEST(VRQLink, SendIMHandsUserAndMessageUnchangedToTheNetwork) {
  LinkFixture s;
  SentMessages sent(*s.a.f.net);
  s.a.f.net->setIMListeners(&sent);
  EXPECT_EQ(S_OK, s.link->SendIM(L"sip:ana.ribeiro@demo.quenby.test", L"  Hello, <b>Ana</b>  "));
  s.a.advance(100);
  EXPECT_EQ(Lines{"sip:ana.ribeiro@demo.quenby.test:   Hello, <b>Ana</b>  "}, sent.lines);
  s.a.f.net->setIMListeners(nullptr);
}

TEST(VRQLink, MakeCallOffersVideoOnlyWhenThePreferencesAllowIt) {
  struct Case {
    bool enabled, receiveOnly, video;
    HRESULT result;
    bool placedVideo;
  } cases[] = {
      {true, false, true, S_OK, true},       {false, false, true, kNoVideo, false},
      {true, true, true, kNoVideo, false},   {false, false, false, S_OK, false},
      {true, true, false, S_OK, false},      {true, false, false, S_OK, false},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(std::to_string(c.enabled) + std::to_string(c.receiveOnly) + std::to_string(c.video));
    LinkFixture s;
    s.video().setVideoEnabled(c.enabled);
    s.video().setReceiveOnly(c.receiveOnly);
    EXPECT_EQ(c.result, s.link->MakeCall(L"sip:ana.ribeiro@demo.quenby.test", L"Budget", c.video));
    s.a.f.mainQueue.runAll();
    if (c.result != S_OK) {
      EXPECT_TRUE(s.calls.placed.empty());
      continue;
    }
    ASSERT_EQ(1u, s.calls.placed.size());
    EXPECT_EQ(c.placedVideo, s.calls.placed[0].video);
    EXPECT_EQ(L"Budget", s.calls.placed[0].subject);
  }
}

TEST(VRQLink, PresenceMethodsGiveStateAndNoteAndRefuseNullPointersAndStrangers) {
  LinkFixture s;
  VRQ::Data::UserStatusManager::instance().setSelfPresence(VRQ::Net::PresenceStatusInfo(3, L"In the lab"));
  LONG state = -1;
  Bstr note;
  EXPECT_EQ(E_POINTER, s.link->GetSelfPresence(nullptr, &note.value));
  EXPECT_EQ(E_POINTER, s.link->GetSelfPresence(&state, nullptr));
  const VRQ::Net::PresenceStatusInfo mine = VRQ::Data::UserStatusManager::instance().getMyStatus();
  EXPECT_EQ(S_OK, s.link->GetSelfPresence(&state, &note.value));
  EXPECT_EQ(mine.getPresenceState(), state);
  EXPECT_EQ(mine.getNote(), note.text());

  const Contact* buddy = s.first(true);
  ASSERT_NE(nullptr, buddy);
  Bstr friendNote;
  EXPECT_EQ(E_POINTER, s.link->GetFriendPresence(buddy->primaryContact, nullptr, &friendNote.value));
  EXPECT_EQ(S_OK, s.link->GetFriendPresence(buddy->primaryContact, &state, &friendNote.value));
  EXPECT_EQ(buddy->getSummaryPresState(), state);
  EXPECT_EQ(buddy->getSummaryPresNote(), friendNote.text());
  EXPECT_EQ(kInvalidFriend, s.link->GetFriendPresence(L"sip:nobody@nowhere.test", &state, &note.value));
  if (const Contact* other = s.first(false)) {
    EXPECT_EQ(kInvalidFriend, s.link->GetFriendPresence(other->primaryContact, &state, &note.value));
  }
}

TEST(VRQLink, StartsOfSessionsSayWhetherTheyWereQueued) {
  struct Case {
    const char* name;
    std::function<HRESULT(VRQLink&, const std::wstring&)> call;
  } cases[] = {
      {"SendIM2", [](VRQLink& l, const std::wstring& u) { return l.SendIM2(u); }},
      {"SendFile", [](VRQLink& l, const std::wstring& u) { return l.SendFile(u); }},
      {"SendWebPage", [](VRQLink& l, const std::wstring& u) { return l.SendWebPage(u); }},
      {"SendClipboard", [](VRQLink& l, const std::wstring& u) { return l.SendClipboard(u); }},
      {"ShareWB", [](VRQLink& l, const std::wstring& u) { return l.ShareWB(u); }},
  };
  LinkFixture s;
  VRQ::Data::IMPluginManager::instance().registerIMPlugin(L"xmpp", L"Jabber");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(S_OK, c.call(*s.link, L"sip:ana.ribeiro@demo.quenby.test"));
    EXPECT_EQ(1u, s.a.f.mainQueue.runAll());
    EXPECT_EQ(kInvalidUser, c.call(*s.link, L""));
    // A plug-in's contact: the collaborations are not started.
    if (std::string(c.name) != "SendIM2") {
      EXPECT_EQ(E_FAIL, c.call(*s.link, L"xmpp:ann@jabber.example"));
    }
    EXPECT_EQ(0u, s.a.f.mainQueue.runAll());
  }
  VRQ::Data::IMPluginManager::instance().unregisterIMPlugin(L"xmpp");
}

TEST(VRQLink, RequestAdHocPresenceNeedsTheSwitchAndAnAddress) {
  LinkFixture s;
  EXPECT_EQ(HRESULT{50}, s.link->RequestAdHocPresence(L"sip:zed@demo.quenby.test"));
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::Idle, s.link->getState());
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nOnDemandPresenceRequest=true\n");
  EXPECT_EQ(S_OK, s.link->RequestAdHocPresence(L""));
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::Idle, s.link->getState());
  EXPECT_EQ(S_OK, s.link->RequestAdHocPresence(L"sip:zed@demo.quenby.test"));
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::Subscribed, s.link->getState());
  EXPECT_EQ(L"sip:zed@demo.quenby.test", s.link->getAddress());
}

// ---- Late binding

HRESULT invoke(IDispatch* d, DISPID id, std::vector<VARIANT> args, UINT* argErr = nullptr) {
  // DISPPARAMS holds the arguments last first.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, argErr);
  VariantClear(&result);
  return hr;
}

VARIANT str(BSTR value) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = value;
  return v;
}

TEST(VRQLink, NamesHaveTheirDispatchIdsAndUnknownNamesNone) {
  LinkFixture s;
  IDispatch* d = nullptr;
  ASSERT_EQ(S_OK, s.link->ExternalQueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d)));
  const std::pair<const wchar_t*, DISPID> names[] = {
      {L"Login", 1},        {L"Logout", 2},          {L"SendIM", 3},
      {L"MakeCall", 4},     {L"GetSelfPresence", 5}, {L"GetFriendPresence", 6},
      {L"SendFile", 7},     {L"SendWebPage", 8},     {L"SendClipboard", 9},
      {L"ShareWB", 10},     {L"ResetContactsEnumerator", 11}, {L"GetNextContact", 12},
      {L"SendIM2", 13},     {L"RequestAdHocPresence", 19},    {L"makecall", 4},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(VRQ::toUtf8(n.first));
    LPOLESTR name = const_cast<LPOLESTR>(n.first);
    DISPID id = 0;
    EXPECT_EQ(S_OK, d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
    EXPECT_EQ(n.second, id);
  }
  LPOLESTR unknown = const_cast<LPOLESTR>(L"Dial");
  DISPID id = 0;
  EXPECT_EQ(DISP_E_UNKNOWNNAME, d->GetIDsOfNames(IID_NULL, &unknown, 1, LOCALE_USER_DEFAULT, &id));
  EXPECT_EQ(-1, id);
  UINT count = 7;
  EXPECT_EQ(S_OK, d->GetTypeInfoCount(&count));
  EXPECT_EQ(0u, count);
  d->Release();
}

TEST(VRQLink, QueryInterfaceAnswersItsFiveInterfacesOnly) {
  LinkFixture s;
  const std::pair<const IID*, bool> ids[] = {
      {&IID_IUnknown, true},       {&IID_IDispatch, true},         {&VRQ::IID_IVRQLink, true},
      {&VRQ::IID_IVRQLink2, true}, {&IID_IConnectionPointContainer, true}, {&VRQ::IID_IDispVRQLink, false},
      {&IID_IConnectionPoint, false}, {&VRQ::CLSID_VRQLink, false},
  };
  for (const auto& i : ids) {
    void* p = reinterpret_cast<void*>(1);
    const HRESULT hr = s.link->ExternalQueryInterface(*i.first, &p);
    EXPECT_EQ(i.second ? S_OK : E_NOINTERFACE, hr);
    if (i.second) {
      ASSERT_NE(nullptr, p);
      static_cast<IUnknown*>(p)->Release();
    } else {
      EXPECT_EQ(nullptr, p);
    }
  }
}

TEST(VRQLink, InvokeTakesArgumentsInOrderAndReturnsOutValuesByReference) {
  LinkFixture s;
  VRQ::IVRQLink2* dual = nullptr;
  ASSERT_EQ(S_OK, s.link->ExternalQueryInterface(VRQ::IID_IVRQLink2, reinterpret_cast<void**>(&dual)));
  BSTR user = SysAllocString(L"sip:ana.ribeiro@demo.quenby.test");
  BSTR subject = SysAllocString(L"Budget");
  VARIANT video;
  video.vt = VT_BOOL;
  video.boolVal = VARIANT_FALSE;
  EXPECT_EQ(S_OK, invoke(dual, VRQ::DISPID_MakeCall, {str(user), str(subject), video}));
  s.a.f.mainQueue.runAll();
  ASSERT_EQ(1u, s.calls.placed.size());
  EXPECT_EQ(L"Budget", s.calls.placed[0].subject);

  UINT argErr = 99;
  EXPECT_EQ(DISP_E_BADPARAMCOUNT, invoke(dual, VRQ::DISPID_MakeCall, {str(user), str(subject)}));
  EXPECT_EQ(DISP_E_TYPEMISMATCH, invoke(dual, VRQ::DISPID_MakeCall, {str(user), video, video}, &argErr));
  EXPECT_EQ(1u, argErr);  // the subject, counted in DISPPARAMS' order

  VRQ::Data::UserStatusManager::instance().setSelfPresence(VRQ::Net::PresenceStatusInfo(2, L"Around"));
  const VRQ::Net::PresenceStatusInfo mine = VRQ::Data::UserStatusManager::instance().getMyStatus();
  LONG state = -1;
  Bstr note;
  VARIANT byState, byNote;
  byState.vt = VT_I4 | VT_BYREF;
  byState.plVal = &state;
  byNote.vt = VT_BSTR | VT_BYREF;
  byNote.pbstrVal = &note.value;
  EXPECT_EQ(S_OK, invoke(dual, VRQ::DISPID_GetSelfPresence, {byState, byNote}));
  EXPECT_EQ(mine.getPresenceState(), state);
  EXPECT_EQ(mine.getNote(), note.text());
  EXPECT_EQ(DISP_E_TYPEMISMATCH, invoke(dual, VRQ::DISPID_GetSelfPresence, {byNote, byState}));

  // A record cannot come through here.
  VRQ::STRUCT_VRQLinkContact record{};
  EXPECT_EQ(S_OK, dual->ResetContactsEnumerator());
  VARIANT byRecord;
  byRecord.vt = VT_I4 | VT_BYREF;
  byRecord.plVal = reinterpret_cast<LONG*>(&record);
  EXPECT_EQ(DISP_E_TYPEMISMATCH, invoke(dual, VRQ::DISPID_GetNextContact, {byRecord}));
  EXPECT_EQ(nullptr, record.nickname);
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, invoke(dual, 42, {}));
  SysFreeString(user);
  SysFreeString(subject);
  dual->Release();
}

// ---- The event

// A sink of _IAdHocPresenceEvents that writes down what it was called with.
class RecordingSink : public ComObject<IDispatch> {
 public:
  RecordingSink(Lines& lines, std::string name) : lines_(lines), name_(std::move(name)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_IDispatch); }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    std::string line = name_ + " " + std::to_string(id) + " " + std::to_string(lcid) + " " + std::to_string(flags);
    if (p->cArgs == 1 && p->rgvarg[0].vt == VT_BSTR) line += " " + VRQ::toUtf8(p->rgvarg[0].bstrVal);
    if (result == nullptr || result->vt != VT_EMPTY) line += " (result not cleared)";
    lines_.push_back(line);
    return S_OK;
  }

 private:
  Lines& lines_;
  std::string name_;
};

struct EventFixture : LinkFixture {
  EventFixture() {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nOnDemandPresenceRequest=true\n");
    IConnectionPointContainer* container = nullptr;
    EXPECT_EQ(S_OK, link->ExternalQueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)));
    EXPECT_EQ(S_OK, container->FindConnectionPoint(VRQ::DIID__IAdHocPresenceEvents, &point));
    container->Release();
    EXPECT_EQ(S_OK, link->RequestAdHocPresence(kZed));
  }
  ~EventFixture() { point->Release(); }
  DWORD advise(const std::string& name) {
    auto* sink = new RecordingSink(lines, name);
    DWORD cookie = 0;
    EXPECT_EQ(S_OK, point->Advise(sink, &cookie));
    sink->Release();
    EXPECT_NE(0u, cookie);
    return cookie;
  }
  void change(std::map<int, VRQ::Net::PresenceStatusInfo> devices) { link->onPresenceChange({kZed, devices}); }
  static constexpr const wchar_t* kZed = L"sip:zed@demo.quenby.test";
  IConnectionPoint* point = nullptr;
  Lines lines;
};

TEST(VRQLink, APresenceChangeFiresTheEventWithTheFirstRecordsStateAndNote) {
  EventFixture s;
  s.advise("a");
  struct Case {
    int state;
    const wchar_t* note;
    const char* text;
  } cases[] = {
      {2, L"At my desk", "Connected:At my desk"}, {7, L"", "CantDetermine:"}, {0, L"x", "Unknown:x"},
      {1, L"", "Unavailable:"},  {6, L"", "Pending:"}, {9, L"", "Unknown:"},
  };
  for (const Case& c : cases) {
    s.change({{3, VRQ::Net::PresenceStatusInfo(c.state, c.note)}, {5, VRQ::Net::PresenceStatusInfo(1, L"later")}});
    EXPECT_EQ(Lines{std::string("a 1 1024 1 ") + c.text}, s.lines);
    s.lines.clear();
  }
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::PresenceReceived, s.link->getState());
  s.change({});
  EXPECT_TRUE(s.lines.empty());
}

TEST(VRQLink, EverySinkHearsTheEventInAdviseOrderUntilUnadvised) {
  EventFixture s;
  s.advise("a");
  const DWORD b = s.advise("b");
  s.advise("c");
  s.change({{0, VRQ::Net::PresenceStatusInfo(3, L"")}});
  EXPECT_EQ((Lines{"a 1 1024 1 Active:", "b 1 1024 1 Active:", "c 1 1024 1 Active:"}), s.lines);
  s.lines.clear();
  EXPECT_EQ(S_OK, s.point->Unadvise(b));
  EXPECT_EQ(CONNECT_E_NOCONNECTION, s.point->Unadvise(b));
  s.change({{0, VRQ::Net::PresenceStatusInfo(4, L"")}});
  EXPECT_EQ((Lines{"a 1 1024 1 CannotFindUser:", "c 1 1024 1 CannotFindUser:"}), s.lines);
}

TEST(VRQLink, LossAndErrorsFireNothingAndATerminalNoticeEndsTheQuery) {
  EventFixture s;
  s.advise("a");
  s.link->onPresenceInfoLoss(EventFixture::kZed);
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::PresenceLost, s.link->getState());
  s.link->onSubscribeError({1, EventFixture::kZed}, 403);
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::SubscriptionFailed, s.link->getState());
  EXPECT_TRUE(s.lines.empty());
  EXPECT_EQ(S_OK, s.link->RequestAdHocPresence(EventFixture::kZed));
  EXPECT_TRUE(s.link->isActive());
  s.link->onTerminalNotifyReceived(EventFixture::kZed);
  // Unsubscribed: the query's own loss of presence follows.
  EXPECT_FALSE(s.link->isActive());
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::PresenceLost, s.link->getState());
  EXPECT_TRUE(s.lines.empty());
}

// ---- The enumerator

std::vector<std::wstring> fieldsOf(VRQ::STRUCT_VRQLinkContact& r) {
  BSTR* all[] = {&r.nickname, &r.primaryContact,  &r.firstName, &r.lastName, &r.emailAddress, &r.businessPhoneNumber,
                 &r.homePhoneNumber, &r.mobile, &r.pager, &r.fax, &r.homeAddress};
  std::vector<std::wstring> out;
  for (BSTR* b : all) {
    out.push_back(*b != nullptr ? std::wstring(*b) : std::wstring(L"<null>"));
    SysFreeString(*b);
    *b = nullptr;
  }
  return out;
}

TEST(VRQLink, TheEnumeratorWalksASnapshotOfTheDirectory) {
  LinkFixture s;
  VRQ::STRUCT_VRQLinkContact record{};
  EXPECT_EQ(S_FALSE, s.link->GetNextContact(&record));
  EXPECT_EQ(nullptr, record.nickname);
  const std::vector<Contact> all = s.contacts();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(S_OK, s.link->ResetContactsEnumerator());
  // A contact added later is not in the walk.
  Contact added;
  added.nickname = L"zz-late";
  added.primaryContact = L"sip:late@demo.quenby.test";
  VRQ::Data::Directory::instance().addContact(added);
  EXPECT_EQ(S_FALSE, s.link->GetNextContact(nullptr));
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(S_OK, s.link->GetNextContact(&record));
    const Contact& c = all[i];
    EXPECT_EQ((std::vector<std::wstring>{c.nickname, c.primaryContact, c.firstName, c.lastName, c.emailAddress,
                                         c.businessPhoneNumber, c.homePhoneNumber, c.mobile, c.pager, c.fax,
                                         c.homeAddress}),
              fieldsOf(record));
  }
  EXPECT_EQ(S_FALSE, s.link->GetNextContact(&record));
  EXPECT_EQ(nullptr, record.nickname);
  EXPECT_EQ(S_OK, s.link->ResetContactsEnumerator());
  EXPECT_EQ(S_OK, s.link->GetNextContact(&record));
  fieldsOf(record);
}

// ---- Publication and threads

TEST(VRQLink, TheRunningObjectIsPublishedUntilTheObjectIsDeleted) {
  LinkFixture s;
  IUnknown* found = nullptr;
  EXPECT_EQ(MK_E_UNAVAILABLE, GetActiveObject(VRQ::CLSID_VRQLink, nullptr, &found));
  s.link->registerActive();
  EXPECT_NE(0u, s.link->activeCookie());
  ASSERT_EQ(S_OK, GetActiveObject(VRQ::CLSID_VRQLink, nullptr, &found));
  EXPECT_EQ(s.link->unknown(), found);
  found->Release();
  s.link.reset();
  EXPECT_EQ(MK_E_UNAVAILABLE, GetActiveObject(VRQ::CLSID_VRQLink, nullptr, &found));
  EXPECT_EQ(nullptr, found);
}

TEST(VRQLink, ACallFromAnotherThreadIsRefused) {
  LinkFixture s;
  IDispatch* d = nullptr;
  ASSERT_EQ(S_OK, s.link->ExternalQueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d)));
  std::vector<HRESULT> results;
  std::thread other([&] {
    VRQ::STRUCT_VRQLinkContact record{};
    results = {s.link->Login(), s.link->Logout(), s.link->ResetContactsEnumerator(), s.link->GetNextContact(&record),
               s.link->RequestAdHocPresence(L"x"), invoke(d, VRQ::DISPID_Login, {})};
  });
  other.join();
  EXPECT_EQ(std::vector<HRESULT>(6, RPC_E_WRONG_THREAD), results);
  EXPECT_EQ(0u, s.a.f.mainQueue.runAll());
  d->Release();
}

// ---- The type library

std::wstring take(BSTR& b) {
  std::wstring out = b != nullptr ? std::wstring(b) : std::wstring();
  SysFreeString(b);
  b = nullptr;
  return out;
}

TEST(VRQLink, TheRegisteredTypeLibraryDescribesTheTenTypesInOrder) {
  ASSERT_TRUE(AfxOleRegisterTypeLib(nullptr, VRQ::LIBID_VRQ));
  ITypeLib* lib = nullptr;
  ASSERT_EQ(S_OK, LoadRegTypeLib(VRQ::LIBID_VRQ, 1, 0, 0x0409, &lib));
  ITypeLib* later = nullptr;
  EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, LoadRegTypeLib(VRQ::LIBID_VRQ, 2, 0, 0x0409, &later));
  EXPECT_EQ(nullptr, later);
  TLIBATTR* libAttr = nullptr;
  ASSERT_EQ(S_OK, lib->GetLibAttr(&libAttr));
  EXPECT_EQ(0x0409u, libAttr->lcid);
  EXPECT_EQ(1, libAttr->wMajorVerNum);
  EXPECT_EQ(0, libAttr->wMinorVerNum);
  lib->ReleaseTLibAttr(libAttr);
  BSTR name = nullptr, help = nullptr;
  ASSERT_EQ(S_OK, lib->GetDocumentation(-1, &name, &help, nullptr, nullptr));
  EXPECT_EQ(L"VRQ", take(name));
  take(help);

  const WORD dual = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
  struct Type {
    TYPEKIND kind;
    const wchar_t* name;
    const wchar_t* help;
    const GUID* guid;
    WORD flags;
    WORD functions, variables, implemented;
  } types[] = {
      {TKIND_DISPATCH, L"_IAdHocPresenceEvents", L"_IAdHocPresenceEvents Interface", &VRQ::DIID__IAdHocPresenceEvents,
       TYPEFLAG_FDISPATCHABLE, 1, 0, 0},
      {TKIND_ALIAS, L"VRQLinkErrorCode", L"Possible values for error code", &VRQ::GUID_VRQLinkErrorCode, 0, 0, 0, 0},
      {TKIND_ENUM, L"ENUM_VRQLinkErrorCode", L"Possible values for error code", nullptr, 0, 0, 5, 0},
      {TKIND_INTERFACE, L"IVRQLink", L"Interface to control Corvane Orvelle", &VRQ::IID_IVRQLink, dual, 8, 0, 0},
      {TKIND_DISPATCH, L"IDispVRQLink", L"", &VRQ::IID_IDispVRQLink, TYPEFLAG_FDISPATCHABLE, 8, 0, 0},
      {TKIND_ALIAS, L"VRQLinkPresenceState", L"Possible values for presence state", &VRQ::GUID_VRQLinkPresenceState, 0,
       0, 0, 0},
      {TKIND_ENUM, L"ENUM_VRQLinkPresenceState", L"Possible values for presence state", nullptr, 0, 0, 6, 0},
      {TKIND_RECORD, L"STRUCT_VRQLinkContact", L"", nullptr, 0, 0, 11, 0},
      {TKIND_INTERFACE, L"IVRQLink2", L"IVRQLink2, Interface to access Corvane Orvelle", &VRQ::IID_IVRQLink2, dual, 6,
       0, 0},
      {TKIND_COCLASS, L"VRQLink", L"", &VRQ::CLSID_VRQLink, TYPEFLAG_FCANCREATE, 0, 0, 4},
  };
  ASSERT_EQ(10u, lib->GetTypeInfoCount());
  for (UINT i = 0; i < 10; ++i) {
    const Type& t = types[i];
    SCOPED_TRACE(VRQ::toUtf8(t.name));
    ITypeInfo* info = nullptr;
    ASSERT_EQ(S_OK, lib->GetTypeInfo(i, &info));
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(S_OK, info->GetTypeAttr(&attr));
    EXPECT_EQ(t.kind, attr->typekind);
    if (t.guid != nullptr) {
      EXPECT_EQ(*t.guid, attr->guid);
    }
    EXPECT_EQ(t.flags, attr->wTypeFlags);
    EXPECT_EQ(t.functions, attr->cFuncs);
    EXPECT_EQ(t.variables, attr->cVars);
    EXPECT_EQ(t.implemented, attr->cImplTypes);
    EXPECT_EQ(4, attr->cbAlignment);
    info->ReleaseTypeAttr(attr);
    ASSERT_EQ(S_OK, info->GetDocumentation(MEMBERID_NIL, &name, &help, nullptr, nullptr));
    EXPECT_EQ(t.name, take(name));
    EXPECT_EQ(t.help, take(help));
    info->Release();
  }
  ITypeInfo* coclass = nullptr;
  ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(VRQ::CLSID_VRQLink, &coclass));
  const win::TypeDescription* c = win::typeDescriptionOf(coclass);
  ASSERT_NE(nullptr, c);
  ASSERT_EQ(4u, c->implemented.size());
  EXPECT_EQ(L"IVRQLink", c->implemented[1].name);
  EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT, c->implemented[1].flags);
  EXPECT_EQ(L"_IAdHocPresenceEvents", c->implemented[3].name);
  EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, c->implemented[3].flags);
  coclass->Release();
  lib->Release();
}

TEST(VRQLink, TheTypeLibrarysMethodsHaveTheirIdsParametersAndDirections) {
  ITypeLib* lib = win::createTypeLib(VRQ::vrqTypeLibDescription());
  ITypeInfo* link = nullptr;
  ITypeInfo* link2 = nullptr;
  ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(VRQ::IID_IVRQLink, &link));
  ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(VRQ::IID_IVRQLink2, &link2));
  // Each method's line: id, name, then each parameter as direction, type, name.
  auto lines = [](ITypeInfo* info) {
    Lines out;
    for (const win::TypeFunction& f : win::typeDescriptionOf(info)->functions) {
      std::string line = std::to_string(f.id) + " " + VRQ::toUtf8(f.name);
      for (const win::TypeParam& p : f.params)
        line += std::string(p.flags == PARAMFLAG_FIN ? " [in] " : " [out] ") + VRQ::toUtf8(p.type) + " " +
                VRQ::toUtf8(p.name);
      out.push_back(line);
    }
    return out;
  };
  EXPECT_EQ((Lines{"1 Login", "2 Logout", "3 SendIM [in] BSTR user [in] BSTR message", "13 SendIM2 [in] BSTR user",
                   "4 MakeCall [in] BSTR user [in] BSTR subject [in] VARIANT_BOOL video",
                   "5 GetSelfPresence [out] long* state [out] BSTR* note",
                   "6 GetFriendPresence [in] BSTR user [out] long* state [out] BSTR* note",
                   "19 RequestAdHocPresence [in] BSTR user"}),
            lines(link));
  EXPECT_EQ((Lines{"7 SendFile [in] BSTR user", "8 SendWebPage [in] BSTR user", "9 SendClipboard [in] BSTR user",
                   "10 ShareWB [in] BSTR user", "11 ResetContactsEnumerator",
                   "12 GetNextContact [out] STRUCT_VRQLinkContact* contact"}),
            lines(link2));
  BSTR names[4] = {};
  UINT count = 0;
  ASSERT_EQ(S_OK, link->GetNames(4, names, 4, &count));
  ASSERT_EQ(4u, count);
  EXPECT_EQ(L"MakeCall", take(names[0]));
  EXPECT_EQ(L"video", take(names[3]));
  take(names[1]);
  take(names[2]);
  BSTR name = nullptr, help = nullptr;
  ASSERT_EQ(S_OK, link->GetDocumentation(19, &name, &help, nullptr, nullptr));
  EXPECT_EQ(L"RequestAdHocPresence", take(name));
  EXPECT_EQ(L"method Request for Ad Hoc Presence", take(help));
  link->Release();
  link2->Release();

  // The enumerations' values and the record's fields, in order.
  auto variables = [lib](UINT index) {
    ITypeInfo* info = nullptr;
    EXPECT_EQ(S_OK, lib->GetTypeInfo(index, &info));
    Lines out;
    for (const win::TypeVariable& v : win::typeDescriptionOf(info)->variables)
      out.push_back(VRQ::toUtf8(v.name) + (v.type.empty() ? " " + std::to_string(v.value) : " " + VRQ::toUtf8(v.type)));
    info->Release();
    return out;
  };
  EXPECT_EQ((Lines{"VRQLinkNotLogin 1", "VRQLinkInvalidUser 2", "VRQLinkMessageTooLong 3",
                   "VRQLinkVideoTransmissionNotSupported 4", "VRQLinkInvalidFriend 5"}),
            variables(2));
  EXPECT_EQ((Lines{"VRQLinkPresUnknown 0", "VRQLinkPresUnavailable 1", "VRQLinkPresConnected 2", "VRQLinkPresActive 3",
                   "VRQLinkPresCannotFindUser 4", "VRQLinkPresForbidden 5"}),
            variables(6));
  EXPECT_EQ((Lines{"nickname BSTR", "primaryContact BSTR", "firstName BSTR", "lastName BSTR", "emailAddress BSTR",
                   "businessPhoneNumber BSTR", "homePhoneNumber BSTR", "mobile BSTR", "pager BSTR", "fax BSTR",
                   "homeAddress BSTR"}),
            variables(7));
  lib->Release();
}

}  // namespace
}  // namespace VRQTest
