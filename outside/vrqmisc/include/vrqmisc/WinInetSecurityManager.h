#pragma once
// The Internet security prompts of the transfers (a certificate problem, a
// password, a client certificate). A transfer's thread hands its failed
// request to `authenticate`; the decision is taken on the UI thread by
// `authenticateImpl`, which writes the answer into the record and signals its
// event. There is no system prompt here: the prompt is a function the client
// installs; without one the request is declined, the safe answer.

#include <windows.h>

#include <functional>

#include "Misc/IAuthenticator.h"

namespace VRQ {

class WinInetSecurityManager : public IAuthenticator {
 public:
  // Answers ERROR_SUCCESS (accept: the security flags to ignore the error are
  // set on the request), ERROR_CANCELLED, or another error for the record.
  using Prompt = std::function<DWORD(HWND owner, HINTERNET request, DWORD error)>;

  WinInetSecurityManager();
  ~WinInetSecurityManager() override;
  WinInetSecurityManager(const WinInetSecurityManager&) = delete;
  WinInetSecurityManager& operator=(const WinInetSecurityManager&) = delete;

  // Decides at once on the calling thread with no owner window; subclasses
  // move the decision to their UI thread.
  void authenticate(WinInetAuthenticationEvent* event) override;
  DWORD getInternetOptionSecurityFlags() const override;

  // Runs the prompt for the record's request and error, stores the answer in
  // the record's error and signals its event.
  void authenticateImpl(WinInetAuthenticationEvent* event, HWND owner);

  void setPrompt(Prompt prompt);
  // Revocation that cannot be checked no longer fails a request.
  void ignoreRevokeStatusCheck(bool ignore);

  // The SECURITY_FLAG_IGNORE_ bit that accepts a request's certificate error;
  // 0 for errors that are not about a certificate.
  static DWORD ignoreFlagFor(DWORD error);

 private:
  Prompt prompt_;
  bool ignoreRevocation_ = false;
};

}  // namespace VRQ
