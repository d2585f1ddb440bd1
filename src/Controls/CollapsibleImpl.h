#pragma once
// Collapsing for any component class: `Derived` is the component that
// derives from this (CRTP) and supplies its window handle and the component
// operations getID, getBounds and setBounds. Collapsing shrinks the bounds to
// zero width or height towards an edge or a middle line and tells the parent
// window with the collapse notification, so its container lays out again.

#include <windows.h>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinNotify.h"

namespace VRQ {
namespace UI {

template <class Derived>
class CollapsibleImpl : public ICollapsible {
 public:
  explicit CollapsibleImpl(bool startCollapsed = false)
      : collapsedType_(startCollapsed ? COLLAPSE_BOTTOM_TOP : COLLAPSE_NONE),
        savedRect_{0, 0, 0, 0},
        defaultCollapseType_(COLLAPSE_BOTTOM_TOP),
        affectsParentSize_(false) {}

  void collapse(int type) override {
    VRQ_TRACE_FUNCTION_ARGS("type=" << type);
    if (type == COLLAPSE_NONE) {
      uncollapse();
      return;
    }
    // A collapsed component is not collapsed again, not even another way.
    if (collapsedType_ != COLLAPSE_NONE) return;
    Derived& self = derived();
    notifyCollapse notification = {};
    initNotifyHeader(notification.header, self.m_hWnd, self.getID(), NOTIFY_COLLAPSE);
    int x = 0, y = 0, w = 0, h = 0;
    self.getBounds(x, y, w, h);
    savedRect_ = RECT{x, y, x + w, y + h};
    notification.before = savedRect_;
    notification.after = savedRect_;
    RECT& after = notification.after;
    switch (type) {
      case COLLAPSE_LEFT_RIGHT:
        self.setBounds(x + w, y, 0, h);
        after.left = after.right;
        break;
      case COLLAPSE_RIGHT_LEFT:
        self.setBounds(x, y, 0, h);
        after.right = after.left;
        break;
      case COLLAPSE_TOP_BOTTOM:
        self.setBounds(x, y + h, w, 0);
        after.top = after.bottom;
        break;
      case COLLAPSE_BOTTOM_TOP:
        self.setBounds(x, y, w, 0);
        after.bottom = after.top;
        break;
      case COLLAPSE_VERT_CURTAINS:
        self.setBounds(x, y + h / 2, w, 0);
        after.top = after.bottom = y + h / 2;
        break;
      case COLLAPSE_HORZ_CURTAINS:
        self.setBounds(x + w / 2, y, 0, h);
        after.left = after.right = x + w / 2;
        break;
      default:
        VRQ_ASSERT_MSG(false, "Invalid case reached:" << type);
        break;
    }
    notification.previousState = collapsedType_;
    collapsedType_ = type;
    notification.newState = type;
    notification.affectsParentSize = getAffectsParentSize();
    tellParent(notification);
  }

  void collapse() override { collapse(getDefaultCollapseType()); }

  void uncollapse() override {
    if (collapsedType_ == COLLAPSE_NONE) return;
    Derived& self = derived();
    notifyCollapse notification = {};
    initNotifyHeader(notification.header, self.m_hWnd, self.getID(), NOTIFY_COLLAPSE);
    notification.previousState = collapsedType_;
    notification.newState = COLLAPSE_NONE;
    notification.affectsParentSize = getAffectsParentSize();
    int x = 0, y = 0, w = 0, h = 0;
    self.getBounds(x, y, w, h);
    notification.before = RECT{x, y, x + w, y + h};
    self.setBounds(savedRect_.left, savedRect_.top, savedRect_.right - savedRect_.left,
                   savedRect_.bottom - savedRect_.top);
    notification.after = savedRect_;
    collapsedType_ = COLLAPSE_NONE;
    tellParent(notification);
  }

  int getCollapsedState() override { return collapsedType_; }

  void setDefaultCollapseType(int type) override {
    VRQ_TRACE_FUNCTION_ARGS("type=" << type);
    defaultCollapseType_ = type;
  }
  int getDefaultCollapseType() override { return defaultCollapseType_; }

  void setAffectsParentSize(bool affectParentSize) override {
    VRQ_TRACE_FUNCTION_ARGS("affectParentSize=" << affectParentSize);
    affectsParentSize_ = affectParentSize;
  }
  bool getAffectsParentSize() override { return affectsParentSize_; }

  void resetCollapsibleProperties() override {
    savedRect_ = RECT{0, 0, 0, 0};
    affectsParentSize_ = false;
    defaultCollapseType_ = COLLAPSE_BOTTOM_TOP;
  }

 protected:
  // Forgets the collapsed state without moving the component: a re-skin
  // places it from the new skin and collapses it again afterwards.
  void clearCollapsedState() { collapsedType_ = COLLAPSE_NONE; }

 private:
  Derived& derived() { return static_cast<Derived&>(*this); }

  void tellParent(notifyCollapse& notification) {
    HWND parent = ::GetParent(derived().m_hWnd);
    VRQ_ASSERT(parent != NULL);
    if (parent) sendSkinNotify(parent, notification.header);
  }

  int collapsedType_;
  RECT savedRect_;
  int defaultCollapseType_;
  bool affectsParentSize_;
};

}  // namespace UI
}  // namespace VRQ
