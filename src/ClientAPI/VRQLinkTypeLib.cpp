#include "ClientAPI/VRQLinkTypeLib.h"

namespace VRQ {

namespace {

using win::TypeDescription;
using win::TypeFunction;
using win::TypeParam;
using win::TypeVariable;

constexpr USHORT kIn = PARAMFLAG_FIN;
constexpr USHORT kOut = PARAMFLAG_FOUT;

std::vector<TypeFunction> linkMethods() {
  return {
      {L"Login", 1, {}, L"method Login using default profile on Corvane Orvelle"},
      {L"Logout", 2, {}, L"method Logout"},
      {L"SendIM", 3, {{L"user", L"BSTR", kIn}, {L"message", L"BSTR", kIn}}, L"method Send an instant message"},
      {L"SendIM2", 13, {{L"user", L"BSTR", kIn}}, L"method Send an instant message"},
      {L"MakeCall",
       4,
       {{L"user", L"BSTR", kIn}, {L"subject", L"BSTR", kIn}, {L"video", L"VARIANT_BOOL", kIn}},
       L"method Place a call using Corvane Orvelle"},
      {L"GetSelfPresence",
       5,
       {{L"state", L"long*", kOut}, {L"note", L"BSTR*", kOut}},
       L"method get presence of the user login with the Orvelle"},
      {L"GetFriendPresence",
       6,
       {{L"user", L"BSTR", kIn}, {L"state", L"long*", kOut}, {L"note", L"BSTR*", kOut}},
       L"method get friend presence"},
      {L"RequestAdHocPresence", 19, {{L"user", L"BSTR", kIn}}, L"method Request for Ad Hoc Presence"},
  };
}

std::vector<TypeFunction> link2Methods() {
  return {
      {L"SendFile", 7, {{L"user", L"BSTR", kIn}}, L"method send file"},
      {L"SendWebPage", 8, {{L"user", L"BSTR", kIn}}, L"method send web page"},
      {L"SendClipboard", 9, {{L"user", L"BSTR", kIn}}, L"method send clip board"},
      {L"ShareWB", 10, {{L"user", L"BSTR", kIn}}, L"method share white board"},
      {L"ResetContactsEnumerator", 11, {}, L"method to reset contact enumerator"},
      {L"GetNextContact", 12, {{L"contact", L"STRUCT_VRQLinkContact*", kOut}}, L"method get next contact"},
  };
}

std::vector<TypeVariable> contactFields() {
  std::vector<TypeVariable> fields;
  for (const wchar_t* name : {L"nickname", L"primaryContact", L"firstName", L"lastName", L"emailAddress",
                              L"businessPhoneNumber", L"homePhoneNumber", L"mobile", L"pager", L"fax", L"homeAddress"})
    fields.push_back({name, 0, L"BSTR"});
  return fields;
}

}  // namespace

const win::TypeLibDescription& vrqTypeLibDescription() {
  static const win::TypeLibDescription description = [] {
    const wchar_t* errorHelp = L"Possible values for error code";
    const wchar_t* stateHelp = L"Possible values for presence state";
    const WORD automation = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
    win::TypeLibDescription d{LIBID_VRQ, L"VRQ", 1, 0, 0x0409, {}};
    d.types.push_back({TKIND_DISPATCH, L"_IAdHocPresenceEvents", DIID__IAdHocPresenceEvents,
                       L"_IAdHocPresenceEvents Interface", TYPEFLAG_FDISPATCHABLE, L"IDispatch",
                       {{L"OnAdHocPresenceQuery", 1, {{L"value", L"BSTR*", kOut}}, L"OnAdHocPresenceQuery"}}, {}, {},
                       4});
    d.types.push_back({TKIND_ALIAS, L"VRQLinkErrorCode", GUID_VRQLinkErrorCode, errorHelp, 0,
                       L"ENUM_VRQLinkErrorCode", {}, {}, {}, 4});
    d.types.push_back({TKIND_ENUM, L"ENUM_VRQLinkErrorCode", GUID{}, errorHelp, 0, L"", {},
                       {{L"VRQLinkNotLogin", 1, L""},
                        {L"VRQLinkInvalidUser", 2, L""},
                        {L"VRQLinkMessageTooLong", 3, L""},
                        {L"VRQLinkVideoTransmissionNotSupported", 4, L""},
                        {L"VRQLinkInvalidFriend", 5, L""}},
                       {}, 4});
    d.types.push_back({TKIND_INTERFACE, L"IVRQLink", IID_IVRQLink, L"Interface to control Corvane Orvelle",
                       automation, L"IDispatch", linkMethods(), {}, {}, 4});
    d.types.push_back({TKIND_DISPATCH, L"IDispVRQLink", IID_IDispVRQLink, L"", TYPEFLAG_FDISPATCHABLE, L"IVRQLink",
                       linkMethods(), {}, {}, 4});
    d.types.push_back({TKIND_ALIAS, L"VRQLinkPresenceState", GUID_VRQLinkPresenceState, stateHelp, 0,
                       L"ENUM_VRQLinkPresenceState", {}, {}, {}, 4});
    d.types.push_back({TKIND_ENUM, L"ENUM_VRQLinkPresenceState", GUID{}, stateHelp, 0, L"", {},
                       {{L"VRQLinkPresUnknown", 0, L""},
                        {L"VRQLinkPresUnavailable", 1, L""},
                        {L"VRQLinkPresConnected", 2, L""},
                        {L"VRQLinkPresActive", 3, L""},
                        {L"VRQLinkPresCannotFindUser", 4, L""},
                        {L"VRQLinkPresForbidden", 5, L""}},
                       {}, 4});
    d.types.push_back({TKIND_RECORD, L"STRUCT_VRQLinkContact", GUID{}, L"", 0, L"", {}, contactFields(), {}, 4});
    d.types.push_back({TKIND_INTERFACE, L"IVRQLink2", IID_IVRQLink2, L"IVRQLink2, Interface to access Corvane Orvelle",
                       automation, L"IVRQLink", link2Methods(), {}, {}, 4});
    d.types.push_back({TKIND_COCLASS, L"VRQLink", CLSID_VRQLink, L"", TYPEFLAG_FCANCREATE, L"", {}, {},
                       {{L"IDispVRQLink", 0},
                        {L"IVRQLink", IMPLTYPEFLAG_FDEFAULT},
                        {L"IVRQLink2", 0},
                        {L"_IAdHocPresenceEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}},
                       4});
    return d;
  }();
  return description;
}

}  // namespace VRQ
