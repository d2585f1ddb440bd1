#pragma once
// What a caller hands the one-line dialogs as their controller data, and
// reads back when the dialog answers 0. The caller owns the record.

#include <string>

namespace VRQ {
namespace Controller {

struct SingleEditRequest {
  // In: the initial text; out: the confirmed text.
  std::wstring text;
  // Characters the user may type; npos: no limit.
  std::wstring::size_type maxLength = std::wstring::npos;
};

struct WebPushRequest {
  // In: the page's address; out: the confirmed address.
  std::wstring text;
  // In: the check box's initial state; out: its state at OK.
  bool autoPush = false;
  // Whether the user may change the automatic-push choice.
  bool autoPushAvailable = false;
};

}  // namespace Controller
}  // namespace VRQ
