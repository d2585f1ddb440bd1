#pragma once
// Who a session's other side is as the signalling identifies it: the kind of
// party and the multimedia address of the "To" side once the library has
// parsed it (with whether a redirection changed it). A party id without that
// address is not a valid "To" identity and names no session.

#include <string>

namespace VRQ {
namespace Net {

class PartyId {
 public:
  enum Kind { SipParty = 0, PstnParty = 1, ServiceParty = 2 };

  PartyId() = default;
  // A kind alone stands for the id of a party not parsed yet.
  PartyId(Kind kind) : kind_(kind) {}  // NOLINT(google-explicit-constructor)
  PartyId(Kind kind, const std::wstring& toMultimediaURL) : kind_(kind), toMultimediaURL_(toMultimediaURL) {}

  Kind getKind() const { return kind_; }
  void setKind(Kind kind) { kind_ = kind; }
  bool isToPSTNParty() const { return kind_ == PstnParty; }

  const std::wstring& getToMultimediaURL() const { return toMultimediaURL_; }
  void setToMultimediaURL(const std::wstring& url) { toMultimediaURL_ = url; }
  bool isToMultimediaURLParsed() const { return !toMultimediaURL_.empty(); }
  bool isToValid() const { return isToMultimediaURLParsed(); }
  bool isToRedirected() const { return toRedirected_; }
  void setToRedirected(bool redirected) { toRedirected_ = redirected; }

  bool operator==(const PartyId& o) const {
    return kind_ == o.kind_ && toMultimediaURL_ == o.toMultimediaURL_ && toRedirected_ == o.toRedirected_;
  }
  bool operator!=(const PartyId& o) const { return !(*this == o); }

 private:
  Kind kind_ = SipParty;
  std::wstring toMultimediaURL_;
  bool toRedirected_ = false;
};

}  // namespace Net
}  // namespace VRQ
