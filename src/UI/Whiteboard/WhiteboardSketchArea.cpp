/*
 * Joins a static control to the whiteboard's controller. Mouse events go to the controller, and
 * its notices of a changed model, a wanted text or a new background come back through the
 * delegates registered in create(). A change only invalidates the control; OnPaint() then redraws
 * everything, with the controller rendering through a WhiteboardRenderer into a memory context.
 * Painting and text measuring share font_, so a text's measured size fits what is drawn.
 */
#include "UI/Whiteboard/WhiteboardSketchArea.h"

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Misc/DbgMsg.h"
#include "Controls/MemDC.h"
#include "ViewKit/Views/ViewManager.h"
#include "UI/Whiteboard/WhiteboardRenderer.h"
#include "UI/Whiteboard/WhiteboardTextEntryDialog.h"

namespace VRQ {
namespace UI {

namespace {

// Asks for the key's state at this moment; the high bit means it is down.
bool shiftDown() { return (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(WhiteboardSketchArea, CStatic)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

WhiteboardSketchArea::WhiteboardSketchArea(Controller::WhiteboardController* controller) : controller_(controller) {}

WhiteboardSketchArea::~WhiteboardSketchArea() {
  // The window goes while this class's members still exist. The test skips a control that was
  // never created or whose window is already gone.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

void WhiteboardSketchArea::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  // The control starts empty and gets its size from setBounds(). Without SS_NOTIFY a static
  // control lets mouse messages through to its parent, and no drawing would be possible.
  if (!Create(L"", WS_CHILD | WS_VISIBLE | SS_SUNKEN | SS_NOTIFY, CRect(0, 0, 0, 0), parent, id)) {
    VRQ_TRACE_ERROR("Could not create the sketch area: parent=" << static_cast<void*>(parent) << " id=" << id
                                                                << " error=" << ::GetLastError());
    VRQ_THROW(CreateSketchAreaException("Error creating Sketch Area."));
  }
  using Controller::BkColorChangeDelegate;
  using Controller::ModelChangedDelegate;
  using Controller::TextRequestDelegate;
  // Reached only once the window exists, so a failed creation registers no delegates.
  if (controller_ != nullptr) {
    controller_->modelChanged_.add(
        new ModelChangedDelegate::TFunctor<WhiteboardSketchArea>(this, &WhiteboardSketchArea::modelChanged));
    controller_->textRequest_.add(
        new TextRequestDelegate::TFunctor<WhiteboardSketchArea>(this, &WhiteboardSketchArea::textRequest));
    controller_->bkColorChange_.add(
        new BkColorChangeDelegate::TFunctor<WhiteboardSketchArea>(this, &WhiteboardSketchArea::bkColorChange));
  }
  propertyHandler_.setControl(this);
  propertyHandler_.resetProperties();
  LOGFONTW logFont = {};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
  // The control's own font, made from the description of the stock GUI font.
  font_.CreateFontIndirect(&logFont);
}

void WhiteboardSketchArea::getProperty(const std::wstring& name, std::wstring& value) {
  propertyHandler_.getProperty(name, value);
}

void WhiteboardSketchArea::setProperty(const std::wstring& name, const std::wstring& value) {
  propertyHandler_.setProperty(name, value);
}

void WhiteboardSketchArea::resetProperties() { propertyHandler_.resetProperties(); }

void WhiteboardSketchArea::setBounds(int x, int y, int width, int height) {
  // Zero is accepted, and a negative size throws before anything is moved.
  if (width < 0 || height < 0) {
    VRQ_TRACE_ERROR("Invalid sketch area bounds: " << width << "x" << height);
    VRQ_THROW(InvalidBoundsException("Invalid Sketch Area bounds."));
  }
  moveChildIfChanged(*this, x, y, width, height);
}

// This is the system's button colour, not the colour of the drawing surface, which
// getWhiteboardColor() returns.
COLORREF WhiteboardSketchArea::getBackgroundColor() { return ::GetSysColor(COLOR_BTNFACE); }

void WhiteboardSketchArea::OnPaint() {
  CDC* windowDC = GetDC();
  MemDC memory;
  if (!memory.create(this)) {
    ReleaseDC(windowDC);
    VRQ_TRACE_ERROR("WhiteboardSketchArea::OnPaint(): Could not create MemDC");
    return;
  }
  RECT* client = memory.getRect();
  Skin::ManagedBrush background(backgroundColor_);
  memory.FillRect(client, &background);
  if (controller_ != nullptr) {
    // The renderer borrows the memory context and the font, and lives for this one painting.
    // Without a controller the plain background is shown.
    WhiteboardRenderer renderer(&memory, &font_);
    controller_->render(renderer);
  }
  // The finished picture is copied in one step, so the bare background does not flash up between
  // repaints.
  windowDC->BitBlt(0, 0, client->right - client->left, client->bottom - client->top, &memory, 0, 0, SRCCOPY);
  ReleaseDC(windowDC);
}

void WhiteboardSketchArea::OnLButtonDown(UINT, CPoint point) {
  // Captured, so that a drag past the edge still moves the shape.
  SetCapture();
  // While the mouse is captured, the coordinates can be negative or lie beyond the control's size.
  if (controller_ != nullptr) controller_->onMouseDown(point.x, point.y, shiftDown());
}

void WhiteboardSketchArea::OnLButtonUp(UINT, CPoint point) {
  ::ReleaseCapture();
  if (controller_ != nullptr) controller_->onMouseUp(point.x, point.y, shiftDown());
}

void WhiteboardSketchArea::OnMouseMove(UINT, CPoint point) {
  // Moves are passed on with or without the button held, so the controller can tell a drag only
  // from the calls for button down and up.
  if (controller_ != nullptr) controller_->onMouseMove(point.x, point.y);
}

// No erasing is asked for, because OnPaint() fills the whole picture itself.
void WhiteboardSketchArea::modelChanged() { Invalidate(FALSE); }

void WhiteboardSketchArea::bkColorChange(int red, int green, int blue) {
  backgroundColor_ = RGB(red, green, blue);
  Invalidate(FALSE);
}

void WhiteboardSketchArea::textRequest() {
  WhiteboardTextEntryDialog dialog(GetTopLevelParent(), views_);
  const int result = views_ != nullptr ? views_->runModal(&dialog, controller_) : dialog.showModal();
  const std::wstring text = dialog.getText();
  // Cancel needs no test of its own: the dialog stores its text only on OK, so the text is empty
  // then.
  if (result == -1 || text.empty() || controller_ == nullptr) return;
  CDC* dc = GetDC();
  CFont* old = dc->SelectObject(&font_);
  // Measured in the font that OnPaint() hands to the renderer; another font would give the shape a
  // size that does not match its letters.
  const CSize extent = dc->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  dc->SelectObject(old);
  ReleaseDC(dc);
  controller_->setText(text, extent.cx, extent.cy);
}

}  // namespace UI
}  // namespace VRQ
