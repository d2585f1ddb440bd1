#include "ClientAPI/VRQLink.h"

#include <cstddef>
#include <cwctype>
#include <utility>

#include "ClientAPI/AppCallerHost.h"
#include "ClientAPI/VRQLinkTypeLib.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {

IMPLEMENT_DYNCREATE(VRQLink, CCmdTarget)

namespace {
COleObjectFactory theFactory(CLSID_VRQLink, RUNTIME_CLASS(VRQLink), TRUE, kVRQLinkProgId);

ITypeLib* makeTypeLib() { return win::createTypeLib(vrqTypeLibDescription()); }
// The executable's TYPELIB resource.
const bool kTypeLibResource = (AfxAddTypeLibResource(LIBID_VRQ, &makeTypeLib), true);
}  // namespace

COleObjectFactory& VRQLink::factory() {
  (void)kTypeLibResource;
  return theFactory;
}

namespace {

constexpr int kLoginPriority = 5;
// RequestAdHocPresence with the on-request switch off: done nothing.
constexpr HRESULT kAdHocPresenceDisabled = 50;
// Logout that signed the user out (S_OK: there was nothing to do).
constexpr HRESULT kLoggedOut = 2;

bool connected() { return Data::ConnectionManager::instance().getConnectionStatus(); }

std::wstring text(BSTR value) { return value != nullptr ? std::wstring(value, SysStringLen(value)) : std::wstring(); }

BSTR copy(const std::wstring& value) { return SysAllocStringLen(value.c_str(), static_cast<UINT>(value.size())); }

// The starts of the host's session services.
Controller::MakeSessionUtils sessionStarts() { return Controller::MakeSessionUtils(ClientAPI::makeSessionServices()); }

// A collaboration or instant-message start's result as the caller's
// result: the start refused says so.
HRESULT sessionResult(int started) {
  switch (started) {
    case Controller::MakeSessionUtils::CallPlaced: return S_OK;
    case Controller::MakeSessionUtils::NotConnected: return vrqLinkError(VRQLinkNotLogin);
    case Controller::MakeSessionUtils::InvalidAddress: return vrqLinkError(VRQLinkInvalidUser);
    default: return E_FAIL;
  }
}

// A collaboration start, asked on the owner's thread of a signed-in user.
using CollaborationStart = int (Controller::MakeSessionUtils::*)(const std::wstring&) const;
HRESULT startCollaboration(bool onOwnerThread, CollaborationStart start, const std::wstring& user) {
  if (!onOwnerThread) return RPC_E_WRONG_THREAD;
  if (!connected()) return vrqLinkError(VRQLinkNotLogin);
  return sessionResult((sessionStarts().*start)(user));
}

struct Method {
  const wchar_t* name;
  DISPID id;
  UINT arguments;
};

const Method kMethods[] = {
    {L"Login", DISPID_Login, 0},
    {L"Logout", DISPID_Logout, 0},
    {L"SendIM", DISPID_SendIM, 2},
    {L"SendIM2", DISPID_SendIM2, 1},
    {L"MakeCall", DISPID_MakeCall, 3},
    {L"GetSelfPresence", DISPID_GetSelfPresence, 2},
    {L"GetFriendPresence", DISPID_GetFriendPresence, 3},
    {L"RequestAdHocPresence", DISPID_RequestAdHocPresence, 1},
    {L"SendFile", DISPID_SendFile, 1},
    {L"SendWebPage", DISPID_SendWebPage, 1},
    {L"SendClipboard", DISPID_SendClipboard, 1},
    {L"ShareWB", DISPID_ShareWB, 1},
    {L"ResetContactsEnumerator", DISPID_ResetContactsEnumerator, 0},
    {L"GetNextContact", DISPID_GetNextContact, 1},
};

bool sameName(const wchar_t* a, const wchar_t* b) {
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (std::towlower(static_cast<std::wint_t>(*a)) != std::towlower(static_cast<std::wint_t>(*b))) return false;
  return *a == *b;
}

// The arguments of one Invoke, first argument first (DISPPARAMS holds them
// last first).
class Arguments {
 public:
  Arguments(DISPPARAMS* params, UINT* argErr) : params_(params), argErr_(argErr) {}
  VARIANT& at(UINT index) { return params_->rgvarg[params_->cArgs - 1 - index]; }
  // A string in: a BSTR, or nothing for an empty one.
  bool string(UINT index, std::wstring& out) {
    VARIANT& v = at(index);
    if (v.vt == VT_BSTR) {
      out = text(v.bstrVal);
      return true;
    }
    if (v.vt == (VT_BSTR | VT_BYREF) && v.pbstrVal != nullptr) {
      out = text(*v.pbstrVal);
      return true;
    }
    if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
      out.clear();
      return true;
    }
    return refuse(index);
  }
  bool flag(UINT index, bool& out) {
    VARIANT& v = at(index);
    switch (v.vt) {
      case VT_BOOL: out = v.boolVal != VARIANT_FALSE; return true;
      case VT_I2: out = v.iVal != 0; return true;
      case VT_I4: out = v.lVal != 0; return true;
      default: return refuse(index);
    }
  }
  // An [out] parameter: a reference to a value of that type.
  template <class T>
  bool reference(UINT index, VARTYPE type, T*& out) {
    VARIANT& v = at(index);
    if (v.vt != (type | VT_BYREF)) return refuse(index);
    out = reinterpret_cast<T*>(type == VT_I4 ? static_cast<void*>(v.plVal) : static_cast<void*>(v.pbstrVal));
    return true;
  }

