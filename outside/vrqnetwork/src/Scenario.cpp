/*
 * Turns a JSON scenario text into a Scenario: timing, DNS answers, proxies, users with their
 * service package, contacts and events, calls and messaging. load() reads the file and calls
 * parse(), which runs parseChecked() and turns leftover JSON exceptions into ScenarioError. The
 * nesting depth is checked before the JSON parser runs, and each reader then walks one part of the
 * tree. The readers pass along the JSON path of the value at hand, so that an error can name its
 * place. Afterwards findProxy() and findUser() look up entries by the rules for names.
 */
#include "vrqnetwork/Scenario.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "JsonLineIndex.h"
#include "ScenarioPackage.h"
#include "ScenarioReader.h"
#include "ScenarioCallsReader.h"
#include "ServerStoreScenario.h"
#include "ScenarioMessaging.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/IConnectivityHandler.h"

namespace VRQ {
namespace Net {

namespace {

using nlohmann::json;

// DNS names compare without case.
std::string lower(std::string s) {
  // Changes ASCII letters only and does not depend on the locale, so the bytes of UTF-8 characters
  // pass through unchanged.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

using Reader = ScenarioReader;

// A scenario is a few levels deep; a file nested far deeper is refused
// before parsing, so no reader of it needs memory in proportion to its depth
// squared.
constexpr int kMaxDepth = 32;

// Counts open brackets in the raw text without parsing it, using constant memory. Brackets inside
// strings do not count, so the scan has to follow quotes and escapes.
void checkDepth(const std::string& text, const std::string& source) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so that an escaped quote does not end the string.
      // In "a\"[" the bracket is therefore still text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // The count is raised before the comparison: the 32nd open bracket passes and the 33rd
      // throws, with the line it stands on.
      if (++depth > kMaxDepth) {
        int line = lineAtOffset(text, i);
        throw ScenarioError(
            source + ":" + std::to_string(line) + ": nested more than " + std::to_string(kMaxDepth) + " levels deep",
            line);
      }
    } else if (c == '}' || c == ']') {
      // A stray closing bracket can take the count below zero. That does no harm, since the parser
      // stops at that bracket before it reaches any nesting behind it.
      --depth;
    }
  }
}

// Appends the decoded bytes to out and returns false at the first character that does not belong;
// out may then hold a part of the data, so callers must not use it. For "TWFu", T is 19 and W is
// 22, which makes 19 * 64 + 22 = 1238 with 12 bits; shifted right by 4 that gives 77, the letter
// M, and 4 bits wait for the next character.
bool base64Decode(const std::string& in, std::vector<unsigned char>& out) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // At most 12 bits are waiting at any time: up to 6 left over plus 6 new ones. Older bits drift
  // upwards and out of the unsigned value, and the mask with 0xFF keeps them out of the result.
  unsigned int bits = 0;
  int count = 0;
  std::size_t i = 0;
  for (; i < in.size() && in[i] != '='; ++i) {
    // Line breaks and spaces are skipped, so a certificate may be wrapped over several lines up to
    // its padding.
    if (in[i] == '\n' || in[i] == '\r' || in[i] == ' ') continue;
    int v = value(in[i]);
    if (v < 0) return false;
    bits = (bits << 6) | static_cast<unsigned int>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
    }
  }
  // After the first "=" only more of them may follow; a line break behind the padding is refused.
  for (; i < in.size(); ++i)
    if (in[i] != '=') return false;
  return true;
}

// Used both for a proxy's own alert and for the certificateAlert event. The chain keeps the order
// of the file, and a missing key leaves the default or an empty chain.
std::shared_ptr<Scenario::CertificateAlert> readAlert(const Reader& r, const json& v, const std::string& p) {
  r.object(v, p, {"reason", "certificates"});
  auto alert = std::make_shared<Scenario::CertificateAlert>();
  if (const json* x = r.find(v, "reason")) alert->reason = static_cast<int>(r.integer(*x, p + "/reason", 0, 255));
  if (const json* x = r.find(v, "certificates")) {
    r.array(*x, p + "/certificates");
    for (std::size_t i = 0; i < x->size(); ++i) {
      std::string ip = p + "/certificates/" + std::to_string(i);
      std::vector<unsigned char> der;
      // The lines after a failed check rely on r.fail() not returning; otherwise a half-decoded
      // certificate would join the chain.
      if (!base64Decode(r.str((*x)[i], ip), der)) r.fail(ip, "expected base64 DER");
      alert->chain.push_back(std::move(der));
    }
  }
  return alert;
}

