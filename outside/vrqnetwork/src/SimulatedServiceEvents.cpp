// The simulated service's DNS, presence, server-raised events and XCAP
// requests; the registration road is in SimulatedService.cpp.

#include <arpa/inet.h>

#include "Misc/DbgMsg.h"
#include "SimulatedCalls.h"
#include "SimulatedServerStore.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/SSLEvent.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQ {
namespace Net {

namespace {

// Error codes of DNS failures: the answer's RCODE, or a time-out.
constexpr int kDnsNameError = 3;
constexpr int kDnsTimeout = 110;

bool isAddressLiteral(const std::string& host) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// The owner names an SRV query asks, in order. A name that is already an
// owner name ("_sip._udp.example.test") is asked as it is; for a domain the
// library asks for its SIP service over each transport, UDP first, as a
// resolver does, and the first name that has records answers.
std::vector<std::string> srvOwnerNames(const std::string& name) {
  if (!name.empty() && name[0] == '_') return {name};
  return {"_sip._udp." + name, "_sip._tcp." + name, "_sips._tcp." + name};
}

}  // namespace

// --- DNS --------------------------------------------------------------------

void SimulatedService::initDNS(const NetLink& link) {
  post([this, link] {
    dnsOpen_ = true;
    dnsLink_ = link;
    ++dnsGeneration_;
  });
}

void SimulatedService::closeDNS() {
  post([this] {
    dnsOpen_ = false;
    // Answers still due are not sent.
    ++dnsGeneration_;
  });
}

void SimulatedService::answerDns(std::uint64_t query, std::function<void()> answer) {
  const unsigned g = dnsGeneration_;
  if (!dnsOpen_) {
    events_->onDNSFailure(query, kDnsTimeout, L"DNS client is closed");
    return;
  }
  if (!scenario_.dnsServer.empty() && scenario_.dnsServer != dnsLink_.remoteAddress) {
    // Only the service's own DNS server answers; any other stays silent.
    after(scenario_.timing.timeoutMs, [this, g, query] {
      if (g == dnsGeneration_)
        events_->onDNSFailure(query, kDnsTimeout, L"No answer from DNS server " + fromUtf8(dnsLink_.remoteAddress));
    });
    return;
  }
  after(scenario_.timing.dnsMs, [this, g, answer] {
    if (g == dnsGeneration_) answer();
  });
}

void SimulatedService::querySRV(std::uint64_t query, const std::string& name) {
  post([this, query, name] {
    answerDns(query, [this, query, name] {
      // A name without records but with an entry answers empty, as a
      // resolver's NODATA; one the service does not know at all fails.
      const std::vector<IDNSListener::SRVRecord>* found = nullptr;
      for (const std::string& owner : srvOwnerNames(name)) {
        auto it = scenario_.srv.find(Scenario::dnsName(owner));
        if (it == scenario_.srv.end()) continue;
        if (found == nullptr || found->empty()) found = &it->second;
        if (!found->empty()) break;
      }
      if (found == nullptr)
        events_->onDNSFailure(query, kDnsNameError, L"No SRV records for " + fromUtf8(name));
      else
        events_->onSRVResponse(query, *found);
    });
  });
}

void SimulatedService::queryAddress(std::uint64_t query, const std::string& host) {
  post([this, query, host] {
    answerDns(query, [this, query, host] {
      if (isAddressLiteral(host)) {
        events_->onAddressResponse(query, host);
        return;
      }
      auto it = scenario_.addresses.find(Scenario::dnsName(host));
      if (it == scenario_.addresses.end())
        events_->onDNSFailure(query, kDnsNameError, L"No address for " + fromUtf8(host));
      else
        events_->onAddressResponse(query, it->second);
    });
  });
}

// --- Presence ---------------------------------------------------------------

void SimulatedService::startPresence(unsigned g) {
  const std::size_t count = user_->contacts.size();
  presence_.assign(count, PresenceStatusInfo());
  presenceGiven_.assign(count, false);
  contactAt_.clear();
  for (std::size_t i = 0; i < count; ++i) contactAt_.emplace(user_->contacts[i].uri, i);
  for (std::size_t i = 0; i < count; ++i) scheduleCycle(g, i);
}

void SimulatedService::scheduleCycle(unsigned g, std::size_t contact) {
  const Scenario::Contact& c = user_->contacts[contact];
  // A step names its contact and itself by index: the scenario stays put for
  // the session, and thousands of contacts' steps then cost no copies.
  for (std::size_t step = 0; step < c.presence.size(); ++step)
    after(
        c.presence[step].atMs,
        [this, g, contact, step] {
          if (g != generation_) return;
          const Scenario::Contact& stepped = user_->contacts[contact];
          const Scenario::PresenceStep& now = stepped.presence[step];
          if (now.devices.empty()) {
            deliverPresence(contact, now.status);
            return;
          }
          presence_[contact] = now.devices.count(5) != 0 ? now.devices.at(5) : now.devices.begin()->second;
          presenceGiven_[contact] = true;
          ServicePackages::PresenceChange change;
          change.address = stepped.uri;
          change.devices = now.devices;
          events_->onPresenceChange(change);
        },
        true);
  if (c.repeatMs > 0 && !c.presence.empty())
    after(
        c.repeatMs,
        [this, g, contact] {
          if (g == generation_) scheduleCycle(g, contact);
        },
        true);
}

void SimulatedService::deliverPresence(std::size_t contact, const PresenceStatusInfo& status) {
  presence_[contact] = status;
  presenceGiven_[contact] = true;
  ServicePackages::PresenceChange change;
  change.address = user_->contacts[contact].uri;
  change.devices[status.getDeviceType()] = status;
  // On ticks, the notices falling due together go out as one batch, as a
  // presence server sends them: one hand-over to the client, not one each.
  if (presenceTickMs_ > 0) {
    presenceBatch_.push_back(std::move(change));
    return;
  }
  events_->onPresenceChange(change);
}

PresenceStatusInfo SimulatedService::presenceOf(const std::wstring& uri, bool& known) const {
  known = true;
  auto at = contactAt_.find(std::wstring_view(uri));
  if (at != contactAt_.end() && at->second < presence_.size() && presenceGiven_[at->second])
    return presence_[at->second];
  if (user_ != nullptr)
    for (const auto& c : user_->contacts)
      if (equalsIgnoreCase(c.uri, uri)) return PresenceStatusInfo(PresenceStatusInfo::Unknown, L"");
  // Another user of the service: signed out, since only one signs in here.
  for (const auto& u : scenario_.users) {
    std::wstring address = L"sip:" + u.name + L"@" + u.domain;
    if (equalsIgnoreCase(address, uri))
      return PresenceStatusInfo(PresenceStatusInfo::Unavailable, PresenceStatusInfo::Note_Offline_);
  }
  known = false;
  return PresenceStatusInfo();
}

void SimulatedService::publishPresence(const PresenceStatusInfo& status) {
  post([this, status] {
    own_ = status;
    store_->ownPresence(status);
    if (reg_ != Reg::Registered || !status.isPermanent()) return;
    // A permanent state is stored on the server by an XCAP request.
    const unsigned g = generation_;
    const int request = ++permanentRequests_;
    after(scenario_.timing.dnsMs, [this, g, request] {
      if (g == generation_) events_->onXCAPPermPresenceResponse(user_->permanentPresenceCode, request);
    });
  });
}

void SimulatedService::subscribePresence(const ServicePackages::Subscription& subscription, int expiry) {
  post([this, subscription, expiry] {
    const unsigned g = generation_;
    after(scenario_.timing.dnsMs, [this, g, subscription, expiry] {
      if (reg_ != Reg::Registered || g != generation_) {
        events_->onSubscribeError(subscription, 503);
        return;
      }
      if (store_->answerSubscription(subscription)) return;
      bool known;
      PresenceStatusInfo status = presenceOf(subscription.address, known);
      if (!known) {
        events_->onSubscribeError(subscription, 404);
        return;
      }
      subscriptions_[subscription.id] = subscription;
      events_->onSubscribed(subscription);
      ServicePackages::PresenceChange change;
      change.address = subscription.address;
      change.devices[status.getDeviceType()] = status;
      events_->onPresenceChange(change);
      VRQ_TRACE(DbgMsg::EntryId, "subscribed to " << subscription.address << " for " << expiry << " s");
    });
  });
}

void SimulatedService::unsubscribePresence(const ServicePackages::Subscription& subscription) {
  post([this, subscription] { subscriptions_.erase(subscription.id); });
}

// --- Events the server raises on its own -------------------------------------

void SimulatedService::startServerEvents(unsigned g) {
  for (const Scenario::ServerEvent& event : user_->events)
    after(event.atMs, [this, g, event] {
      if (g == generation_) raise(event);
    });
}

void SimulatedService::raise(const Scenario::ServerEvent& event) {
  using E = Scenario::ServerEvent;
  switch (event.type) {
    case E::ForcedLogout:
    case E::ReLogin:
      sip(false, "NOTIFY sip:" + toCodePage(info_.sipUserName, 65001) + " SIP/2.0\r\nEvent: reg");
      endSession(static_cast<IConnectivityHandler::DisconnectReason>(event.reason));
      break;
    case E::CertificateAlertEvent: {
      const unsigned g = generation_;
      int answer = askAlert(*event.alert);
      // Refused: the secured connection is dropped and the user is signed out.
      if (g == generation_ && answer != SSLCertificateAlertEvent::kAccept)
        endSession(IConnectivityHandler::AlreadyDisconnected);
      break;
    }
    case E::Redirect:
      events_->onUrlRedirect(event.url);
      break;
    case E::RedirectFailed:
      events_->onRedirectFailed();
      break;
    case E::AssociatedUris:
      events_->onAssociatedUris(event.uris);
      break;
    case E::MessageWaiting:
      sip(false, "NOTIFY sip:" + toCodePage(info_.sipUserName, 65001) +
                     " SIP/2.0\r\nEvent: message-summary\r\n\r\nMessages-Waiting: " + (event.flag ? "yes" : "no"));
      events_->onMWI(event.flag);
      break;
    case E::ProxyReachability:
      events_->onProxyReachabilityChanged(event.flag);
      break;
    case E::Challenge:
      reg_ = Reg::Challenged;
      challengePhase_ = IConnectivityHandler::Phase_ChallengeWhileRegistered;
      {
        IConnectivityHandler::ConnectionEvent e;
        e.phase = challengePhase_;
        e.status = IConnectivityHandler::Status_Challenge;
        events_->onConnectionEvent(e);
      }
      break;
    case E::ClientCertificateRequest: {
      const unsigned g = generation_;
      int selection = waitForClient(
          [this](const std::function<void()>& waiting) { return events_->askClientCertificate(waiting); });
      // No certificate to show (none selected, no key, none found): the
      // server drops the secured connection.
      if (g == generation_ && (selection == 2 || selection == 3 || selection == 5))
        endSession(IConnectivityHandler::AlreadyDisconnected);
      break;
    }
    case E::ClientCertificateRefused:
      events_->onClientCertificateRefused();
      break;
    case E::FIPSModeFailed:
      events_->onFIPSModeFailed();
      break;
    case E::NetworkMode: {
      calls_->setNetworkMode(event.reason);
      tagModeOptions options;
      options.multipleModesAvailable = event.flag;
      options.enabledModes = event.enabledModes;
      events_->onNetworkModeChanged(event.reason, options);
      break;
    }
    case E::FirewallDetection:
      events_->onFirewallDetectionResult(event.reason);
      break;
    case E::PresenceInfoLoss:
      events_->onPresenceInfoLoss(event.uris.front());
      break;
    case E::XcapError: {
      XCAPRequestHandler* request = events_->newXCAPRequest();
      xcap_[request] = XcapRequest{event.error, event.failures - 1, nullptr};
      events_->onXCAPError(request, event.error);
      break;
    }
  }
}

// --- XCAP requests waiting for the user ---------------------------------------

void SimulatedService::retryXCAPRequest(XCAPRequestHandler* request) {
  post([this, request] {
    auto it = xcap_.find(request);
    if (it == xcap_.end()) {
      VRQ_TRACE_ERROR("Retry of an XCAP request the service does not hold");
      return;
    }
    if (it->second.failuresLeft > 0) {
      --it->second.failuresLeft;
      const unsigned long error = it->second.error;
      after(scenario_.timing.dnsMs, [this, request, error] {
        if (xcap_.count(request) != 0) events_->onXCAPError(request, error);
      });
      return;
    }
    // This try goes through; the request is done, and what it asked is
    // done now (a store refused before is stored, or refused again).
    std::function<void()> retry = std::move(it->second.retry);
    xcap_.erase(it);
    events_->releaseXCAPRequest(request);
    if (retry) retry();
  });
}

void SimulatedService::cancelXCAPRequest(XCAPRequestHandler* request) {
  post([this, request] {
    auto it = xcap_.find(request);
    if (it == xcap_.end()) {
      VRQ_TRACE_ERROR("Cancel of an XCAP request the service does not hold");
      return;
    }
    xcap_.erase(it);
    events_->releaseXCAPRequest(request);
  });
}

void SimulatedService::releaseAllXCAP() {
  for (auto& entry : xcap_) events_->releaseXCAPRequest(entry.first);
  xcap_.clear();
}

}  // namespace Net
}  // namespace VRQ