 private:
  bool refuse(UINT index) {
    if (argErr_ != nullptr) *argErr_ = params_->cArgs - 1 - index;
    return false;
  }
  DISPPARAMS* params_;
  UINT* argErr_;
};

}  // namespace

VRQLink::VRQLink() : owner_(std::this_thread::get_id()) {
  VRQ_TRACE_FUNCTION();
  position_ = contacts_.size();
}

VRQLink::~VRQLink() {
  if (cookie_ != 0) {
    // The table's reference goes; the object is already being deleted.
    ++refs_;
    RevokeActiveObject(cookie_, nullptr);
    cookie_ = 0;
  }
  m_xAdHocPresenceEvents.sinks.clear();
}

void VRQLink::registerActive() {
  if (cookie_ != 0) return;
  DWORD cookie = 0;
  if (SUCCEEDED(RegisterActiveObject(unknown(), CLSID_VRQLink, ACTIVEOBJECT_STRONG, &cookie))) cookie_ = cookie;
}

IUnknown* VRQLink::unknown() { return &m_xDispatch; }

HRESULT VRQLink::ExternalQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (riid == IID_IUnknown || riid == IID_IDispatch)
    *ppv = static_cast<IDispatch*>(&m_xDispatch);
  else if (riid == IID_IVRQLink || riid == IID_IVRQLink2)
    *ppv = static_cast<IVRQLink2*>(&m_xDualVRQLink);
  else if (riid == IID_IConnectionPointContainer)
    *ppv = static_cast<IConnectionPointContainer*>(&m_xConnPtContainer);
  else
    return E_NOINTERFACE;
  ExternalAddRef();
  return S_OK;
}

ULONG VRQLink::ExternalAddRef() { return ++refs_; }

ULONG VRQLink::ExternalRelease() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT VRQLink::Login() {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (connected()) return S_FALSE;
  Controller::MainWindowController* controller = ClientAPI::getMainWindowController();
  if (controller == nullptr) return E_UNEXPECTED;
  ActionQueue* queue = getMainActionQueue();
  if (queue == nullptr) return E_UNEXPECTED;
  queue->push_back(makeFunctor(controller, &Controller::MainWindowController::onLoginCommand, false), kLoginPriority);
  return S_OK;
}

HRESULT VRQLink::Logout() {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (!connected()) return vrqLinkError(VRQLinkNotLogin);
  Controller::MainWindowController* controller = ClientAPI::getMainWindowController();
  if (controller == nullptr) return E_UNEXPECTED;
  return controller->logout(true) ? S_OK : kLoggedOut;
}