// Does not check for unknown keys itself: the object is a whole presence step, whose keys,
// including "at" and "devices", readUser() has already checked.
PresenceStatusInfo readStatus(const Reader& r, const json& v, const std::string& p) {
  PresenceStatusInfo status;
  if (const json* x = r.find(v, "state")) status.setPresenceState(static_cast<int>(r.integer(*x, p + "/state", 0, 7)));
  if (const json* x = r.find(v, "note")) status.setNote(r.wstr(*x, p + "/note"));
  if (const json* x = r.find(v, "device")) status.setDeviceType(static_cast<int>(r.integer(*x, p + "/device", 0, 255)));
  if (const json* x = r.find(v, "permanent")) status.setPermanent(r.boolean(*x, p + "/permanent"));
  return status;
}

// Maps the answer to a kind: 200 leaves the default kind, 302 is a redirect, other codes from 300
// up are refusals, and 201 to 299 are an error.
Scenario::Attempt readAttempt(const Reader& r, const json& v, const std::string& p) {
  r.object(v, p, {"respond", "contact", "reason"});
  Scenario::Attempt a;
  const json& respond = r.need(v, p, "respond");
  // The type is tested first because get<std::string>() throws on a number. The text "timeout"
  // gives NoAnswer with code 408, whereas the number 408 is an ordinary refusal.
  if (respond.is_string() && respond.get<std::string>() == "timeout") {
    a.kind = Scenario::Attempt::NoAnswer;
    a.code = 408;
  } else {
    a.code = static_cast<int>(r.integer(respond, p + "/respond", 200, 699));
    if (a.code == 302) {
      a.kind = Scenario::Attempt::Redirect;
      // The contact is read for a 302 only; with another answer the key is accepted but has no
      // effect.
      if (const json* x = r.find(v, "contact")) a.contact = r.str(*x, p + "/contact");
    } else if (a.code >= 300) {
      a.kind = Scenario::Attempt::Refuse;
    } else if (a.code != 200) {
      r.fail(p + "/respond", "a registration is answered 200, a refusal from 300 up, or \"timeout\"");
    }
  }
  if (const json* x = r.find(v, "reason")) a.reason = r.wstr(*x, p + "/reason");
  return a;
}

