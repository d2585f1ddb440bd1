#pragma once
// Carries the page address and the automatic-push choice between the
// web-push confirmation and the caller's request record. Without a record
// the text is empty, automatic push unchecked and unavailable, and what is
// confirmed is dropped.

#include <string>

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

struct WebPushRequest;

class ConfirmWebPushDlgController : public IController {
 public:
  explicit ConfirmWebPushDlgController(WebPushRequest* request);
  ~ConfirmWebPushDlgController() override;

  void viewAttached() override;
  void viewDetached() override;

  std::wstring getEditString() const;
  void setEditString(const std::wstring& text);
  bool getAutoPush() const;
  void setAutoPush(bool autoPush);
  bool getAutoPushAvailable() const;

 private:
  WebPushRequest* request_;
};

}  // namespace Controller
}  // namespace VRQ
