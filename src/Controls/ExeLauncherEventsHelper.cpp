#include "Controls/ExeLauncherEventsHelper.h"

#include <afxwin.h>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Functor.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinGlobals.h"

namespace VRQ {

namespace {

void showInformation(const std::wstring& text, const std::wstring& caption) {
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

ExeLauncherEventsHelper::ExeLauncherEventsHelper(ActionQueue* uiQueue) : uiQueue_(uiQueue) {}

void ExeLauncherEventsHelper::onLaunchFailed(const std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  const std::wstring text = formatString(texts.getString(L"SKIN_EXE_BUTTON_NON_EXIST"), path.c_str());
  const std::wstring caption = texts.getString(L"SKIN_EXE_BUTTON_MSGBOX_TITLE");
  ActionQueue* queue = uiQueue_ != nullptr ? uiQueue_ : Skin::SkinGlobals::instance().getActionQueue();
  if (queue == nullptr) {
    // Before the program has set up its queue there is nobody to defer to.
    VRQ_TRACE_ERROR("No UI action queue: the launch failure is shown at once");
    showInformation(text, caption);
    return;
  }
  queue->push_back(makeFunctor(&showInformation, text, caption));
}

}  // namespace VRQ
