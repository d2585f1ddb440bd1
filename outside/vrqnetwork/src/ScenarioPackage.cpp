/*
 * Overlays JSON values on the records a ServicePackage already has. readPackageRecords takes a
 * copy of them, lets the helpers write into that copy through pointers, and stores it back at the
 * end. Values that the JSON leaves out stay as they were. Nested records go through
 * readPackageRecord, which refuses keys it does not know, while strings and values directly under
 * `v` are looked up one by one.
 */
#include "ScenarioPackage.h"

#include <utility>

namespace VRQ {
namespace Net {

namespace {

// One field of a record: a flag or a number, under the record's key.
struct PackageField {
  // Compared with the JSON key by content, and spelled as the scenario writes it.
  const char* key;
  // Exactly one of the two pointers is set, and that choice also decides which JSON type is
  // accepted. Neither is owned; both lead into the caller's records.
  bool* flag;
  int* number;
};

// These two are the way fields get built, which keeps the other pointer null. The value must
// outlive the returned field.
PackageField packageFlag(const char* key, bool& value) { return PackageField{key, &value, nullptr}; }
PackageField packageNumber(const char* key, int& value) { return PackageField{key, nullptr, &value}; }

// Walks the keys present in the JSON, not the list of fields, so fields without a key are left
// untouched and an unknown key is noticed. A missing record changes nothing, and an empty object
// is accepted with the same effect.
void readPackageRecord(const ScenarioReader& r, const json& v, const std::string& path, const char* key,
                       std::initializer_list<PackageField> fields) {
  const json* record = r.find(v, key);
  if (record == nullptr) return;
  const std::string p = path + "/" + key;
  if (!record->is_object()) r.fail(p, "expected an object");
  for (auto it = record->begin(); it != record->end(); ++it) {
    const PackageField* field = nullptr;
    for (const PackageField& f : fields)
      if (it.key() == f.key) field = &f;
    // r.fail has to leave the function here, because `field` is dereferenced just below.
    if (field == nullptr) r.fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    const std::string fp = p + "/" + it.key();
    // The flag pointer selects the kind of read. Numbers may span -2147483648 to 2147483647, so
    // the cast to a 32-bit int keeps the value.
    if (field->flag != nullptr)
      *field->flag = r.boolean(it.value(), fp);
    else
      *field->number = static_cast<int>(r.integer(it.value(), fp, -2147483647LL - 1, 2147483647LL));
  }
}

// Shared by "presence" and "presencePrefs", which have the same fields but fill separate structs;
// a field added here is accepted in both.
void readPresenceRecord(const ScenarioReader& r, const json& v, const std::string& p, const char* key,
                        ServicePackage::PresenceParams& x) {
  readPackageRecord(
      r, v, p, key,
      {packageFlag("autoPresence", x.autoPresence), packageFlag("autoPresenceOTP", x.autoPresenceOTP),
       packageFlag("enhancedAuthorizationNotSet", x.enhancedAuthorizationNotSet),
       packageFlag("enhancedAuthorization", x.enhancedAuthorization),
       packageNumber("autoPresenceInactiveTimer", x.autoPresenceInactiveTimer),
       packageNumber("buddiesPerClient", x.buddiesPerClient), packageNumber("buddiesPerUser", x.buddiesPerUser)});
}

// Serves "clid" and "clidPrefs" in the same way, each with its own struct.
void readClidRecord(const ScenarioReader& r, const json& v, const std::string& p, const char* key,
                    ServicePackage::CLIDParams& x) {
  readPackageRecord(r, v, p, key,
                    {packageFlag("namePrivacy", x.namePrivacy), packageFlag("mediaPrivacy", x.mediaPrivacy)});
}

}  // namespace

void readPackageRecords(const ScenarioReader& r, const json& v, const std::string& p, ServicePackage& pack) {
  // Work happens on this copy, and the field pointers below lead into it. If a read throws,
  // setRecords is not reached and the package keeps its former records.
  ServicePackage::Records x = pack.getRecords();
  readPackageRecord(r, v, p, "adHoc", {packageNumber("maxPorts", x.adHoc.maxPorts)});
  readPresenceRecord(r, v, p, "presence", x.presence);
  readPresenceRecord(r, v, p, "presencePrefs", x.presencePrefs);
  // The JSON key differs from the member: "simRingParams" fills x.simRing.
  readPackageRecord(r, v, p, "simRingParams",
                    {packageFlag("simRingMode", x.simRing.simRingMode),
                     packageFlag("convergedMode", x.simRing.convergedMode), packageFlag("enabled", x.simRing.enabled)});
  readPackageRecord(r, v, p, "video", {packageFlag("videoUseH263Codec", x.video.videoUseH263Codec)});
  readPackageRecord(r, v, p, "qos",
                    {packageNumber("qosSig", x.qos.qosSig), packageNumber("qosAudio", x.qos.qosAudio),
                     packageNumber("qosVideo", x.qos.qosVideo), packageNumber("qos8021p", x.qos.qos8021p)});
  // A bare number from 0 to 2 directly under `v`, although it lands in a nested struct, so
  // readPackageRecord, which expects an object, doesn't fit.
  if (const json* a = r.find(v, "accessLevel"))
    x.accessRestrict.accessLevel = static_cast<int>(r.integer(*a, p + "/accessLevel", 0, 2));
  readPackageRecord(r, v, p, "addressBook", {packageNumber("maxEntries", x.addressBook.maxEntries)});
  readPackageRecord(r, v, p, "callPark",
                    {packageFlag("autoRetrieveParkedCalls", x.callPark.autoRetrieveParkedCalls),
                     packageNumber("autoRetrieveTimer", x.callPark.autoRetrieveTimer)});
  readClidRecord(r, v, p, "clid", x.clid);
  readClidRecord(r, v, p, "clidPrefs", x.clidPrefs);
  readPackageRecord(r, v, p, "collab",
                    {packageFlag("haveSendFile", x.collab.haveSendFile),
                     packageFlag("haveTransferClipboard", x.collab.haveTransferClipboard),
                     packageFlag("haveSendWebPage", x.collab.haveSendWebPage),
                     packageFlag("haveShareWhiteboard", x.collab.haveShareWhiteboard)});
  readPackageRecord(r, v, p, "allowedClients",
                    {packageFlag("haveSoftphone", x.allowedClients.haveSoftphone),
                     packageFlag("havePellinet", x.allowedClients.havePellinet),
                     packageFlag("havePellinetSIP", x.allowedClients.havePellinetSIP),
                     packageFlag("haveMOC", x.allowedClients.haveMOC)});
  if (const json* s = r.find(v, "serverUrl")) x.serverUrl = r.str(*s, p + "/serverUrl");
  // Its values are strings, which PackageField cannot carry, so they are read singly. They are
  // stored at the top of the records and not in a nested struct.
  if (const json* m = r.find(v, "meetMe")) {
    if (const json* c = r.find(*m, "chairPin")) x.chairPin = r.wstr(*c, p + "/meetMe/chairPin");
    if (const json* w = r.find(*m, "webCollabUrl")) x.webCollabUrl = r.wstr(*w, p + "/meetMe/webCollabUrl");
  }
  if (const json* d = r.find(v, "defaultPackage")) x.defaultPackage = r.boolean(*d, p + "/defaultPackage");
  if (const json* d = r.find(v, "voice")) x.voice = r.boolean(*d, p + "/voice");
  if (const json* d = r.find(v, "haveVideo")) x.videoAllowed = r.boolean(*d, p + "/haveVideo");
  // -1 is the lowest value let through; a missing key keeps the limit from the existing records.
  if (const json* d = r.find(v, "videoBandwidthLimit"))
    x.videoBandwidthLimit = static_cast<int>(r.integer(*d, p + "/videoBandwidthLimit", -1, 100000000));
  // Flags that sit directly under `v`, paired with their targets in the working copy. Adding a
  // pair here is enough for the loop to read it.
  const std::pair<const char*, bool*> services[] = {
      {"haveAdvScreening", &x.haveAdvScreening},         {"haveQoS", &x.haveQoS},
      {"haveAccessRestrict", &x.haveAccessRestrict},     {"haveAddressBook", &x.haveAddressBook},
      {"haveAssistantSupport", &x.haveAssistantSupport}, {"haveCallWaitingDisable", &x.haveCallWaitingDisable},
      {"haveCLID", &x.haveCLID},
  };
  for (const auto& service : services)
    if (const json* d = r.find(v, service.first)) *service.second = r.boolean(*d, p + "/" + service.first);
  // Comes last, so that the package receives all the changes together or, after a fault, none.
  pack.setRecords(x);
}

}  // namespace Net
}  // namespace VRQ
