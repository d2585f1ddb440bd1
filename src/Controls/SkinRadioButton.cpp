#include "Controls/SkinRadioButton.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kRadioStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_MULTILINE | BS_AUTORADIOBUTTON;

}  // namespace

BEGIN_MESSAGE_MAP(SkinRadioButton, CButton)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

SkinRadioButton::SkinRadioButton() = default;

SkinRadioButton::~SkinRadioButton() = default;

void SkinRadioButton::create(CWnd* parentWnd, UINT id, bool continuesGroup) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id << " continuesGroup=" << continuesGroup);
  const DWORD style = kRadioStyle | (continuesGroup ? 0 : WS_GROUP);
  if (parentWnd == nullptr || !Create(L"", style, CRect(0, 0, 0, 0), parentWnd, id)) {
    VRQ_THROW_INFO(CreateSkinRadioButtonException("Error creating SkinRadioButton."), " radioButtonID: " << id);
  }
  propertyHandler_.setControl(this);
  resetProperties();
}

void SkinRadioButton::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  if (!colours_.setProperty(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinRadioButton::resetProperties() {
  VRQ_TRACE_FUNCTION();
  colours_.reset(*this);
  propertyHandler_.resetProperties();
}

void SkinRadioButton::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinRadioButton bounds."),
                   " width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinRadioButton::getBackgroundColor() { return colours_.backgroundColor(); }

HBRUSH SkinRadioButton::CtlColor(CDC* pDC, UINT) { return colours_.ctlColor(pDC); }

}  // namespace UI
}  // namespace VRQ
