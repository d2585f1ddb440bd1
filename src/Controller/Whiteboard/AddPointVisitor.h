#pragma once
// Offers a point to a shape: a polygon takes it while it has room; any
// other kind ignores it.

#include "WhiteboardModel/GraphicObjectVisitor.h"

namespace VRQ {
namespace Controller {

class AddPointVisitor : public Data::GraphicObjectVisitor {
 public:
  // `added` receives the polygon's answer; the caller sets it false first.
  AddPointVisitor(bool* added, int x, int y) : added_(added), x_(x), y_(y) {}
  void visitPoly(Data::GraphicPoly& poly) override;

 private:
  bool* added_;
  int x_;
  int y_;
};

}  // namespace Controller
}  // namespace VRQ
