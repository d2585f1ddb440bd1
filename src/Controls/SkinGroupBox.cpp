/*
 * Colours a native group box from the skin. setProperty and resetProperties go through the two
 * colour setters, which store the colour and ask for a repaint; the repaint then reads it in
 * CtlColor and OnEraseBkgnd. Other properties are passed to the common handler, which create must
 * first connect to the window.
 */
#include "Controls/SkinGroupBox.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinGroupBox, CButton)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

SkinGroupBox::SkinGroupBox() : backgroundColor_(GetSysColor(COLOR_BTNFACE)), textColor_(GetSysColor(COLOR_BTNTEXT)) {
  backgroundBrush_.CreateSolidBrush(backgroundColor_);
}

SkinGroupBox::~SkinGroupBox() {
  if (m_hWnd != nullptr) DestroyWindow();
}

void SkinGroupBox::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION();
  if (parent == nullptr || !Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_GROUPBOX,
                                   RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id)))
    VRQ_THROW(CreateSkinGroupBoxException("Error creating SkinGroupBox."));
  // The handler gets its control before resetProperties, which already calls it.
  propertyHandler_.setControl(this);
  resetProperties();
}

void SkinGroupBox::setBackgroundColor(COLORREF color) {
  backgroundColor_ = color;
  // The wrapper holds one brush at a time, so the old one is deleted before the new one is made.
  // The brush always matches backgroundColor_.
  backgroundBrush_.DeleteObject();
  backgroundBrush_.CreateSolidBrush(color);
  // The colours may be set before the window exists; then they are only stored.
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

void SkinGroupBox::setTextColor(COLORREF color) {
  textColor_ = color;
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

void SkinGroupBox::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinGroupBox> table{
      {L"bgcolor",
       [](SkinGroupBox& s, PropertyValue, PropertyValue value) { s.setBackgroundColor(readColour(value)); }},
      {L"textcolor", [](SkinGroupBox& s, PropertyValue, PropertyValue value) { s.setTextColor(readColour(value)); }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinGroupBox::resetProperties() {
  VRQ_TRACE_FUNCTION();
  setBackgroundColor(GetSysColor(COLOR_BTNFACE));
  setTextColor(GetSysColor(COLOR_BTNTEXT));
  propertyHandler_.resetProperties();
}

void SkinGroupBox::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0)
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinGroupBox bounds."),
                   "x=" << x << " y=" << y << " width=" << width << " height=" << height);
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinGroupBox::getBackgroundColor() { return backgroundColor_; }

HBRUSH SkinGroupBox::CtlColor(CDC* dc, UINT) {
  dc->SetBkColor(backgroundColor_);
  dc->SetTextColor(textColor_);
  // The box keeps ownership of the brush: Windows only borrows it for painting and does not delete
  // it.
  return static_cast<HBRUSH>(backgroundBrush_.GetSafeHandle());
}

BOOL SkinGroupBox::OnEraseBkgnd(CDC* dc) {
  RECT client;
  GetClientRect(&client);
  // Fills the whole client area, so TRUE can report the erasing as done.
  dc->FillSolidRect(&client, getBackgroundColor());
  return TRUE;
}

}  // namespace UI
}  // namespace VRQ
