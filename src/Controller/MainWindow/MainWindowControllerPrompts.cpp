// The Internet security prompts: HTTPS and SOAP requests of the data library
// and XCAP requests of the network library that need the user's decision.
// The prompt always runs on the UI thread; the requesting thread does not.

#include <windows.h>

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

constexpr DWORD kForceRetry = 12032;  // ERROR_INTERNET_FORCE_RETRY

// The record a prompt answers into; its event lives as long as the record,
// which both the waiting thread and the queued prompt hold.
struct PromptRecord : WinInetAuthenticationEvent {
  PromptRecord(HINTERNET requestHandle, DWORD errorCode) : WinInetAuthenticationEvent() {
    request = requestHandle;
    event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    error = errorCode;
  }
  ~PromptRecord() {
    if (event != nullptr) CloseHandle(event);
  }
  PromptRecord(const PromptRecord&) = delete;
  PromptRecord& operator=(const PromptRecord&) = delete;
};

}  // namespace

// The XCAP prompts under way: their threads, and what ends their waits.
struct MainWindowController::XcapPrompts {
  XcapPrompts() : shutdown(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~XcapPrompts() {
    if (shutdown != nullptr) CloseHandle(shutdown);
  }
  XcapPrompts(const XcapPrompts&) = delete;
  XcapPrompts& operator=(const XcapPrompts&) = delete;

  std::mutex mutex;
  std::vector<pthread_t> threads;
  HANDLE shutdown;  // signalled when the controller goes
  bool ended = false;
  // Counts lost connections: a prompt of an earlier connection is not shown.
  unsigned long epoch = 0;
};

std::shared_ptr<MainWindowController::XcapPrompts> MainWindowController::makeXcapPrompts() {
  return std::make_shared<XcapPrompts>();
}

void MainWindowController::xcapConnectionEnded() {
  std::lock_guard<std::mutex> lock(xcapPrompts_->mutex);
  ++xcapPrompts_->epoch;
}

void MainWindowController::authenticate(VRQ::WinInetAuthenticationEvent* event) {
  VRQ_TRACE_FUNCTION();
  if (settings_.getCrlCheckingDisabled()) ignoreRevokeStatusCheck(true);
  HWND owner = static_cast<HWND>(views_.mainWindowForModal());
  WinInetSecurityManager* manager = this;
  const Functor prompt = makeFunctor([manager, event, owner] { manager->authenticateImpl(event, owner); });
  if (services_.recursiveQueue->tid() == currentThread()) {
    VRQ_TRACE_ERROR("Threading model violation: SOAP/HTTPS invocation made directly on the main UI/App thread!");
    prompt();
    return;
  }
  services_.recursiveQueue->push_back(prompt, 5);
}

void MainWindowController::onInternetErrorDlg(const XCAPDetails& details) {
  VRQ_TRACE(DbgMsg::EntryId, "errorCode=" + std::to_string(details.errorCode));
  std::lock_guard<std::mutex> lock(xcapPrompts_->mutex);
  if (xcapPrompts_->ended) {
    net_.xcapRequestHandler_cancelRequest(details.requestHandler);
    return;
  }
  pthread_t handle;
  try {
    createThread(makeFunctor(this, &MainWindowController::onXcapPromptThread, details, xcapPrompts_->epoch),
                 "MainWindowController::onInternetErrorDlgImpl", &handle);
  } catch (const std::bad_alloc&) {
    // No thread, no prompt: the request is not left waiting.
    VRQ_TRACE_ERROR("No thread for the XCAP prompt; the request is cancelled");
    net_.xcapRequestHandler_cancelRequest(details.requestHandler);
    return;
  }
  xcapPrompts_->threads.push_back(handle);
}

void MainWindowController::onXcapPromptThread(const XCAPDetails& details, unsigned long epoch) {
  const std::shared_ptr<XcapPrompts> prompts = xcapPrompts_;
  const auto record = std::make_shared<PromptRecord>(reinterpret_cast<HINTERNET>(details.requestHandle),
                                                     static_cast<DWORD>(details.errorCode));
  // Runs on the UI thread, where the controller lives; `prompts` tells it
  // whether the controller and the connection the request came from are
  // still there.
  WinInetSecurityManager* manager = &xcapSecurityManager_;
  IControllerViews* views = &views_;
  services_.recursiveQueue->push_back(makeFunctor([prompts, record, epoch, manager, views] {
                                        bool current;
                                        {
                                          std::lock_guard<std::mutex> lock(prompts->mutex);
                                          current = !prompts->ended && prompts->epoch == epoch;
                                        }
                                        if (!current) {
                                          record->error = ERROR_CANCELLED;
                                          SetEvent(record->event);
                                          return;
                                        }
                                        manager->authenticateImpl(record.get(),
                                                                  static_cast<HWND>(views->mainWindowForModal()));
                                      }),
                                      5);
  const HANDLE waits[] = {record->event, prompts->shutdown};
  const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  const bool answered = woken == WAIT_OBJECT_0;
  if (answered && (record->error == 0 || record->error == kForceRetry)) {
    net_.xcapRequestHandler_retryRequest(details.requestHandler);
  } else {
    net_.xcapRequestHandler_cancelRequest(details.requestHandler);
  }
}

void MainWindowController::endXcapPrompts() {
  std::vector<pthread_t> threads;
  {
    std::lock_guard<std::mutex> lock(xcapPrompts_->mutex);
    xcapPrompts_->ended = true;
    threads.swap(xcapPrompts_->threads);
  }
  SetEvent(xcapPrompts_->shutdown);
  for (pthread_t thread : threads) pthread_join(thread, nullptr);
}

}  // namespace Controller
}  // namespace VRQ