// Builds the package from its JSON object. Most setters run only when their key is present, so the
// package's own defaults stand otherwise. Contact limits, mode labels, pickup and the MLPP user
// values are collected first and set together, because one setter takes them all.
std::shared_ptr<ServicePackage> readServicePackage(const Reader& r, const json& v, const std::string& p) {
  r.object(v, p,
           {"enabledFeatures", "simRing", "hotline", "presenceWatch", "oldPresence", "voiceMailNumber", "videoCodecs",
            "mlpp", "maxContacts", "maxFriends", "conferencePorts", "parkService", "groupPickup", "directedPickup",
            "targetedPickup", "meetMe", "dictionaries", "fixedModeLabel", "mobileModeLabel", "mobileModeLabel2",
            VRQ_SCENARIO_PACKAGE_RECORD_KEYS});
  auto pack = std::make_shared<ServicePackage>();
  if (const json* x = r.find(v, "enabledFeatures"))
    pack->setEnabledFeatures(static_cast<std::uint32_t>(r.integer(*x, p + "/enabledFeatures", 0, 0xFFFFFFFFLL)));
  if (const json* x = r.find(v, "simRing")) {
    // One switch in the file drives both arguments of the setter, so a scenario cannot set them
    // apart.
    bool on = r.boolean(*x, p + "/simRing");
    pack->setSimRing(on, on);
  }
  if (const json* x = r.find(v, "hotline")) pack->setHotlineService(r.boolean(*x, p + "/hotline"));
  if (const json* x = r.find(v, "presenceWatch")) {
    bool on = r.boolean(*x, p + "/presenceWatch");
    pack->setPresenceWatch(on, on);
  }
  // The package's buddy-list service, which puts the contact lists in the main window's View menu.
  if (const json* x = r.find(v, "oldPresence")) pack->setHaveOldPresence(r.boolean(*x, p + "/oldPresence"));
  if (const json* x = r.find(v, "voiceMailNumber")) pack->setVoiceMailNumber(r.wstr(*x, p + "/voiceMailNumber"));
  {
    // The accepted range starts at 1, so a 0 reaches setContactLimits() only when the key is
    // missing.
    int maxContacts = 0, maxFriends = 0;
    if (const json* x = r.find(v, "maxContacts"))
      maxContacts = static_cast<int>(r.integer(*x, p + "/maxContacts", 1, 1000000));
    if (const json* x = r.find(v, "maxFriends"))
      maxFriends = static_cast<int>(r.integer(*x, p + "/maxFriends", 1, 1000000));
    pack->setContactLimits(maxContacts, maxFriends);
  }
  if (const json* x = r.find(v, "parkService"))
    pack->setParkService(static_cast<int>(r.integer(*x, p + "/parkService", 0, 9)));
  {
    // The labels are passed by position, so keys and modes must stay in the same order. A missing
    // label is passed as an empty text.
    std::string modes[3];
    const char* keys[3] = {"fixedModeLabel", "mobileModeLabel", "mobileModeLabel2"};
    for (int i = 0; i < 3; ++i)
      if (const json* x = r.find(v, keys[i])) modes[i] = r.str(*x, p + "/" + keys[i]);
    pack->setModeTexts(modes[0], modes[1], modes[2]);
  }
  {
    ServicePackage::CallPickupParams pickup;
    if (const json* x = r.find(v, "groupPickup")) pickup.group = r.boolean(*x, p + "/groupPickup");
    if (const json* x = r.find(v, "directedPickup")) pickup.directed = r.boolean(*x, p + "/directedPickup");
    if (const json* x = r.find(v, "targetedPickup")) pickup.targeted = r.boolean(*x, p + "/targetedPickup");
    pack->setCallPickupParams(pickup);
  }
  if (const json* x = r.find(v, "conferencePorts"))
    pack->setMaxConferencePorts(static_cast<int>(r.integer(*x, p + "/conferencePorts", 1, 64)));
  if (const json* x = r.find(v, "meetMe")) {
    r.object(*x, p + "/meetMe", {"numbers", "accessCode", "chairPin", "webCollabUrl"});
    std::wstring numbers, accessCode;
    if (const json* n = r.find(*x, "numbers")) numbers = r.wstr(*n, p + "/meetMe/numbers");
    if (const json* a = r.find(*x, "accessCode")) accessCode = r.wstr(*a, p + "/meetMe/accessCode");
    pack->setMeetMe(numbers, accessCode);
  }
  readPackageRecords(r, v, p, *pack);
  if (const json* x = r.find(v, "videoCodecs")) {
    r.array(*x, p + "/videoCodecs");
    std::vector<std::string> codecs;
    for (std::size_t i = 0; i < x->size(); ++i)
      codecs.push_back(r.str((*x)[i], p + "/videoCodecs/" + std::to_string(i)));
    pack->setAllowedVideoCodecs(codecs);
  }
  // The dictionaries offered for download: name to base address.
  if (const json* x = r.find(v, "dictionaries")) {
    const std::string dp = p + "/dictionaries";
    // The keys are free names, so there is no fixed list for r.object() to check them against and
    // the type is tested by hand.
    if (!x->is_object()) r.fail(dp, "expected an object");
    std::map<std::wstring, std::wstring> dictionaries;
    for (auto it = x->begin(); it != x->end(); ++it) {
      const std::wstring name = fromUtf8(it.key());
      // A name has to be a single path component: "de_DE" passes, while "a/b" and "../de" are
      // refused.
      if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos || name.find(L"..") != std::wstring::npos)
        r.fail(dp + "/" + it.key(), "not a dictionary name");
      dictionaries[name] = r.wstr(it.value(), dp + "/" + it.key());
    }
    pack->setDictionaries(dictionaries);
  }
  if (const json* m = r.find(v, "mlpp")) {
    std::string mp = p + "/mlpp";
    r.object(*m, mp, {"enabled", "maxRoutine", "maxPrecedence", "namespaces"});
    if (const json* x = r.find(*m, "enabled")) pack->setMLPPEnabled(r.boolean(*x, mp + "/enabled"));
    // Keys left out keep the defaults of the struct, which is set on the package whenever "mlpp"
    // is present.
    ServicePackage::MLPPUserConfig user;
    if (const json* x = r.find(*m, "maxRoutine"))
      user.maxRoutineValue = static_cast<int>(r.integer(*x, mp + "/maxRoutine", 0, 255));
    if (const json* x = r.find(*m, "maxPrecedence"))
      user.maxPrecedenceValue = static_cast<int>(r.integer(*x, mp + "/maxPrecedence", 0, 255));
    pack->setMLPPUserConfig(user);
    if (const json* ns = r.find(*m, "namespaces")) {
      r.array(*ns, mp + "/namespaces");
      for (std::size_t i = 0; i < ns->size(); ++i) {
        std::string np = mp + "/namespaces/" + std::to_string(i);
        const json& n = r.object((*ns)[i], np, {"domain", "routine", "levels"});
        ServicePackage::MLPPNamespaceConfig config;
        config.networkDomain = r.str(r.need(n, np, "domain"), np + "/domain");
        if (const json* x = r.find(n, "routine"))
          config.routineValue = static_cast<int>(r.integer(*x, np + "/routine", 0, 255));
        if (const json* ls = r.find(n, "levels")) {
          r.array(*ls, np + "/levels");
          for (std::size_t j = 0; j < ls->size(); ++j) {
            std::string lp = np + "/levels/" + std::to_string(j);
            const json& l = r.object((*ls)[j], lp, {"name", "value", "preemptive"});
            ServicePackage::MLPPPriorityData level;
            // The order is the position in the list and independent of the value. Levels with the
            // values 0, 4 and 8 get the orders 0, 1 and 2, and find(8) returns the one with order
            // 2.
            level.order = static_cast<int>(j);
            level.value = static_cast<int>(r.integer(r.need(l, lp, "value"), lp + "/value", 0, 255));
            if (const json* x = r.find(l, "name")) level.name = r.str(*x, lp + "/name");
            if (const json* x = r.find(l, "preemptive")) level.preemptive = r.boolean(*x, lp + "/preemptive");
            config.levels.push_back(level);
          }
        }
        // Added only once its levels are complete.
        pack->addMLPPNamespace(config);
      }
    }
  }
  return pack;
}