HRESULT VRQLink::SendIM(const std::wstring& user, const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (!connected()) return vrqLinkError(VRQLinkNotLogin);
  ClientAPI::makeSessionServices().network().sendIM(user, message);
  return S_OK;
}

HRESULT VRQLink::SendIM2(const std::wstring& user) {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (!connected()) return vrqLinkError(VRQLinkNotLogin);
  return sessionResult(sessionStarts().makeInstantMessage(FullSipAddress(user)));
}

HRESULT VRQLink::MakeCall(const std::wstring& user, const std::wstring& subject, bool video) {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (!connected()) return vrqLinkError(VRQLinkNotLogin);
  if (video && !Data::PreferencesManager::instance().getVideoPrefs().canOfferVideo())
    return vrqLinkError(VRQLinkVideoTransmissionNotSupported);
  // The main window's dialogs (the dialing prefix) are owned by its parent.
  const int placed = sessionStarts().makePhoneCall(FullSipAddress(user), subject, video, false, std::wstring(),
                                                   ClientAPI::viewManager().getMainWindowParentController(),
                                                   Net::MlppResourcePriority(-1), false, 0);
  if (placed == Controller::MakeSessionUtils::NotConnected) return vrqLinkError(VRQLinkNotLogin);
  if (placed == Controller::MakeSessionUtils::InvalidAddress) return E_FAIL;
  return S_OK;
}

HRESULT VRQLink::GetSelfPresence(LONG* state, BSTR* note) {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (!connected()) return vrqLinkError(VRQLinkNotLogin);
  const Net::PresenceStatusInfo mine = Data::UserStatusManager::instance().getMyStatus();
  if (state == nullptr || note == nullptr) return E_POINTER;
  *state = mine.getPresenceState();
  *note = copy(mine.getNote());
  return S_OK;
}

HRESULT VRQLink::GetFriendPresence(const std::wstring& user, LONG* state, BSTR* note) {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (!connected()) return vrqLinkError(VRQLinkNotLogin);
  if (state == nullptr || note == nullptr) return E_POINTER;
  const Data::Directory::ContactList found = Data::Directory::instance().getContactsUsingSipInfo(user, false, false);
  if (found.empty() || !found.front().buddy) return vrqLinkError(VRQLinkInvalidFriend);
  *state = found.front().getSummaryPresState();
  *note = copy(found.front().getSummaryPresNote());
  return S_OK;
}

HRESULT VRQLink::RequestAdHocPresence(const std::wstring& user) {
  VRQ_TRACE_FUNCTION();
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (!Data::KeswinIni::instance().getOnDemandPresenceRequest()) return kAdHocPresenceDisabled;
  if (user.empty()) return S_OK;
  subscribe(user, 0, true);
  return S_OK;
}

HRESULT VRQLink::SendFile(const std::wstring& user) {
  VRQ_TRACE_FUNCTION();
  return startCollaboration(onOwnerThread(), &Controller::MakeSessionUtils::transferFile, user);
}

HRESULT VRQLink::SendWebPage(const std::wstring& user) {
  VRQ_TRACE_FUNCTION();
  return startCollaboration(onOwnerThread(), &Controller::MakeSessionUtils::sendWebPage, user);
}

HRESULT VRQLink::SendClipboard(const std::wstring& user) {
  VRQ_TRACE_FUNCTION();
  return startCollaboration(onOwnerThread(), &Controller::MakeSessionUtils::transferClipboard, user);
}

HRESULT VRQLink::ShareWB(const std::wstring& user) {
  VRQ_TRACE_FUNCTION();
  return startCollaboration(onOwnerThread(), &Controller::MakeSessionUtils::shareWhiteBoard, user);
}

HRESULT VRQLink::ResetContactsEnumerator() {
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  const Data::Directory::ContactList all = Data::Directory::instance().getContacts();
  contacts_.assign(all.begin(), all.end());
  position_ = 0;
  return S_OK;
}

