#pragma once
// A skinned link that opens its web address in the user's browser.

#include <string>

#include "Controls/SkinRedirectionControl.h"

namespace VRQ {
namespace UI {

class SkinUrlLink : public SkinRedirectionControl {
 public:
  explicit SkinUrlLink(BaseStringInterpreter* linkInterpreter = nullptr);

  void OnActivate(std::wstring link) override;
  // "url" is the link text; other names are the push button's.
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
};

}  // namespace UI
}  // namespace VRQ
