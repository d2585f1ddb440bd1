#pragma once
// The dialing-prefix dialog's controller: hands the dialog the caller's
// record and writes the user's choice into it. The record is not owned.

#include <string>

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace UI {
class DialingPrefixDialog;
}
namespace Controller {

struct DialingPrefixData;

class DialingPrefixController : public IController {
 public:
  explicit DialingPrefixController(DialingPrefixData* dialingPrefixData);
  ~DialingPrefixController() override;

  void viewAttached() override;
  void viewDetached() override;
  virtual void viewAttached(UI::DialingPrefixDialog* dialog);
  virtual void viewDetached(UI::DialingPrefixDialog* dialog);

  void setSelectedDialingPrefix(const std::wstring& selectedDialingPrefix);
  DialingPrefixData* getDialingPrefixData() const { return dialingPrefixData_; }

 private:
  UI::DialingPrefixDialog* dialog_ = nullptr;
  DialingPrefixData* dialingPrefixData_;
};

}  // namespace Controller
}  // namespace VRQ
