#pragma once
// The automation object "VRQ.VRQLink": scripts and add-ins of this process
// sign in and out, send messages, place calls, share, read presence, walk
// the address book and ask once for any address's presence, whose answer
// comes back as the event OnAdHocPresenceQuery. The program makes one at
// start-up and publishes it in the running-object table; every call runs on
// the thread that made it (the UI thread) and a call from another thread is
// refused with RPC_E_WRONG_THREAD, since nothing marshals calls here.

#include <afxdisp.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ClientAPI/VRQLinkTypes.h"
#include "Controller/Presence/AdhocPresenceQuery.h"
#include "vrqdata/Directory.h"

namespace VRQ {

class VRQLink : public CCmdTarget, public CAutomationTarget, public Controller::AdhocPresenceQuery {
  DECLARE_DYNCREATE(VRQLink)

 public:
  VRQLink();
  ~VRQLink() override;

  // Publishes the object's IUnknown in the running-object table under the
  // coclass's id (strong registration) and keeps the cookie.
  void registerActive();
  DWORD activeCookie() const { return cookie_; }

  // The object's IUnknown, as its nested parts forward to it. The object
  // starts with its creator's reference; the program deletes the one it
  // made itself in its clean-up.
  HRESULT ExternalQueryInterface(REFIID riid, void** ppv) override;
  ULONG ExternalAddRef();
  ULONG ExternalRelease() override;
  IUnknown* unknown();

  // The methods (results as the type library documents them).
  HRESULT Login();
  HRESULT Logout();
  HRESULT SendIM(const std::wstring& user, const std::wstring& message);
  HRESULT SendIM2(const std::wstring& user);
  HRESULT MakeCall(const std::wstring& user, const std::wstring& subject, bool video);
  HRESULT GetSelfPresence(LONG* state, BSTR* note);
  HRESULT GetFriendPresence(const std::wstring& user, LONG* state, BSTR* note);
  HRESULT RequestAdHocPresence(const std::wstring& user);
  HRESULT SendFile(const std::wstring& user);
  HRESULT SendWebPage(const std::wstring& user);
  HRESULT SendClipboard(const std::wstring& user);
  HRESULT ShareWB(const std::wstring& user);
  HRESULT ResetContactsEnumerator();
  HRESULT GetNextContact(STRUCT_VRQLinkContact* contact);

  // Late binding, as every IDispatch of the object answers it.
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
  HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argErr);

  // The ad-hoc query's notifications.
  void onPresenceChange(const Net::ServicePackages::PresenceChange& change) override;
  void onTerminalNotifyReceived(const std::wstring& address) override;
  void onPresenceInfoLoss(const std::wstring& address) override;
  void onSubscribeError(const Net::ServicePackages::Subscription& subscription, int error) override;

  // The event text of a presence state and note ("Connected:note").
  static std::wstring eventText(int state, const std::wstring& note);

  // "VRQ.VRQLink", multi-instance: entered in the class table only when
  // COM started the program for it.
  static COleObjectFactory& factory();

 private:
  // IVRQLink and IVRQLink2 in one vtable, forwarding to the object.
  struct XDualVRQLink : IVRQLink2 {
    VRQLink* outer();
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT* argErr) override;
    HRESULT Login() override;
    HRESULT Logout() override;
    HRESULT SendIM(BSTR user, BSTR message) override;
    HRESULT SendIM2(BSTR user) override;
    HRESULT MakeCall(BSTR user, BSTR subject, VARIANT_BOOL video) override;
    HRESULT GetSelfPresence(LONG* state, BSTR* note) override;
    HRESULT GetFriendPresence(BSTR user, LONG* state, BSTR* note) override;
    HRESULT RequestAdHocPresence(BSTR user) override;
    HRESULT SendFile(BSTR user) override;
    HRESULT SendWebPage(BSTR user) override;
    HRESULT SendClipboard(BSTR user) override;
    HRESULT ShareWB(BSTR user) override;
    HRESULT ResetContactsEnumerator() override;
    HRESULT GetNextContact(STRUCT_VRQLinkContact* contact) override;
  } m_xDualVRQLink;

  // The object's own IDispatch (also its IUnknown).
  struct XDispatch : IDispatch {
    VRQLink* outer();
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT* argErr) override;
  } m_xDispatch;

  struct XConnPtContainer : IConnectionPointContainer {
    VRQLink* outer();
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
  } m_xConnPtContainer;

  // The connection point of _IAdHocPresenceEvents.
  struct XAdHocPresenceEvents : IConnectionPoint {
    VRQLink* outer();
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    win::ConnectionSinks sinks;
  } m_xAdHocPresenceEvents;

  bool onOwnerThread() const { return std::this_thread::get_id() == owner_; }
  void fireOnAdHocPresenceQuery(const std::wstring& text);

  std::atomic<ULONG> refs_{1};
  std::thread::id owner_;
  std::vector<Data::Directory::Contact> contacts_;
  std::size_t position_ = 0;
  DWORD cookie_ = 0;
};

}  // namespace VRQ
