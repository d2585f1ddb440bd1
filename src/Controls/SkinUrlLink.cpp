#include "Controls/SkinUrlLink.h"

#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Controls/PropertyTable.h"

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
  static const PropertyTable<SkinUrlLink, PropertyResult> table{
      {L"url", [](SkinUrlLink& s, const std::wstring&, PropertyResult value) { value = s.redirectionLink_; }},
  };
  if (!table.dispatch(*this, name, value)) SkinRedirectionControl::getProperty(name, value);
}

void SkinUrlLink::setProperty(const std::wstring& name, const std::wstring& value) {
  static const PropertyTable<SkinUrlLink> table{
      {L"url", [](SkinUrlLink& s, PropertyValue, PropertyValue value) { s.redirectionLink_ = value; }},
  };
  if (!table.dispatch(*this, name, value)) SkinRedirectionControl::setProperty(name, value);
}

}  // namespace UI
}  // namespace VRQ
