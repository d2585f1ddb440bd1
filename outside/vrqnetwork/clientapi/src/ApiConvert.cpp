/*
 * Translates dialog identities and remote parties between the network library and the client API,
 * and prepares SIP message texts for events. The dialog conversion is lossy on the way back, since
 * toDialog restores just the identifying fields.
 */
#include "ApiConvert.h"

#include <cctype>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace ClientAPI {

VRQClientAPI::API__DialogId toApi(const Net::SipDialog& dialog) {
  VRQClientAPI::API__DialogId id;
  id.callId = dialog.callId;
  id.fromTag = dialog.fromTag;
  id.toTag = dialog.toTag;
  id.lastCseq = dialog.lastCseq;
  id.sipAddress = dialog.sipAddress;
  id.fromAddress = dialog.fromAddress;
  id.from = dialog.from;
  id.sipContact = dialog.contact;
  return id;
}

Net::SipDialog toDialog(const VRQClientAPI::API__DialogId& id) {
  Net::SipDialog d;
  d.callId = id.callId;
  d.fromTag = id.fromTag;
  d.toTag = id.toTag;
  return d;
}

// partyId prefers the multimedia URL and falls back to the SIP address, while sipAddress is the
// SIP address in both cases.
VRQClientAPI::API__RemotePartyInfo toApi(const Net::RemotePartyInfo& party) {
  VRQClientAPI::API__RemotePartyInfo p;
  p.partyId = party.haveToMultimediaURL() ? party.getToMultimediaURL() : party.getSipAddress();
  p.redirected = party.isToRedirected();
  p.displayName = party.getDisplayName();
  p.pictureUrl = party.getPictureUrl();
  p.sipAddress = party.getSipAddress();
  p.userInfo = party.getUserInfo();
  return p;
}

namespace {

// Only the line is lowered, so `prefix` must be given in lower case. The cast to unsigned char is
// needed because std::tolower is undefined for negative char values.
bool startsWithNoCase(const std::string& line, const char* prefix) {
  for (std::size_t i = 0; prefix[i] != '\0'; ++i)
    if (i >= line.size() || std::tolower(static_cast<unsigned char>(line[i])) != prefix[i]) return false;
  return true;
}

// Header lines that carry a password's digest or a token.
bool isCredentials(const std::string& line) {
  return startsWithNoCase(line, "authorization:") || startsWithNoCase(line, "proxy-authorization:");
}

}  // namespace

std::wstring apiSipMessage(const std::string& message) {
  std::string kept;
  // Tells whether a line was kept yet; testing `kept` for emptiness would lose the separator after
  // an empty first line.
  bool first = true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = message.find("\r\n", start);
    const std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!isCredentials(line)) {
      if (!first) kept += "\r\n";
      kept += line;
      first = false;
    }
    // The last piece has no line end after it. A text ending in CRLF yields an empty last piece,
    // which is kept, so the final CRLF survives.
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return fromUtf8(kept);
}

}  // namespace ClientAPI
}  // namespace VRQ
