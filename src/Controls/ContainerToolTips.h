#pragma once
// The tool tips of a layout container's children: the container finds the
// child under the mouse and answers its text requests, unless the child
// wants its owner window to supply the text.

#include <string>

#include <kernel/base.h>

class CPoint;
class CWnd;
struct NMHDR;
struct TTTOOLINFOW;

namespace VRQ {
namespace UI {

class ContainerToolTips {
 public:
  // The framework's hit test over the container's children, with the
  // thread's tooltip set to the skin's delay and the tool shown even while
  // the window is inactive.
  static INT_PTR hitTest(const CWnd* container, const CPoint& point, TTTOOLINFOW* info);

  // Answers a TTN_NEEDTEXTW or TTN_NEEDTEXTA request for one of the
  // container's children with its `tooltip` property, keeping the text in
  // `wide` or `narrow` until the next request. False when the request is no
  // text request, names no skinned child, or the child's `customtooltip` is
  // "true": then it goes to the owner like any other notification.
  static bool answer(CWnd* container, NMHDR* request, LRESULT* result, std::wstring& wide, std::string& narrow);
};

}  // namespace UI
}  // namespace VRQ