// Reads one timed event. The key list covers all event types together, so a key that belongs to
// another type is accepted and not read. Several types share a field: reason holds a logout
// reason, a network mode or a firewall result, and flag holds waiting, reachable or multipleModes,
// so e.type must be looked at before them.
Scenario::ServerEvent readEvent(const Reader& r, const json& v, const std::string& p) {
  r.object(v, p,
           {"at", "type", "reason", "url", "uris", "waiting", "reachable", "error", "failures", "alert", "mode",
            "enabledModes", "multipleModes", "result", "uri"});
  Scenario::ServerEvent e;
  e.atMs = r.delay(r.need(v, p, "at"), p + "/at");
  std::string type = r.str(r.need(v, p, "type"), p + "/type");
  using E = Scenario::ServerEvent;
  if (type == "forcedLogout") {
    e.type = E::ForcedLogout;
    // Stands when the event gives no reason; the texts below are the only others accepted.
    e.reason = IConnectivityHandler::ConvergedForcedLogout;
    if (const json* x = r.find(v, "reason")) {
      std::string reason = r.str(*x, p + "/reason");
      if (reason == "ConvergedForcedLogout")
        e.reason = IConnectivityHandler::ConvergedForcedLogout;
      else if (reason == "ConvergedForcedLogoutOnError")
        e.reason = IConnectivityHandler::ConvergedForcedLogoutOnError;
      else if (reason == "ConvergedForcedLogoutOnActiveCalls")
        e.reason = IConnectivityHandler::ConvergedForcedLogoutOnActiveCalls;
      else if (reason == "ModeChange")
        e.reason = IConnectivityHandler::ModeChange;
      else
        r.fail(p + "/reason", "not a forced-logout reason");
    }
  } else if (type == "reLogin" || type == "reLoginPermMoved") {
    e.type = E::ReLogin;
    e.reason = type == "reLogin" ? IConnectivityHandler::ReLogin : IConnectivityHandler::ReLoginPermMoved;
  } else if (type == "certificateAlert") {
    e.type = E::CertificateAlertEvent;
    e.alert = readAlert(r, r.need(v, p, "alert"), p + "/alert");
  } else if (type == "redirect") {
    e.type = E::Redirect;
    e.url = r.str(r.need(v, p, "url"), p + "/url");
  } else if (type == "redirectFailed") {
    e.type = E::RedirectFailed;
  } else if (type == "associatedUris") {
    e.type = E::AssociatedUris;
    const json& uris = r.array(r.need(v, p, "uris"), p + "/uris");
    for (std::size_t i = 0; i < uris.size(); ++i) e.uris.push_back(r.wstr(uris[i], p + "/uris/" + std::to_string(i)));
  } else if (type == "messageWaiting") {
    e.type = E::MessageWaiting;
    e.flag = r.boolean(r.need(v, p, "waiting"), p + "/waiting");
  } else if (type == "proxyReachability") {
    e.type = E::ProxyReachability;
    e.flag = r.boolean(r.need(v, p, "reachable"), p + "/reachable");
  } else if (type == "challenge") {
    e.type = E::Challenge;
  } else if (type == "xcapError") {
    e.type = E::XcapError;
    // The limit is written as a long long because 0xFFFFFFFF, the largest 32-bit value, does not
    // fit a signed 32-bit number.
    e.error = static_cast<unsigned long>(r.integer(r.need(v, p, "error"), p + "/error", 0, 0xFFFFFFFFLL));
    if (const json* x = r.find(v, "failures")) e.failures = static_cast<int>(r.integer(*x, p + "/failures", 1, 100));
  } else if (type == "clientCertificateRequest") {
    e.type = E::ClientCertificateRequest;
  } else if (type == "clientCertificateRefused") {
    e.type = E::ClientCertificateRefused;
  } else if (type == "fipsModeFailed") {
    e.type = E::FIPSModeFailed;
  } else if (type == "networkMode") {
    e.type = E::NetworkMode;
    e.reason = static_cast<int>(r.integer(r.need(v, p, "mode"), p + "/mode", 0, 255));
    if (const json* x = r.find(v, "enabledModes")) {
      const json& modes = r.array(*x, p + "/enabledModes");
      // Each listed mode sets the bit of its number: modes 0 and 2 give 1 | 4 = 5. A repeated mode
      // changes nothing, and the range up to 6 keeps the shift small.
      for (std::size_t i = 0; i < modes.size(); ++i)
        e.enabledModes |= 1u << r.integer(modes[i], p + "/enabledModes/" + std::to_string(i), 0, 6);
    }
    if (const json* x = r.find(v, "multipleModes")) e.flag = r.boolean(*x, p + "/multipleModes");
  } else if (type == "presenceInfoLoss") {
    e.type = E::PresenceInfoLoss;
    // This event carries a single URI, stored as an entry of the same list that associatedUris
    // fills.
    e.uris.push_back(r.wstr(r.need(v, p, "uri"), p + "/uri"));
  } else if (type == "firewallDetection") {
    e.type = E::FirewallDetection;
    e.reason = static_cast<int>(r.integer(r.need(v, p, "result"), p + "/result", 0, 255));
  } else {
    r.fail(p + "/type", "unknown event type \"" + type + "\"");
  }
  return e;
}

