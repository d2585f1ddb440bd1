#include "UI/Components/SkinUrlLink.h"

#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace UI {

SkinUrlLink::SkinUrlLink(BaseStringInterpreter* linkInterpreter) : SkinRedirectionControl(linkInterpreter) {}

void SkinUrlLink::OnActivate(std::wstring link) {
  VRQ_TRACE_FUNCTION_ARGS("link=" << urlWithoutCredentials(link));
  // Only http, https and mailto addresses are opened, as one argument; a
  // failure is traced there and the user sees nothing.
  displayURL(link, true, std::wstring());
}

void SkinUrlLink::getProperty(const std::wstring& name, std::wstring& value) {
  if (name == L"url")
    value = redirectionLink_;
  else
    SkinRedirectionControl::getProperty(name, value);
}

void SkinUrlLink::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name == L"url")
    redirectionLink_ = value;
  else
    SkinRedirectionControl::setProperty(name, value);
}

}  // namespace UI
}  // namespace VRQ
