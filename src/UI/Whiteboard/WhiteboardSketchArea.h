#pragma once
// The whiteboard's drawing surface: a static control placed by the skin. It
// paints the shapes through its controller into an off-screen picture,
// passes the left mouse button on with the Shift state, repaints when the
// controller says so, takes the background colour it announces, and asks
// the user for the text of a new text shape.

#include <afxwin.h>

#include "Misc/VRQException.h"
#include "Skin/ISkinWindow.h"
#include "Skin/ManagedGdiObjects.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace Controller {
class WhiteboardController;
}
namespace UI {

class ViewManager;

class WhiteboardSketchArea : public SkinLeafControl<CStatic> {
 public:
  explicit WhiteboardSketchArea(Controller::WhiteboardController* controller);
  ~WhiteboardSketchArea() override;

  // Throws CreateSketchAreaException.
  void create(CWnd* parent, int id);
  // Where the text entry runs modally; without one it runs on its own.
  void setViewManager(ViewManager* views) { views_ = views; }

  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;

  // The controller's listeners.
  void modelChanged();
  void textRequest();
  void bkColorChange(int red, int green, int blue);

  COLORREF getWhiteboardColor() const { return backgroundColor_; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  DefaultControlPropertyHandler propertyHandler_;
  Controller::WhiteboardController* controller_;
  Skin::ManagedFont font_;
  COLORREF backgroundColor_ = RGB(255, 255, 255);
  ViewManager* views_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
