#include "Shell/NetworkErrorBox.h"

#include <mfc/MessageBox.h>

#include <new>
#include <string>

#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "Misc/ThreadUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"

namespace VRQ {

namespace {

const wchar_t* const kTitle = L"NETCONNECTIONS_TITLE";

using VRQ::Data::text;

void displayNetworkConnectionErrorDialog() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::displayNetworkConnectionErrorDialog");
  if (setToForegroundByCaptionId(kTitle)) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::displayNetworkConnectionErrorDialog - restoring focus");
    return;
  }
  MessageBoxW(nullptr, text(L"NETCONNECTIONS_TEXT").c_str(), text(kTitle).c_str(), MB_ICONERROR);
}

}  // namespace

void showNetworkConnectionErrorBox() {
  try {
    // Nothing waits for the thread: it ends when its box is closed.
    createThread(makeFunctor([] { displayNetworkConnectionErrorDialog(); }),
                 "MainWindowController::displayNetworkConnectionErrorDialog");
  } catch (const std::bad_alloc&) {
    VRQ_TRACE_ERROR("No thread for the network connection error box");
  }
}

bool bringNetworkConnectionErrorBoxToFront() { return setToForegroundByCaptionId(kTitle); }

void closeNetworkConnectionErrorBox() { sendMessageToWindowByCaptionId(kTitle, WM_CLOSE, 0, 0); }

}  // namespace VRQ
