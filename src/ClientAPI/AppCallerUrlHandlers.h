#pragma once
// The three provisioned pages' handlers: a retry of the page through the
// data tags' call-back opens it again, in the browser of the last request.

#include "ClientAPI/AppCaller2Impl.h"

namespace VRQ {
namespace ClientAPI {

class AppCaller2Impl::DisplayHelpHandler : public AppCaller2RetryUrl {
 public:
  void activateUrl(AppCaller2Impl& caller) override;
};

class AppCaller2Impl::DisplayRoutesHandler : public AppCaller2RetryUrl {
 public:
  void activateUrl(AppCaller2Impl& caller) override;
};

class AppCaller2Impl::DisplayPortivoHandler : public AppCaller2RetryUrl {
 public:
  void activateUrl(AppCaller2Impl& caller) override;
};

}  // namespace ClientAPI
}  // namespace VRQ