HRESULT VRQLink::GetNextContact(STRUCT_VRQLinkContact* contact) {
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (contact == nullptr || position_ >= contacts_.size()) return S_FALSE;
  const Data::Directory::Contact& c = contacts_[position_++];
  contact->nickname = copy(c.nickname);
  contact->primaryContact = copy(c.primaryContact);
  contact->firstName = copy(c.firstName);
  contact->lastName = copy(c.lastName);
  contact->emailAddress = copy(c.emailAddress);
  contact->businessPhoneNumber = copy(c.businessPhoneNumber);
  contact->homePhoneNumber = copy(c.homePhoneNumber);
  contact->mobile = copy(c.mobile);
  contact->pager = copy(c.pager);
  contact->fax = copy(c.fax);
  contact->homeAddress = copy(c.homeAddress);
  return S_OK;
}

HRESULT VRQLink::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
  if (names == nullptr || ids == nullptr) return E_POINTER;
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  if (count == 0) return S_OK;
  HRESULT hr = S_OK;
  ids[0] = -1;  // DISPID_UNKNOWN
  for (const Method& m : kMethods)
    if (names[0] != nullptr && sameName(names[0], m.name)) ids[0] = m.id;
  if (ids[0] == -1) hr = DISP_E_UNKNOWNNAME;
  // The methods take no named arguments.
  for (UINT i = 1; i < count; ++i) {
    ids[i] = -1;
    hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT VRQLink::Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
  if (!onOwnerThread()) return RPC_E_WRONG_THREAD;
  const Method* method = nullptr;
  for (const Method& m : kMethods)
    if (m.id == id) method = &m;
  if (method == nullptr || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
  if (params == nullptr) return E_INVALIDARG;
  if (params->cNamedArgs != 0) return DISP_E_PARAMNOTFOUND;
  if (params->cArgs != method->arguments) return DISP_E_BADPARAMCOUNT;
  if (params->cArgs != 0 && params->rgvarg == nullptr) return E_INVALIDARG;
  if (result != nullptr) VariantInit(result);
  Arguments args(params, argErr);
  std::wstring user;
  std::wstring other;
  bool video = false;
  LONG* state = nullptr;
  BSTR* note = nullptr;
  switch (id) {
    case DISPID_Login: return Login();
    case DISPID_Logout: return Logout();
    case DISPID_SendIM:
      if (!args.string(0, user) || !args.string(1, other)) return DISP_E_TYPEMISMATCH;
      return SendIM(user, other);
    case DISPID_MakeCall:
      if (!args.string(0, user) || !args.string(1, other) || !args.flag(2, video)) return DISP_E_TYPEMISMATCH;
      return MakeCall(user, other, video);
    case DISPID_GetSelfPresence:
      if (!args.reference(0, VT_I4, state) || !args.reference(1, VT_BSTR, note)) return DISP_E_TYPEMISMATCH;
      return GetSelfPresence(state, note);
    case DISPID_GetFriendPresence:
      if (!args.string(0, user) || !args.reference(1, VT_I4, state) || !args.reference(2, VT_BSTR, note))
        return DISP_E_TYPEMISMATCH;
      return GetFriendPresence(user, state, note);
    case DISPID_ResetContactsEnumerator: return ResetContactsEnumerator();
    case DISPID_GetNextContact:
      // A record cannot come as a plain reference here: never written into
      // storage the caller did not give as one.
      if (argErr != nullptr) *argErr = 0;
      return DISP_E_TYPEMISMATCH;
    default: break;
  }
  // The methods of one string.
  if (!args.string(0, user)) return DISP_E_TYPEMISMATCH;
  switch (id) {
    case DISPID_SendIM2: return SendIM2(user);
    case DISPID_RequestAdHocPresence: return RequestAdHocPresence(user);
    case DISPID_SendFile: return SendFile(user);
    case DISPID_SendWebPage: return SendWebPage(user);
    case DISPID_SendClipboard: return SendClipboard(user);
    default: return ShareWB(user);
  }
}

std::wstring VRQLink::eventText(int state, const std::wstring& note) {
  static const wchar_t* const kNames[] = {L"Unknown", L"Unavailable",    L"Connected", L"Active",
                                          L"CannotFindUser", L"Forbidden", L"Pending", L"CantDetermine"};
  const wchar_t* name = state >= 1 && state <= 7 ? kNames[state] : kNames[0];
  return std::wstring(name) + L":" + note;
}

void VRQLink::onPresenceChange(const Net::ServicePackages::PresenceChange& change) {
  VRQ_TRACE_FUNCTION();
  AdhocPresenceQuery::onPresenceChange(change);
  if (change.devices.empty()) return;
  const Net::PresenceStatusInfo& first = change.devices.begin()->second;
  fireOnAdHocPresenceQuery(eventText(first.getPresenceState(), first.getNote()));
}

void VRQLink::onTerminalNotifyReceived(const std::wstring& address) {
  VRQ_TRACE_FUNCTION();
  AdhocPresenceQuery::onTerminalNotifyReceived(address);
  unsubscribe();
}

void VRQLink::onPresenceInfoLoss(const std::wstring& address) {
  VRQ_TRACE_FUNCTION();
  AdhocPresenceQuery::onPresenceInfoLoss(address);
}

void VRQLink::onSubscribeError(const Net::ServicePackages::Subscription& subscription, int error) {
  VRQ_TRACE_FUNCTION();
  AdhocPresenceQuery::onSubscribeError(subscription, error);
}

void VRQLink::fireOnAdHocPresenceQuery(const std::wstring& value) {
  // A sink may unadvise itself, or others, while it is called.
  std::vector<IUnknown*> sinks = m_xAdHocPresenceEvents.sinks.snapshot();
  VARIANT result;
  VariantInit(&result);
  for (IUnknown* sink : sinks) {
    auto* dispatch = static_cast<IDispatch*>(sink);
    VARIANT argument;
    argument.vt = VT_BSTR;
    argument.bstrVal = copy(value);
    DISPPARAMS params{&argument, nullptr, 1, 0};
    VariantClear(&result);
    dispatch->Invoke(DISPID_OnAdHocPresenceQuery, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                     nullptr, nullptr);
    VariantClear(&argument);
    sink->Release();
  }
  VariantClear(&result);
}

// ---- The nested parts: each forwards its IUnknown to the object.

#define VRQLINK_OUTER(part, member)                                                                          \
  VRQLink* VRQLink::part::outer() {                                                                          \
    return reinterpret_cast<VRQLink*>(reinterpret_cast<char*>(this) - offsetof(VRQLink, member));          \
  }                                                                                                          \
  HRESULT VRQLink::part::QueryInterface(REFIID riid, void** ppv) { return outer()->ExternalQueryInterface(riid, ppv); } \
  ULONG VRQLink::part::AddRef() { return outer()->ExternalAddRef(); }                                        \
  ULONG VRQLink::part::Release() { return outer()->ExternalRelease(); }

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
VRQLINK_OUTER(XDualVRQLink, m_xDualVRQLink)
VRQLINK_OUTER(XDispatch, m_xDispatch)
VRQLINK_OUTER(XConnPtContainer, m_xConnPtContainer)
VRQLINK_OUTER(XAdHocPresenceEvents, m_xAdHocPresenceEvents)
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#undef VRQLINK_OUTER

// The object offers no type information through IDispatch: clients read the
// registered type library.
HRESULT VRQLink::XDualVRQLink::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT VRQLink::XDualVRQLink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return DISP_E_BADINDEX;
}
HRESULT VRQLink::XDualVRQLink::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return outer()->GetIDsOfNames(names, count, ids);
}
HRESULT VRQLink::XDualVRQLink::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                      EXCEPINFO*, UINT* argErr) {
  return outer()->Invoke(id, flags, params, result, argErr);
}
HRESULT VRQLink::XDualVRQLink::Login() { return outer()->Login(); }
HRESULT VRQLink::XDualVRQLink::Logout() { return outer()->Logout(); }
HRESULT VRQLink::XDualVRQLink::SendIM(BSTR user, BSTR message) { return outer()->SendIM(text(user), text(message)); }
HRESULT VRQLink::XDualVRQLink::SendIM2(BSTR user) { return outer()->SendIM2(text(user)); }
HRESULT VRQLink::XDualVRQLink::MakeCall(BSTR user, BSTR subject, VARIANT_BOOL video) {
  return outer()->MakeCall(text(user), text(subject), video != VARIANT_FALSE);
}
HRESULT VRQLink::XDualVRQLink::GetSelfPresence(LONG* state, BSTR* note) { return outer()->GetSelfPresence(state, note); }
HRESULT VRQLink::XDualVRQLink::GetFriendPresence(BSTR user, LONG* state, BSTR* note) {
  return outer()->GetFriendPresence(text(user), state, note);
}
HRESULT VRQLink::XDualVRQLink::RequestAdHocPresence(BSTR user) { return outer()->RequestAdHocPresence(text(user)); }
HRESULT VRQLink::XDualVRQLink::SendFile(BSTR user) { return outer()->SendFile(text(user)); }
HRESULT VRQLink::XDualVRQLink::SendWebPage(BSTR user) { return outer()->SendWebPage(text(user)); }
HRESULT VRQLink::XDualVRQLink::SendClipboard(BSTR user) { return outer()->SendClipboard(text(user)); }
HRESULT VRQLink::XDualVRQLink::ShareWB(BSTR user) { return outer()->ShareWB(text(user)); }
HRESULT VRQLink::XDualVRQLink::ResetContactsEnumerator() { return outer()->ResetContactsEnumerator(); }
HRESULT VRQLink::XDualVRQLink::GetNextContact(STRUCT_VRQLinkContact* contact) {
  return outer()->GetNextContact(contact);
}

