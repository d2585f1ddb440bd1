/*
 * Handles the skin properties common to controls: text, font and tooltip. Text goes straight to
 * the window, the tooltip is kept for getProperty, and font properties change logFont_, from which
 * the font is made. While a skinning run is active the making is put off: changeFont registers
 * this handler with the run, and applyPendingFont later builds the font from the description as it
 * then stands, so face, size and style together cost one font.
 */
#include "UI/Components/DefaultControlPropertyHandler.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/PropertyMarshaller.h"
#include "UI/Components/FontProperties.h"

namespace VRQ {
namespace UI {

DefaultControlPropertyHandler::DefaultControlPropertyHandler() : control_(nullptr), logFont_(), customToolTip_(false) {}

DefaultControlPropertyHandler::~DefaultControlPropertyHandler() {
  // The run was given this object's address, so the entry has to be withdrawn before the object
  // goes.
  if (fontPending_) Skin::SkinningRun::cancel(this);
  font_.DeleteObject();
}

void DefaultControlPropertyHandler::setControl(CWnd* control) { control_ = control; }

void DefaultControlPropertyHandler::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  // With no control set, "text" is taken by none of the branches and ends in the exception at the
  // bottom.
  if (name == L"text" && control_ != nullptr) {
    control_->SetWindowText(Data::ResourcesManager::instance().getString(value).c_str());
  } else if (readFontProperty(logFont_, name, value)) {
    changeFont();
  } else if (name == L"tooltip") {
    toolTip_ = Data::ResourcesManager::instance().getString(value);
  } else if (name == L"customtooltip") {
    bool custom = customToolTip_;
    Skin::PropertyMarshaller::unmarshalProperty(value, custom);
    customToolTip_ = custom;
  } else {
    VRQ_THROW_INFO(InvalidPropertyNameException("Property not handled by Default control property handler."),
                   "name: " << name);
  }
}

void DefaultControlPropertyHandler::getProperty(const std::wstring& name, std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  if (name == L"tooltip") {
    value = toolTip_;
  } else if (name == L"customtooltip") {
    value = customToolTip_ ? L"true" : L"false";
  } else {
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property name."), "name=" << name);
  }
}

void DefaultControlPropertyHandler::resetProperties() {
  VRQ_TRACE_FUNCTION();
  initDefaultFont();
  toolTip_.clear();
}

void DefaultControlPropertyHandler::changeFont() {
  if (Skin::SkinningRun::isActive() && control_ != nullptr) {
    // Registered once only: further font properties in the same run find the flag set and merely
    // leave their change in logFont_.
    if (!fontPending_) Skin::SkinningRun::defer(this, Skin::SkinningRun::LookPhase);
    fontPending_ = true;
    return;
  }
  makeFont();
}

void DefaultControlPropertyHandler::applyPendingFont() {
  if (!fontPending_) return;
  // Cleared before the attempt, so a font that cannot be made is not tried again until a font
  // property changes.
  fontPending_ = false;
  Skin::SkinningRun::cancel(this);
  // makeFont throws when the font cannot be created. Here that is traced and the control goes
  // without it; outside a run the exception passes through changeFont to whoever set the property.
  try {
    makeFont();
  } catch (const std::exception& e) {
    VRQ_TRACE_ERROR("The control's font could not be made: " << e.what());
  } catch (...) {
    VRQ_TRACE_ERROR("The control's font could not be made");
  }
}

void DefaultControlPropertyHandler::finishDeferredSkinWork() { applyPendingFont(); }

void DefaultControlPropertyHandler::makeFont() {
  makeSkinFont(font_, logFont_);
  if (control_ != nullptr && ::IsWindow(control_->GetSafeHwnd())) {
    // WM_SETFONT does not hand over ownership: font_ still has to free the handle.
    control_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetSafeHandle()), TRUE);
  } else {
    VRQ_TRACE_ERROR("control_ is not a window, unable to change font");
  }
}

void DefaultControlPropertyHandler::initDefaultFont() {
  LOGFONTW system{};
  ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(system), &system);
  logFont_ = system;
  logFont_.lfWeight = FW_NORMAL;
  changeFont();
}

}  // namespace UI
}  // namespace VRQ