// Reads one user with everything the service holds for it. Cross-checks between entries, such as
// rising presence times or known parent locations, are made while reading, so the entries a check
// refers to must already be there.
Scenario::User readUser(const Reader& r, const json& v, const std::string& p) {
  r.object(v, p,
           {"name", "domain", "password", "displayName", "challenge", "attempts", "servicePackage",
            "servicePackageFails", "contacts", "events", "permanentPresenceCode", "locations",
            // What the service keeps for the user (ScenarioServerStore.cpp).
            "lists", "listsState", "presRules", "watchRequests", "pendingKeptDays", "refuseStores",
            "globalAddressBooks", "ownDevices", "onDemand", "attendedUsers", "sipPhones", "tr87RingMs"});
  Scenario::User u;
  u.name = r.wstr(r.need(v, p, "name"), p + "/name");
  if (u.name.empty()) r.fail(p + "/name", "a user needs a name");
  if (const json* x = r.find(v, "domain")) u.domain = r.wstr(*x, p + "/domain");
  if (const json* x = r.find(v, "password")) u.password = r.wstr(*x, p + "/password");
  // Has to be read before the service package, which is given this name further down.
  if (const json* x = r.find(v, "displayName")) u.displayName = r.wstr(*x, p + "/displayName");
  if (const json* x = r.find(v, "challenge")) {
    // The range check refuses values that are no code at all; the next line then leaves only 401,
    // 407 and 0.
    u.challenge = static_cast<int>(r.integer(*x, p + "/challenge", 0, 999));
    if (u.challenge != 0 && u.challenge != 401 && u.challenge != 407)
      r.fail(p + "/challenge", "expected 401, 407 or 0");
  }
  if (const json* xs = r.find(v, "attempts")) {
    r.array(*xs, p + "/attempts");
    for (std::size_t i = 0; i < xs->size(); ++i)
      u.attempts.push_back(readAttempt(r, (*xs)[i], p + "/attempts/" + std::to_string(i)));
  }
  if (const json* x = r.find(v, "servicePackage")) u.servicePackage = readServicePackage(r, *x, p + "/servicePackage");
  // The service provisions the name it knows the user by with the package.
  if (u.servicePackage) u.servicePackage->setUserDisplayName(u.displayName);
  if (const json* x = r.find(v, "servicePackageFails"))
    u.servicePackageFails = r.boolean(*x, p + "/servicePackageFails");
  if (const json* x = r.find(v, "permanentPresenceCode"))
    u.permanentPresenceCode = static_cast<int>(r.integer(*x, p + "/permanentPresenceCode", 100, 699));
  if (const json* ps = r.find(v, "sipPhones")) {
    r.array(*ps, p + "/sipPhones");
    for (std::size_t i = 0; i < ps->size(); ++i) {
      const std::string pp = p + "/sipPhones/" + std::to_string(i);
      const json& c = r.object((*ps)[i], pp, {"instance", "name", "state", "deviceId"});
      RegContact phone;
      phone.instanceId = r.wstr(r.need(c, pp, "instance"), pp + "/instance");
      if (const json* x = r.find(c, "name")) phone.displayName = r.wstr(*x, pp + "/name");
      // Set before the optional key is looked up, so a phone without a "state" counts as active.
      phone.registrationState = L"active";
      if (const json* x = r.find(c, "state")) phone.registrationState = r.wstr(*x, pp + "/state");
      // The instance id doubles as device id unless the scenario names another one.
      phone.deviceId = phone.instanceId;
      if (const json* x = r.find(c, "deviceId")) phone.deviceId = r.wstr(*x, pp + "/deviceId");
      u.sipPhones.push_back(phone);
    }
  }
  // In milliseconds, up to 3600000, which is one hour.
  if (const json* x = r.find(v, "tr87RingMs")) u.tr87RingMs = r.integer(*x, p + "/tr87RingMs", 0, 3600000);
  if (const json* cs = r.find(v, "contacts")) {
    r.array(*cs, p + "/contacts");
    for (std::size_t i = 0; i < cs->size(); ++i) {
      std::string cp = p + "/contacts/" + std::to_string(i);
      const json& c = r.object((*cs)[i], cp, {"uri", "name", "presence", "repeatMs"});
      Scenario::Contact contact;
      contact.uri = r.wstr(r.need(c, cp, "uri"), cp + "/uri");
      if (const json* x = r.find(c, "name")) contact.name = r.wstr(*x, cp + "/name");
      if (const json* x = r.find(c, "repeatMs")) {
        contact.repeatMs = r.delay(*x, cp + "/repeatMs");
        // Faster cycles would only keep the library's thread busy.
        if (contact.repeatMs != 0 && contact.repeatMs < 100) r.fail(cp + "/repeatMs", "0, or at least 100");
      }
      if (const json* ps = r.find(c, "presence")) {
        r.array(*ps, cp + "/presence");
        // Starts at 0 for each contact, since the times of different contacts are independent of
        // each other.
        std::int64_t last = 0;
        for (std::size_t j = 0; j < ps->size(); ++j) {
          std::string sp = cp + "/presence/" + std::to_string(j);
          const json& s = r.object((*ps)[j], sp, {"at", "state", "note", "device", "permanent", "devices"});
          Scenario::PresenceStep step;
          step.atMs = r.delay(r.need(s, sp, "at"), sp + "/at");
          // Equal times are allowed: 0, 500, 500 passes, while 500, 400 fails at the second step.
          if (step.atMs < last) r.fail(sp + "/at", "presence steps go forward in time");
          last = step.atMs;
          step.status = readStatus(r, s, sp);
          if (const json* ds = r.find(s, "devices"))
            step.devices = readDeviceRecords(r, *ds, sp + "/devices");
          contact.presence.push_back(step);
        }
        // The cycle has to outlast its steps: with the last step at 5000, a repeat of 5000 is
        // refused and 5001 accepted. A repeat of 0 is exempt from this and from the lower limit of
        // 100.
        if (contact.repeatMs != 0 && contact.repeatMs <= last)
          r.fail(cp + "/repeatMs", "must be longer than the last presence step");
      }
      u.contacts.push_back(contact);
    }
  }
  if (const json* ls = r.find(v, "locations")) {
    r.array(*ls, p + "/locations");
    for (std::size_t i = 0; i < ls->size(); ++i) {
      std::string lp = p + "/locations/" + std::to_string(i);
      const json& l = r.object((*ls)[i], lp, {"id", "parent", "name"});
      // The range ends at 0xFFFFFFFE, one below the largest 32-bit value, for ids and parents
      // alike.
      auto id = static_cast<std::uint32_t>(r.integer(r.need(l, lp, "id"), lp + "/id", 0, 0xFFFFFFFELL));
      std::uint32_t parent = Opi::LocationInfo::kNoParent;
      if (const json* x = r.find(l, "parent")) {
        parent = static_cast<std::uint32_t>(r.integer(*x, lp + "/parent", 0, 0xFFFFFFFELL));
        // A parent must be listed earlier, and the entry itself is not added yet, so no location
        // can be its own ancestor. Code that walks up the parents therefore comes to an end.
        if (u.locations.find(parent) == nullptr) r.fail(lp + "/parent", "names no location listed before it");
      }
      if (u.locations.find(id) != nullptr) r.fail(lp + "/id", "a second location with this id");
      u.locations.addLocation(id, parent, r.str(r.need(l, lp, "name"), lp + "/name"));
    }
  }
  // Gets the whole user object, not one key of it, because its entries lie side by side with the
  // others.
  u.store = readUserStore(r, v, p);
  if (const json* es = r.find(v, "events")) {
    r.array(*es, p + "/events");
    for (std::size_t i = 0; i < es->size(); ++i)
      u.events.push_back(readEvent(r, (*es)[i], p + "/events/" + std::to_string(i)));
  }
  return u;
}

}  // namespace