HRESULT VRQLink::XDispatch::GetTypeInfoCount(UINT* count) { return outer()->m_xDualVRQLink.GetTypeInfoCount(count); }
HRESULT VRQLink::XDispatch::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
  return outer()->m_xDualVRQLink.GetTypeInfo(index, locale, info);
}
HRESULT VRQLink::XDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return outer()->GetIDsOfNames(names, count, ids);
}
HRESULT VRQLink::XDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT* argErr) {
  return outer()->Invoke(id, flags, params, result, argErr);
}

HRESULT VRQLink::XConnPtContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  if (riid != DIID__IAdHocPresenceEvents) return CONNECT_E_NOCONNECTION;
  *point = &outer()->m_xAdHocPresenceEvents;
  outer()->ExternalAddRef();
  return S_OK;
}

HRESULT VRQLink::XAdHocPresenceEvents::GetConnectionInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = DIID__IAdHocPresenceEvents;
  return S_OK;
}
HRESULT VRQLink::XAdHocPresenceEvents::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) return E_POINTER;
  *container = &outer()->m_xConnPtContainer;
  outer()->ExternalAddRef();
  return S_OK;
}
HRESULT VRQLink::XAdHocPresenceEvents::Advise(IUnknown* sink, DWORD* cookie) {
  if (!outer()->onOwnerThread()) return RPC_E_WRONG_THREAD;
  // The sinks are called through IDispatch: the event is a dispinterface,
  // which a sink may answer under its own id or as IDispatch alone.
  const HRESULT hr = sinks.advise(sink, DIID__IAdHocPresenceEvents, cookie);
  return hr != CONNECT_E_CANNOTCONNECT ? hr : sinks.advise(sink, IID_IDispatch, cookie);
}
HRESULT VRQLink::XAdHocPresenceEvents::Unadvise(DWORD cookie) {
  if (!outer()->onOwnerThread()) return RPC_E_WRONG_THREAD;
  return sinks.unadvise(cookie);
}

}  // namespace VRQ
