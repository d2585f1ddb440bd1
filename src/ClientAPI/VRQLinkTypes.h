#pragma once
// The automation object's interfaces, record, enumerations and identifiers,
// as the type library "VRQ" declares them. The identifiers are fixed once
// here: the coclass's is also the class factory's and the running-object
// table's.

#include <objbase.h>
#include <com/dispatch.h>

namespace VRQ {

// Library, coclass, the three interfaces, the event interface and the two
// enumeration aliases.
extern const GUID LIBID_VRQ;
extern const CLSID CLSID_VRQLink;
extern const IID IID_IVRQLink;
extern const IID IID_IDispVRQLink;
extern const IID IID_IVRQLink2;
extern const IID DIID__IAdHocPresenceEvents;
extern const GUID GUID_VRQLinkErrorCode;
extern const GUID GUID_VRQLinkPresenceState;

// "VRQ.VRQLink"
extern const wchar_t kVRQLinkProgId[];

enum ENUM_VRQLinkErrorCode {
  VRQLinkNotLogin = 1,
  VRQLinkInvalidUser = 2,
  VRQLinkMessageTooLong = 3,
  VRQLinkVideoTransmissionNotSupported = 4,
  VRQLinkInvalidFriend = 5,
};
typedef ENUM_VRQLinkErrorCode VRQLinkErrorCode;

enum ENUM_VRQLinkPresenceState {
  VRQLinkPresUnknown = 0,
  VRQLinkPresUnavailable = 1,
  VRQLinkPresConnected = 2,
  VRQLinkPresActive = 3,
  VRQLinkPresCannotFindUser = 4,
  VRQLinkPresForbidden = 5,
};
typedef ENUM_VRQLinkPresenceState VRQLinkPresenceState;

// The errors the methods return: FACILITY_ITF with the error code.
constexpr HRESULT vrqLinkError(ENUM_VRQLinkErrorCode code) {
  return static_cast<HRESULT>(0x80040000UL | static_cast<unsigned long>(code));
}

// Eleven strings the receiver frees with SysFreeString.
struct STRUCT_VRQLinkContact {
  BSTR nickname;
  BSTR primaryContact;
  BSTR firstName;
  BSTR lastName;
  BSTR emailAddress;
  BSTR businessPhoneNumber;
  BSTR homePhoneNumber;
  BSTR mobile;
  BSTR pager;
  BSTR fax;
  BSTR homeAddress;
};

// The dispatch ids of the methods and of the event.
enum VRQLinkDispId : DISPID {
  DISPID_Login = 1,
  DISPID_Logout = 2,
  DISPID_SendIM = 3,
  DISPID_MakeCall = 4,
  DISPID_GetSelfPresence = 5,
  DISPID_GetFriendPresence = 6,
  DISPID_SendFile = 7,
  DISPID_SendWebPage = 8,
  DISPID_SendClipboard = 9,
  DISPID_ShareWB = 10,
  DISPID_ResetContactsEnumerator = 11,
  DISPID_GetNextContact = 12,
  DISPID_SendIM2 = 13,
  DISPID_RequestAdHocPresence = 19,
  DISPID_OnAdHocPresenceQuery = 1,
};

struct IVRQLink : IDispatch {
  virtual HRESULT Login() = 0;
  virtual HRESULT Logout() = 0;
  virtual HRESULT SendIM(BSTR user, BSTR message) = 0;
  virtual HRESULT SendIM2(BSTR user) = 0;
  virtual HRESULT MakeCall(BSTR user, BSTR subject, VARIANT_BOOL video) = 0;
  virtual HRESULT GetSelfPresence(LONG* state, BSTR* note) = 0;
  virtual HRESULT GetFriendPresence(BSTR user, LONG* state, BSTR* note) = 0;
  virtual HRESULT RequestAdHocPresence(BSTR user) = 0;

 protected:
  ~IVRQLink() = default;
};

struct IVRQLink2 : IVRQLink {
  virtual HRESULT SendFile(BSTR user) = 0;
  virtual HRESULT SendWebPage(BSTR user) = 0;
  virtual HRESULT SendClipboard(BSTR user) = 0;
  virtual HRESULT ShareWB(BSTR user) = 0;
  virtual HRESULT ResetContactsEnumerator() = 0;
  virtual HRESULT GetNextContact(STRUCT_VRQLinkContact* contact) = 0;

 protected:
  ~IVRQLink2() = default;
};

}  // namespace VRQ
