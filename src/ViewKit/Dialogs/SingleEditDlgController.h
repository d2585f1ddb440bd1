#pragma once
// Carries the text between a one-line dialog (plain or masked) and the
// caller's request record. Without a record it offers an empty text and no
// limit, and drops what is confirmed.

#include <string>

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

struct SingleEditRequest;

class SingleEditDlgController : public IController {
 public:
  // `secret`: the text is a password, which no trace line may show.
  explicit SingleEditDlgController(SingleEditRequest* request, bool secret = false);
  ~SingleEditDlgController() override;

  void viewAttached() override;
  void viewDetached() override;

  std::wstring getEditString() const;
  void setEditString(const std::wstring& text);
  std::wstring::size_type getMaxSize() const;
  bool isSecret() const { return secret_; }

 private:
  SingleEditRequest* request_;
  bool secret_;
};

}  // namespace Controller
}  // namespace VRQ