// The form in which parse() stores the keys of srv and addresses. A lookup in these maps must pass
// its name through here, or a name with capitals is not found.
std::string Scenario::dnsName(const std::string& name) { return lower(name); }

Scenario Scenario::parse(const std::string& text, const std::string& source) {
  try {
    return parseChecked(text, source);
  } catch (const nlohmann::json::exception& e) {
    // Every value is checked before it is read; this is the net under that.
    throw ScenarioError(source + ": " + e.what(), 0);
  }
}

Scenario Scenario::parseChecked(const std::string& text, const std::string& source) {
  // Must come before json::parse(), which would otherwise build the deep tree first.
  checkDepth(text, source);
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // The parser counts bytes from 1 and lineAtOffset() is given an offset from 0, so byte 1
    // becomes offset 0. A byte of 0 is kept at 0, since the subtraction would wrap around.
    int line = lineAtOffset(text, e.byte == 0 ? 0 : e.byte - 1);
    std::string what = e.what();
    // nlohmann's message starts with its own tags; keep the part after them.
    std::size_t start = what.find("syntax error");
    // If the marker is not found the message is kept as it is.
    if (start != std::string::npos) what = what.substr(start);
    // It ends with the text last read, which may be a password: never shown.
    std::size_t lastRead = what.find("; last read:");
    if (lastRead != std::string::npos) what.erase(lastRead);
    throw ScenarioError(source + ":" + std::to_string(line) + ": " + what, line);
  }
  Reader r(text, source);
  // Sections are optional: a missing one leaves the defaults of the Scenario.
  r.object(root, "", {"service", "dns", "proxies", "users", "messaging", "calls"});
  Scenario s;
  if (const json* t = r.find(root, "service")) {
    r.object(*t, "/service", {"name", "stepMs", "timeoutMs", "dnsMs"});
    // Checked to be a text, but the value is not stored.
    if (const json* x = r.find(*t, "name")) r.str(*x, "/service/name");
    if (const json* x = r.find(*t, "stepMs")) s.timing.stepMs = r.delay(*x, "/service/stepMs");
    if (const json* x = r.find(*t, "timeoutMs")) s.timing.timeoutMs = r.delay(*x, "/service/timeoutMs");
    if (const json* x = r.find(*t, "dnsMs")) s.timing.dnsMs = r.delay(*x, "/service/dnsMs");
  }
  if (const json* d = r.find(root, "dns")) {
    r.object(*d, "/dns", {"server", "srv", "addresses"});
    if (const json* x = r.find(*d, "server")) s.dnsServer = r.str(*x, "/dns/server");
    if (const json* srv = r.find(*d, "srv")) {
      // The keys are the DNS names themselves, so any key is allowed here.
      if (!srv->is_object()) r.fail("/dns/srv", "expected an object");
      for (auto it = srv->begin(); it != srv->end(); ++it) {
        std::string np = "/dns/srv/" + it.key();
        r.array(it.value(), np);
        std::vector<IDNSListener::SRVRecord> records;
        for (std::size_t i = 0; i < it.value().size(); ++i) {
          std::string rp = np + "/" + std::to_string(i);
          const json& rec = r.object(it.value()[i], rp, {"target", "port", "priority", "weight", "ttl"});
          IDNSListener::SRVRecord record;
          record.target = r.str(r.need(rec, rp, "target"), rp + "/target");
          // The port must be at least 1, while priority, weight and ttl may be 0 and may be left
          // out.
          record.port = static_cast<std::uint16_t>(r.integer(r.need(rec, rp, "port"), rp + "/port", 1, 65535));
          if (const json* x = r.find(rec, "priority"))
            record.priority = static_cast<std::uint16_t>(r.integer(*x, rp + "/priority", 0, 65535));
          if (const json* x = r.find(rec, "weight"))
            record.weight = static_cast<std::uint16_t>(r.integer(*x, rp + "/weight", 0, 65535));
          if (const json* x = r.find(rec, "ttl"))
            record.ttl = static_cast<std::uint32_t>(r.integer(*x, rp + "/ttl", 0, 0xFFFFFFFFLL));
          records.push_back(record);
        }
        // Two names that differ only in case end up under one key, and the one visited later
        // replaces the records of the first.
        s.srv[lower(it.key())] = records;
      }
    }
    if (const json* a = r.find(*d, "addresses")) {
      if (!a->is_object()) r.fail("/dns/addresses", "expected an object");
      for (auto it = a->begin(); it != a->end(); ++it)
        s.addresses[lower(it.key())] = r.str(it.value(), "/dns/addresses/" + it.key());
    }
  }
  if (const json* ps = r.find(root, "proxies")) {
    r.array(*ps, "/proxies");
    for (std::size_t i = 0; i < ps->size(); ++i) {
      std::string pp = "/proxies/" + std::to_string(i);
      // An address is required for each proxy; reachability and alert fall back to the defaults of
      // Proxy.
      const json& p = r.object((*ps)[i], pp, {"address", "reachable", "certificateAlert"});
      Proxy proxy;
      proxy.address = r.str(r.need(p, pp, "address"), pp + "/address");
      if (const json* x = r.find(p, "reachable")) proxy.reachable = r.boolean(*x, pp + "/reachable");
      if (const json* x = r.find(p, "certificateAlert"))
        proxy.certificateAlert = readAlert(r, *x, pp + "/certificateAlert");
      s.proxies.push_back(proxy);
    }
  }
  if (const json* calls = r.find(root, "calls"))
    s.calls = readScenarioCalls(*calls, "/calls", [&r](const std::string& path, const std::string& what) {
      r.fail(path, what);
    });
  if (const json* us = r.find(root, "users")) {
    r.array(*us, "/users");
    for (std::size_t i = 0; i < us->size(); ++i)
      s.users.push_back(readUser(r, (*us)[i], "/users/" + std::to_string(i)));
  }
  // Runs after both calls and users are read: the assignment to s.calls above would discard
  // numbers added earlier. Users without a package or without a number add nothing, and two users
  // with the same number add it twice.
  for (const User& u : s.users)
    if (u.servicePackage != nullptr && !u.servicePackage->getVoiceMailNumber().empty())
      s.calls.voiceMailNumbers.push_back(u.servicePackage->getVoiceMailNumber());
  if (const json* m = r.find(root, "messaging"))
    s.messaging = readMessagingScenario(*m, "/messaging", [&r](const std::string& p, const std::string& what) {
      r.fail(p, what);
    });
  return s;
}

