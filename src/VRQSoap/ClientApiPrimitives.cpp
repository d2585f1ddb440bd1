// Serializers of the schema's numbers, booleans, times and enumerations.
//
// The generated readers refuse what the API's peers send and expect to be
// read: a number that no enumeration value names, empty content, a nil
// element, a boolean written as any integer. These read them: empty content
// is the default value, a nil or self-closed element leaves the member as it
// was, and an enumeration keeps any 32-bit number, written back as its
// decimal text. One name table per type drives its writer and its reader.

#include "VRQSoap/ClientApiTypes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

// soapcpp2 declares the serializers of custom types at global scope.

namespace {

struct Name
{
    int number;
    const char *text;
};

// The name of a number, or its decimal text in the context's scratch buffer.
template <std::size_t N>
const char *nameOf(struct soap *soap, const Name (&table)[N], long number)
{
    for (const Name &entry : table)
        if (entry.number == number)
            return entry.text;
    return soap_long2s(soap, number);
}

// An optional sign and digits, the whole text; the empty text is 0.
bool parseInteger(const char *text, long long min, long long max, long long &value)
{
    if (!*text) {
        value = 0;
        return true;
    }
    const char *digits = (*text == '-' || *text == '+') ? text + 1 : text;
    if (*digits < '0' || *digits > '9')
        return false;
    errno = 0;
    char *end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (*end || errno == ERANGE || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

// A name of the table, matched exactly, or any 32-bit integer.
template <std::size_t N>
int numberOf(struct soap *soap, const char *text, const Name (&table)[N], int &number)
{
    if (!text)
        return SOAP_OK;
    for (const Name &entry : table) {
        if (std::strcmp(entry.text, text) == 0) {
            number = entry.number;
            return SOAP_OK;
        }
    }
    long long value = 0;
    if (!parseInteger(text, INT_MIN, INT_MAX, value))
        return soap->error = SOAP_TYPE;
    number = static_cast<int>(value);
    return SOAP_OK;
}

// Writes one element with the value's text; a null or empty type writes no
// xsi:type. The text is made once the start tag is out: both use the
// context's scratch buffer.
template <typename Text>
int writeText(struct soap *soap, const char *tag, int id, const void *value, int typeId, const char *type, Text text)
{
    if (soap_element_begin_out(soap, tag, soap_embedded_id(soap, id, value, typeId), type) ||
        soap_send(soap, text()))
        return soap->error;
    return soap_element_end_out(soap, tag);
}

// Whether the element's xsi:type, if any, names `type` (any type when null).
// A 32-bit integer also takes the narrower integer types, which peers use
// for small values.
bool typeAccepted(struct soap *soap, const char *type, int typeId)
{
    if (!type || !*soap->type)
        return true;
    const int error = soap->error;
    bool accepted = !soap_match_tag(soap, soap->type, type);
    if (!accepted && typeId == SOAP_TYPE_xsd__int)
        accepted = !soap_match_tag(soap, soap->type, ":int") || !soap_match_tag(soap, soap->type, ":short") ||
                   !soap_match_tag(soap, soap->type, ":byte");
    soap->error = error;
    return accepted;
}

// Reads one element of a scalar type. A null type accepts any xsi:type. A
// nil or self-closed element leaves the value as it was (a value the
// runtime allocates here starts at T's default); otherwise the content,
// empty or not, goes through the conversion.
template <typename T, typename Convert>
T *readScalar(struct soap *soap, const char *tag, T *value, const char *type, int typeId, Convert convert)
{
    if (soap_element_begin_in(soap, tag, 1, nullptr))
        return nullptr;
    if (!typeAccepted(soap, type, typeId)) {
        soap->error = SOAP_TYPE;
        return nullptr;
    }
    const bool allocated = !value;
    value = static_cast<T *>(soap_id_enter(soap, soap->id, value, typeId, sizeof(T), nullptr, nullptr, nullptr,
                                           nullptr));
    if (!value)
        return nullptr;
    if (allocated)
        *value = T();
    if (*soap->href == '#') {
        value = static_cast<T *>(soap_id_forward(soap, soap->href, value, 0, typeId, typeId, sizeof(T), 0,
                                                 nullptr, nullptr));
        if (soap->body && soap_element_end_in(soap, tag))
            return nullptr;
        return value;
    }
    if (soap->null || !soap->body) {
        if (soap->body && soap_element_end_in(soap, tag))
            return nullptr;
        return value;
    }
    const int error = convert(soap, soap_value(soap), value);
    if (soap_element_end_in(soap, tag) || error)
        return nullptr;
    return value;
}

const Name kBooleanNames[] = {
    {0, "false"},
    {1, "true"},
};

int booleanFromText(struct soap *soap, const char *text, bool *value)
{
    int number = *value ? 1 : 0;
    if (numberOf(soap, text, kBooleanNames, number))
        return soap->error;
    *value = number != 0;
    return SOAP_OK;
}

const char *booleanToText(struct soap *soap, bool value) { return nameOf(soap, kBooleanNames, value); }

// The runtime's conversion, except that empty content is the default value.
template <typename T, int (*parse)(struct soap *, const char *, T *)>
int numberFromText(struct soap *soap, const char *text, T *value)
{
    if (!text)
        return SOAP_OK;
    if (!*text) {
        *value = T();
        return SOAP_OK;
    }
    return parse(soap, text, value);
}

const Name kASUStateNames[] = {
    {0, "ASUIdle"},
    {1, "ASUComparing"},
    {2, "ASUChecking"},
    {3, "ASUCheckFailed"},
    {4, "ASUUpdatesAvailable"},
    {5, "ASUUpToDate"},
    {6, "ASUDownloading"},
    {7, "ASUDownloadFailed"},
    {8, "ASUDownloadSuccess"},
    {9, "ASUNoDiskSpace"},
};
const Name kPluginDisplayContextNames[] = {
    {0, "PDUserPreferences"},
    {1, "PDAddContact"},
};
const Name kVideoConfigNames[] = {
    {0, "VCNoVideo"},
    {1, "VCVideoVeryLowBW"},
    {2, "VCVideoLowBW"},
    {3, "VCVideoMediumBW"},
    {4, "VCVideoHighBW"},
    {5, "VCVideoCustom"},
};
const Name kPacketTimeNames[] = {
    {0, "PT10ms"},
    {1, "PT20ms"},
    {2, "PT30ms"},
    {3, "PT40ms"},
    {4, "PT60ms"},
};
const Name kConnectionSpeedNames[] = {
    {0, "CSLowBandwidth"},
    {1, "CSMediumBandwidth"},
    {2, "CSHighBandwidth"},
};
const Name kTelvoxModeNames[] = {
    {0, "Standard"},
    {1, "Duoline"},
    {2, "MobileDuoline"},
    {3, "PBXTelvox"},
    {4, "VoIPMobile"},
    {5, "VoIPFixed"},
    {6, "RaroDO"},
};
const Name kMostRecentEventTypeNames[] = {
    {0, "MostRecentCallers"},
    {1, "MostRecentCallees"},
    {2, "MostRecentCollabs"},
};
const Name kFieldSpecNames[] = {
    {0, "FSAllFields"},
    {1, "FSNickName"},
    {2, "FSName"},
    {3, "FSFirstName"},
    {4, "FSLastName"},
    {5, "FSPhoneNumber"},
    {6, "FSSIPAddress"},
};
const Name kGroupSpecNames[] = {
    {0, "GSAllGroups"},
    {1, "GSFriends"},
    {2, "GSNoGroup"},
    {3, "GSUserGroup"},
};
const Name kImStatusNames[] = {
    {0, "IMSUnkown"},
    {1, "IMSOpen"},
    {2, "IMSClosed"},
};
const Name kPresenceStateNames[] = {
    {0, "PSUnknown"},
    {1, "PSUnavailable"},
    {2, "PSConnected"},
    {3, "PSActive"},
    {4, "PSCannotFindUser"},
    {5, "PSForbidden"},
    {6, "PSPending"},
    {7, "PSCantDetermine"},
};
const Name kAccessLevelNames[] = {
    {0, "FullAccess"},
    {1, "HandsFreeDisabled"},
    {2, "RestrictedAccess"},
    {3, "NumAccessLevels"},
};
const Name kLoginStatusNames[] = {
    {0, "LSStarting"},
    {1, "LSSuccess"},
    {2, "LSFailure"},
    {3, "LSChallenged"},
};
const Name kLoginPhaseNames[] = {
    {0, "LPPrePing"},
    {1, "LPPing"},
    {2, "LPRegister"},
    {3, "LPProvisionning"},
    {4, "LPProvisionningNoLogout"},
    {5, "LPAddressBook"},
    {6, "LPPresence"},
    {7, "LPInvite"},
    {8, "LPMessage"},
    {9, "LPSubscribe"},
    {10, "LPUnregister"},
    {11, "LPPublish"},
    {12, "LPUnregisterStarted"},
    {13, "LPUnregisterComplete"},
    {14, "LPPhaseUnset"},
};
const Name kLogoutReasonNames[] = {
    {0, "LRTimeout"},
    {1, "LRManual"},
    {2, "LRInvalidIP"},
    {3, "LRAlreadyDisconnected"},
    {4, "LRQuitting"},
    {5, "LRForcedLogout"},
    {6, "LRForcedLogoutOnError"},
    {7, "LRIPChanged"},
};
const Name kCollabDoneCodeNames[] = {
    {0, "CDCStopped"},
    {1, "CDCFailed"},
    {2, "CDCTimedout"},
    {3, "CDCCancelled"},
    {4, "CDCCancelledBySender"},
    {5, "CDCCancelledByReceiver"},
    {6, "CDCRejected"},
    {7, "CDCFailedDnd"},
    {8, "CDCFailedAuth"},
    {9, "CDCUnsupportedMedia"},
    {10, "CDCNotSupported"},
    {11, "CDCCompleted"},
};
const Name kCollabTypeNames[] = {
    {0, "CTUnknown"},
    {1, "CTFileSharing"},
    {2, "CTClipboardSharing"},
    {3, "CTWhiteBoard"},
    {4, "CTWebPush"},
    {5, "CTCollabSession"},
    {6, "CTAppSharing"},
};
const Name kVideoStatusNames[] = {
    {0, "VSRemoteBegins"},
    {1, "VSRemoteEnded"},
    {2, "VSLocalRequested"},
    {3, "VSLocalBegins"},
    {4, "VSLocalEnded"},
    {5, "VSDeclined"},
    {6, "VSTimeOut"},
};
const Name kVideoWindowSizeNames[] = {
    {0, "VWSEmbedded"},
    {1, "VWSExternal1x"},
    {2, "VWSExternal2x"},
    {3, "VWSExternal4x"},
};
const Name kVideoDirectionsNames[] = {
    {0, "VDDisabled"},
    {1, "VDSendOnly"},
    {2, "VDReceiveOnly"},
    {3, "VDSendReceive"},
};
const Name kActivationErrorNames[] = {
    {0, "AEOutgoingCall"},
    {1, "AEActivatingCall"},
    {2, "AEAudioInUse"},
    {3, "AEAudioConfigRunning"},
};
const Name kOutgoingCallFailedReasonNames[] = {
    {0, "OCFRTimeout"},
    {1, "OCFRReject"},
    {2, "OCFRUserNotFound"},
    {3, "OCFRInvalidDomain"},
    {4, "OCFRUserUnavailable"},
    {5, "OCFRAuthError"},
    {6, "OCFR-AuthInvalid"},
    {7, "OCFRUserBusy"},
    {8, "OCFRBye"},
    {9, "OCFRServerInternalError"},
    {10, "OCFRServiceUnavailable"},
    {11, "OCFRError"},
    {12, "OCFRCallParkError"},
    {13, "OCFRRegisterError"},
    {14, "OCFRForbidden"},
    {15, "OCFRBusyEverywhere"},
    {16, "OCFRRedirectError"},
    {17, "OCFRRedirectedToNonSipUrl"},
    {18, "OCFRNotAcceptableHere"},
    {19, "OCFRUnsupportedMediaType"},
};
const Name kNewCallErrorNames[] = {
    {0, "NCEConverged"},
    {1, "NCEOutgoingCall"},
    {2, "NCEActiveCall"},
};
const Name kResultCodeNames[] = {
    {0, "RCOK"},
    {1, "RCUserUnavailable"},
    {2, "RCBusyHere"},
    {3, "RCUserUnknown"},
    {4, "RCTimeout"},
    {5, "RCError"},
    {6, "RCNotConfirmed"},
    {7, "RCChallenged"},
    {8, "RCServiceUnavailable"},
    {9, "RCWebPushServiceUnavailable"},
    {10, "RCRegisterError"},
    {11, "RCRedirectError"},
    {12, "RCRedirectedToNonSipUrl"},
};
const Name kHangupReasonNames[] = {
    {0, "HURTimeout"},
    {1, "HURCancel"},
    {2, "HURLocalCancel"},
    {3, "HURBye"},
    {4, "HURLocalBye"},
    {5, "HURLocalDeclined"},
    {6, "HURIgnored"},
    {7, "HURMediaError"},
    {8, "HURRetrieved"},
    {9, "HURTransferred"},
};
const Name kHoldTypeNames[] = {
    {0, "HTLocal"},
    {1, "HTRemote"},
    {2, "HTParked"},
    {3, "HTParkedonHold"},
};
const Name kAudioQualityNames[] = {
    {0, "AQHighQuality"},
    {1, "AQLowQuality"},
    {2, "AQCurrentQuality"},
};
} // namespace

// The five serializers of a scalar type that soapcpp2 declares for it. A
// null written type writes no xsi:type; a null read type accepts any.
#define VRQSOAP_SCALAR(Name, Type, writtenType, readType, toText, fromText)                              \
    void soap_default_##Name(struct soap *, Type *value) { *value = 0; }                                 \
    const char *soap_##Name##2s(struct soap *soap, Type value) { return toText(soap, value); }          \
    int soap_s2##Name(struct soap *soap, const char *text, Type *value)                                 \
    {                                                                                                   \
        return fromText(soap, text, value);                                                             \
    }                                                                                                   \
    int soap_out_##Name(struct soap *soap, const char *tag, int id, const Type *value, const char *type) \
    {                                                                                                   \
        (void)type;                                                                                     \
        return writeText(soap, tag, id, value, SOAP_TYPE_##Name, writtenType,                           \
                         [&] { return soap_##Name##2s(soap, *value); });                                \
    }                                                                                                   \
    Type *soap_in_##Name(struct soap *soap, const char *tag, Type *value, const char *type)             \
    {                                                                                                   \
        (void)type;                                                                                     \
        return readScalar(soap, tag, value, readType, SOAP_TYPE_##Name, soap_s2##Name);                 \
    }

// Booleans: "false" and "true" out; a name or any integer in. The plain
// boolean travels without xsi:type and is read with any.
VRQSOAP_SCALAR(xsd__boolean, bool, type, type, booleanToText, booleanFromText)
VRQSOAP_SCALAR(plainBoolean, bool, nullptr, nullptr, booleanToText, booleanFromText)

// Numbers, and times as XML Schema dateTimes in UTC. The plain int travels
// without xsi:type and is read with any.
VRQSOAP_SCALAR(xsd__int, int, type, type, soap_int2s, (numberFromText<int, soap_s2int>))
VRQSOAP_SCALAR(plainInt, int, nullptr, nullptr, soap_int2s, (numberFromText<int, soap_s2int>))
VRQSOAP_SCALAR(xsd__unsignedInt, unsigned int, type, type, soap_unsignedInt2s,
               (numberFromText<unsigned int, soap_s2unsignedInt>))
VRQSOAP_SCALAR(xsd__unsignedLong, ULONG64, type, type, soap_ULONG642s, (numberFromText<ULONG64, soap_s2ULONG64>))
VRQSOAP_SCALAR(xsd__time, time_t, type, type, soap_dateTime2s, (numberFromText<time_t, soap_s2dateTime>))

// Enumerations: the name of a number out, or its decimal text; a name or
// any 32-bit integer in.
#define VRQSOAP_ENUM(Name)                                                                               \
    namespace {                                                                                          \
    const char *Name##ToText(struct soap *soap, int value) { return nameOf(soap, k##Name##Names, value); } \
    int Name##FromText(struct soap *soap, const char *text, int *value)                                  \
    {                                                                                                    \
        return numberOf(soap, text, k##Name##Names, *value);                                             \
    }                                                                                                    \
    }                                                                                                    \
    VRQSOAP_SCALAR(API__##Name, int, type, type, Name##ToText, Name##FromText)

VRQSOAP_ENUM(ASUState)
VRQSOAP_ENUM(PluginDisplayContext)
VRQSOAP_ENUM(VideoConfig)
VRQSOAP_ENUM(PacketTime)
VRQSOAP_ENUM(ConnectionSpeed)
VRQSOAP_ENUM(TelvoxMode)
VRQSOAP_ENUM(MostRecentEventType)
VRQSOAP_ENUM(FieldSpec)
VRQSOAP_ENUM(GroupSpec)
VRQSOAP_ENUM(ImStatus)
VRQSOAP_ENUM(PresenceState)
VRQSOAP_ENUM(AccessLevel)
VRQSOAP_ENUM(LoginStatus)
VRQSOAP_ENUM(LoginPhase)
VRQSOAP_ENUM(LogoutReason)
VRQSOAP_ENUM(CollabDoneCode)
VRQSOAP_ENUM(CollabType)
VRQSOAP_ENUM(VideoStatus)
VRQSOAP_ENUM(VideoWindowSize)
VRQSOAP_ENUM(VideoDirections)
VRQSOAP_ENUM(ActivationError)
VRQSOAP_ENUM(OutgoingCallFailedReason)
VRQSOAP_ENUM(NewCallError)
VRQSOAP_ENUM(ResultCode)
VRQSOAP_ENUM(HangupReason)
VRQSOAP_ENUM(HoldType)
VRQSOAP_ENUM(AudioQuality)
#undef VRQSOAP_ENUM
#undef VRQSOAP_SCALAR
