// The calls of the paired desk phone: new calls and the call count go to
// the driver, transfer requests become a question to the user.
#include "Controller/Devices/PellinetInterface.h"

#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

bool PellinetInterface::isCallAlive() {
  VRQ_ASSERT_MSG(false, "No one should ever call this");
  return false;
}
bool PellinetInterface::isCallParked() {
  VRQ_ASSERT_MSG(false, "No one should ever call this");
  return false;
}
bool PellinetInterface::isCallonHold() {
  VRQ_ASSERT_MSG(false, "No one should ever call this");
  return false;
}
bool PellinetInterface::isRetrievingParkedCall() {
  VRQ_ASSERT_MSG(false, "No one should ever call this");
  return false;
}

void PellinetInterface::onNewCall(Net::ConvergedCall*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "PellinetInterface received a Converged call!");
}

void PellinetInterface::onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                                  int callLogId) {
  VRQ_TRACE_FUNCTION();
  if (isActive()) quorbelDriver_->onNewCall(call, details, callLogId);
}

void PellinetInterface::onNewDL3Call(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "PellinetInterface received a DL3 call!");
}

void PellinetInterface::onNewCSTACall(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) {
  VRQ_ASSERT_MSG(false, "PellinetInterface received a CSTA call!");
}

void PellinetInterface::registerCallEventListener(Net::CallHandler* call, Net::ICallEventListener* listener) {
  if (env_.registerCallEventListener) env_.registerCallEventListener(call, listener);
}

void PellinetInterface::onLocalTransferInitiated(bool blind) {
  if (isActive()) quorbelDriver_->onLocalTransferInitiated(blind);
}

void PellinetInterface::onCallCountChange(int count) {
  VRQ_TRACE_FUNCTION_ARGS("count=" << count);
  if (!isActive()) return;
  callCount_ = count;
  if (deactivateWhenIdle_ && count == 0) {
    networkControlsPhone_ = true;
    deactivate(false, false);
    deactivateWhenIdle_ = false;
  }
}

// The question waits for the queue; the pairing keeps the call handle alive
// with a reference of its own until the answer has gone out.
void PellinetInterface::onTransferRequest(Net::CallHandler* call, const std::wstring& from, const std::wstring& target,
                                          unsigned transferId, const Net::MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION();
  if (env_.addRef) env_.addRef(call);
  if (env_.queue == nullptr) {
    completeTransferRequest(call, from, target, transferId, priority);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // Should the pairing be gone by then, the request is refused and the
  // reference still given back.
  auto refuse = env_.completeTransfer;
  auto release = env_.release;
  env_.queue->push_back(makeFunctor([this, alive, refuse, release, call, from, target, transferId, priority] {
                          if (auto still = alive.lock(); still && *still) {
                            completeTransferRequest(call, from, target, transferId, priority);
                            return;
                          }
                          if (refuse) refuse(call, false, transferId, priority);
                          if (release) release(call);
                        }),
                        5);
}

namespace {
// The texts of the far end fill the "%s" places as plain text: a "%" in
// them stays a "%".
std::wstring fillPlaces(const std::wstring& format, const std::wstring& first, const std::wstring& second) {
  std::wstring result;
  int filled = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == L'%' && i + 1 < format.size() && format[i + 1] == L's' && filled < 2) {
      result += filled++ == 0 ? first : second;
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}
}  // namespace

void PellinetInterface::completeTransferRequest(Net::CallHandler* call, std::wstring from, std::wstring target,
                                                unsigned transferId, Net::MlppResourcePriority priority) {
  VRQ_TRACE_FUNCTION();
  const std::wstring format = env_.text ? env_.text("CALLVIEW_TRANSFERINGYOU_MSG") : std::wstring(L"%s %s");
  const int answer = env_.views != nullptr ? env_.views->askYesNo(fillPlaces(format, from, target),
                                                                  L"CALLVIEW_TRANSFERINGYOU_TITLE")
                                           : -1;
  if (env_.completeTransfer) env_.completeTransfer(call, answer == 2, transferId, priority);
  if (env_.release) env_.release(call);
}

}  // namespace Controller
}  // namespace VRQ