// Reads the whole file and parses it under its bare file name, which then stands in error
// messages.
Scenario Scenario::load(const std::wstring& path) {
  std::string narrow = toCurrentCodePage(path);
  // Binary mode keeps the bytes as they are on disk, so the offsets used to find line numbers fit
  // the file.
  std::ifstream in(narrow, std::ios::binary);
  if (!in) throw ScenarioError("cannot read the scenario file " + narrow, 0);
  std::ostringstream text;
  text << in.rdbuf();
  // Without a slash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  // "tests/a.json" becomes "a.json".
  std::string name = narrow.substr(narrow.find_last_of('/') + 1);
  Scenario s = parse(text.str(), name);
  const std::size_t slash = path.find_last_of(L'/');
  // The folder of the scenario without its trailing slash: "tests/a.json" gives "tests", and a
  // bare file name gives the current folder.
  s.folder = slash == std::wstring::npos ? L"." : path.substr(0, slash);
  return s;
}

// Looks for a proxy listed under the address as given and, failing that, under what the scenario's
// DNS addresses resolve it to. Only one step is resolved, so an address that is itself a name in
// the map is not followed further. Returns null without a match; the pointer leads into proxies
// and is valid only while that list is unchanged.
const Scenario::Proxy* Scenario::findProxy(const std::string& address) const {
  for (const auto& p : proxies)
    if (equalsIgnoreCase(p.address, address)) return &p;
  auto resolved = addresses.find(dnsName(address));
  if (resolved == addresses.end()) return nullptr;
  for (const auto& p : proxies)
    if (equalsIgnoreCase(p.address, resolved->second)) return &p;
  return nullptr;
}

// An empty domain on either side matches any domain. The first match wins, so a user listed
// without a domain hides a later one of the same name that has the exact domain. The result is
// null if nobody matches, and points into users otherwise.
const Scenario::User* Scenario::findUser(const std::wstring& name, const std::wstring& domain) const {
  for (const auto& u : users)
    if (equalsIgnoreCase(u.name, name) && (domain.empty() || u.domain.empty() || equalsIgnoreCase(u.domain, domain)))
      return &u;
  return nullptr;
}

}  // namespace Net
}  // namespace VRQ
