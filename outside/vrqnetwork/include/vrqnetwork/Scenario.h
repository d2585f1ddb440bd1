#pragma once
// The simulated service's description: its timing, DNS records, proxies and
// users with what happens to each of them. Read from a JSON file; a file
// that does not describe a service is refused with a ScenarioError naming
// the line and the value at fault.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vrqnetwork/IDNSListener.h"
#include "vrqnetwork/LocationInfo.h"
#include "vrqnetwork/PresenceStatusInfo.h"
#include "vrqnetwork/SipPhones.h"
#include "vrqnetwork/ScenarioCalls.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Net {

struct UserStore;
struct MessagingScenario;

class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
  // 1-based; 0 when the fault has no place in the file (it could not be read).
  int line() const { return line_; }

 private:
  int line_;
};

struct Scenario {
  struct Timing {
    std::int64_t stepMs = 150;       // between two steps of the registration road
    std::int64_t timeoutMs = 32000;  // a request nobody answers
    std::int64_t dnsMs = 40;         // a DNS answer
  };

  struct CertificateAlert {
    int reason = 0;
    std::vector<std::vector<unsigned char>> chain;
  };

  struct Proxy {
    std::string address;
    bool reachable = true;
    std::shared_ptr<CertificateAlert> certificateAlert;
  };

  // How the service answers one registration attempt of a user.
  struct Attempt {
    enum Kind { Accept, Refuse, Redirect, NoAnswer };
    Kind kind = Accept;
    int code = 200;
    std::string contact;  // Redirect: the proxy to try next
    std::wstring reason;  // the reason phrase given to the client
  };

  struct PresenceStep {
    std::int64_t atMs = 0;
    PresenceStatusInfo status;
    // The presence of each device (type 5 the aggregate); when given, the
    // step reports these instead of `status` alone.
    std::map<int, PresenceStatusInfo> devices;
  };

  struct Contact {
    std::wstring uri;
    std::wstring name;
    std::vector<PresenceStep> presence;
    std::int64_t repeatMs = 0;  // the presence steps start over after this long; 0: once
  };

  // Something the service does on its own, some time after registration.
  struct ServerEvent {
    enum Type {
      ForcedLogout,
      ReLogin,
      CertificateAlertEvent,
      Redirect,
      RedirectFailed,
      AssociatedUris,
      MessageWaiting,
      ProxyReachability,
      Challenge,
      XcapError,
      ClientCertificateRequest,
      ClientCertificateRefused,
      FIPSModeFailed,
      NetworkMode,
      FirewallDetection,
      PresenceInfoLoss,  // the presence of `uris[0]` is no longer known
    };
    std::int64_t atMs = 0;
    Type type = ForcedLogout;
    int reason = 0;                           // ForcedLogout, ReLogin: a DisconnectReason; NetworkMode: the
                                              // mode; FirewallDetection: the result
    std::string url;                          // Redirect
    std::vector<std::wstring> uris;           // AssociatedUris
    bool flag = false;                        // MessageWaiting: waiting; ProxyReachability: reachable;
                                              // NetworkMode: several modes to choose from
    unsigned enabledModes = 0;                // NetworkMode: the modes offered, bit n for mode n
    unsigned long error = 0;                  // XcapError: the error the client is asked about
    int failures = 1;                         // XcapError: failed tries before one succeeds
    std::shared_ptr<CertificateAlert> alert;  // CertificateAlertEvent
  };

  struct User {
    std::wstring name;
    std::wstring domain;
    std::wstring password;
    std::wstring displayName;
    int challenge = 407;            // 401, 407, or 0 for no authentication
    std::vector<Attempt> attempts;  // the last one repeats
    bool servicePackageFails = false;
    std::shared_ptr<ServicePackage> servicePackage;
    std::vector<Contact> contacts;
    std::vector<ServerEvent> events;
    Opi::LocationInfo locations;
    int permanentPresenceCode = 200;
    // The user's other SIP phones, reported after registration, and how long
    // one rings for a test call before it ends unanswered.
    std::vector<RegContact> sipPhones;
    std::int64_t tr87RingMs = 30000;
    // Lists, rules, requests to watch and address books (null: none).
    std::shared_ptr<const UserStore> store;
  };

  Timing timing;
  std::string dnsServer;  // empty: any server answers
  std::map<std::string, std::vector<IDNSListener::SRVRecord>> srv;
  std::map<std::string, std::string> addresses;
  std::vector<Proxy> proxies;
  std::vector<User> users;
  ScenarioCalls calls;
  // Parties, chat server and SMS service; null when the scenario has none.
  std::shared_ptr<const MessagingScenario> messaging;
  // The folder the scenario was loaded from (files its parties send), or
  // empty.
  std::wstring folder;

  // `source` names the text in messages ("demo.json:12: ...").
  static Scenario parse(const std::string& text, const std::string& source);
  static Scenario load(const std::wstring& path);

  // The form names are kept in (DNS names compare without case).
  static std::string dnsName(const std::string& name);
  // A proxy by its address, or by a host name the scenario's addresses map
  // to one.
  const Proxy* findProxy(const std::string& address) const;
  const User* findUser(const std::wstring& name, const std::wstring& domain) const;

 private:
  static Scenario parseChecked(const std::string& text, const std::string& source);
};

}  // namespace Net
}  // namespace VRQ
