#pragma once
// The identity of one SIP dialog of the service: a call, an instant-message
// conversation, a web push or a collaboration. The client API names its
// sessions by it; the SIP log lines of the session carry it.

#include <string>

namespace VRQ {
namespace Net {

struct SipDialog {
  std::string callId;
  std::string fromTag;
  std::string toTag;
  int lastCseq = 0;
  std::wstring sipAddress;   // the far party
  std::wstring fromAddress;  // the From header's address
  std::wstring from;         // the From header's display value
  std::wstring contact;      // the far end's contact
  std::wstring toAddress;    // the To header's address

  bool empty() const { return callId.empty(); }
  // Call-ID and both tags: what names the dialog (the CSeq and the
  // addresses only describe it).
  bool sameDialog(const SipDialog& other) const {
    return callId == other.callId && fromTag == other.fromTag && toTag == other.toTag;
  }
  // The header lines a message of this dialog carries.
  std::string headers(const std::string& method) const;
  // A message of the dialog: its start line, the headers, then `extra`.
  std::string message(const std::string& startLine, const std::string& method,
                      const std::string& extra = std::string()) const {
    return startLine + "\r\n" + headers(method) + extra;
  }

  // The service's dialog numbered `n` between the user (`local`) and a far
  // party; the same numbers give the same identities in every run.
  static SipDialog make(unsigned n, const std::wstring& domain, const std::wstring& local,
                        const std::wstring& localName, const std::wstring& remote, const std::wstring& remoteName,
                        bool incoming);
  // The far end answers anew (a forward): a new To tag, numbered `n`.
  void newFarEnd(unsigned n, const std::wstring& remote);
};

}  // namespace Net
}  // namespace VRQ
