#include "ClientAPI/IAppCaller2.h"
#include "Misc/Runtime.h"

#include "ClientAPI/AppCaller2Impl.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "VRQSoap/AfterResponse.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/IAppCaller.h"
#include "vrqnetwork/INetwork2.h"

namespace VRQ {
namespace ClientAPI {

using namespace VRQClientAPI;

IAppCaller2& IAppCaller2::instance() {
  return VRQ::Misc::Runtime::current().object<IAppCaller2>([] { return new IAppCaller2; });
}

IAppCaller2::IAppCaller2() : impl_(nullptr) {
  VRQ_TRACE_FUNCTION();
  // The program's managers, in the struct's order.
  impl_ = new AppCaller2Impl(AppCallerManagers{Controller::ClientData::ofRun(), Data::ASUManager::instance(),
                                               Data::UserStatusManager::instance(),
                                               Data::PresenceSubscriptionManager::instance(), INetwork2::instance(),
                                               Net::Media::ZvVideo::TessalyVideoConfigurator::instance()});
}

IAppCaller2::~IAppCaller2() {
  VRQ_TRACE_FUNCTION();
  if (impl_ != nullptr) delete impl_;
  impl_ = nullptr;
}

void IAppCaller2::threadSwap(const Functor& functor) {
  VRQ_TRACE_FUNCTION();
  // From a request, once its response has gone: the UI thread, woken by the
  // queue, would otherwise take a processor from the answer.
  VRQSoap::afterResponse([functor] { Net::IAppCaller::instance().queueArbitraryAction(functor); });
}

void IAppCaller2::setEventDispatchIF(IEventDispatchIF* dispatch) {
  VRQ_TRACE_FUNCTION();
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setEventDispatchIF, dispatch));
}

void IAppCaller2::detachEventDispatchNow() {
  VRQ_TRACE_FUNCTION();
  impl_->setEventDispatchIF(nullptr);
}

void IAppCaller2::login(bool autoSignInOverride) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE_TYPED(DbgMsg::AdvUserLogId, DbgMsg::LogLineType::LLT_Level1(), "API INITIATED LOGIN");
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::loginImpl, autoSignInOverride));
}

void IAppCaller2::logout() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE_TYPED(DbgMsg::AdvUserLogId, DbgMsg::LogLineType::LLT_Level1(), "API INITIATED LOGOUT");
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::logoutImpl));
}

void IAppCaller2::setPassword(std::wstring password) {
  // No trace: the password is never written anywhere. The queued functor
  // keeps its own copy; this one goes now.
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setPasswordImpl, password));
  wipeString(password);
}

void IAppCaller2::setConnectionSpeed(API__ConnectionSpeed connectionSpeed) {
  threadSwap(makeFunctor(impl_, &AppCaller2Impl::setConnectionSpeedImpl, connectionSpeed));
  // Its entry line comes after the hand-off's, as it always has.
  VRQ_TRACE_FUNCTION();
}

// The table's operations: the entry line, then the hand-off.
#define CLIENT_API_ARGUMENTS(...) __VA_ARGS__
#define CLIENT_API_OPERATION(name, target, params, args)                                \
  void IAppCaller2::name params {                                                       \
    VRQ_TRACE_FUNCTION();                                                               \
    threadSwap(makeFunctor(impl_, &AppCaller2Impl::target CLIENT_API_ARGUMENTS args)); \
  }
#include "ClientAPI/AppCallerOperations.def"
#undef CLIENT_API_OPERATION
#undef CLIENT_API_ARGUMENTS

}  // namespace ClientAPI
}  // namespace VRQ
