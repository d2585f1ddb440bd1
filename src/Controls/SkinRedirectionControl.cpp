#include "Controls/SkinRedirectionControl.h"

#include "Misc/BaseStringInterpreter.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/SkinNotify.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinRedirectionControl, SkinButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &SkinRedirectionControl::onClicked)
END_MESSAGE_MAP()

SkinRedirectionControl::SkinRedirectionControl(BaseStringInterpreter* linkInterpreter)
    : linkInterpreter_(linkInterpreter) {}

SkinRedirectionControl::~SkinRedirectionControl() = default;

std::wstring SkinRedirectionControl::getInterpretedLink() {
  if (linkInterpreter_ == nullptr) return redirectionLink_;
  return linkInterpreter_->interpretString(redirectionLink_, this, NPA_ActivateSkinRedirectionControl);
}

void SkinRedirectionControl::setLinkInterpreter(BaseStringInterpreter* interpreter) {
  VRQ_TRACE_FUNCTION_ARGS("newVal=" << static_cast<const void*>(interpreter));
  if (interpreter != linkInterpreter_) linkInterpreter_ = interpreter;
}

void SkinRedirectionControl::activate() {
  VRQ_TRACE_FUNCTION();
  const std::wstring link = getInterpretedLink();
  if (!link.empty()) OnActivate(link);
}

void SkinRedirectionControl::performAction(NetProvAction action) {
  VRQ_TRACE_FUNCTION_ARGS("action=" << static_cast<int>(action));
  VRQ_ASSERT(action == NPA_ActivateSkinRedirectionControl);
  activate();
}

void SkinRedirectionControl::resetProperties() {
  SkinButton::resetProperties();
  redirectionLink_.clear();
}

BOOL SkinRedirectionControl::onClicked() {
  VRQ_TRACE_FUNCTION();
  if (CWnd* parent = GetParent()) {
    notifyRedirectionClick record{};
    initNotifyHeader(record.header, m_hWnd, getID(), NOTIFY_REDIRECTION_CLICK);
    record.handled = false;
    sendSkinNotify(parent->m_hWnd, record.header);
    if (record.handled) return FALSE;
  }
  activate();
  return TRUE;
}

}  // namespace UI
}  // namespace VRQ
