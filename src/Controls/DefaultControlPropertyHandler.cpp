#include "Controls/DefaultControlPropertyHandler.h"

#include <afxwin.h>

#include <typeinfo>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/FontProperties.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinStatic.h"

namespace VRQ {
namespace UI {

DefaultControlPropertyHandler::DefaultControlPropertyHandler() : control_(nullptr), logFont_(), customToolTip_(false) {}

DefaultControlPropertyHandler::~DefaultControlPropertyHandler() {
  if (fontPending_ || repaintPending_) Skin::SkinningRun::cancel(this);
}

void DefaultControlPropertyHandler::setControl(CWnd* control) { control_ = control; }

namespace {

[[noreturn]] void refuseName(const std::wstring& name) {
  VRQ_THROW_INFO(InvalidPropertyNameException("Property not handled by Default control property handler."),
                 "name: " << name);
}

}  // namespace

void DefaultControlPropertyHandler::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  using Handler = DefaultControlPropertyHandler;
  static const PropertyTable<Handler> table{
      {L"text",
       [](Handler& h, PropertyValue n, PropertyValue v) {
         if (h.control_ == nullptr) refuseName(n);
         h.control_->SetWindowText(Data::ResourcesManager::instance().getString(v).c_str());
       }},
      // The font's reader is called by name here: its own table would only
      // tell the name again.
      {L"textfont",
       [](Handler& h, PropertyValue, PropertyValue v) {
         readFontFace(h.logFont_, v);
         h.changeFont();
       }},
      {L"textsize",
       [](Handler& h, PropertyValue, PropertyValue v) {
         readFontSize(h.logFont_, v);
         h.changeFont();
       }},
      {L"textstyle",
       [](Handler& h, PropertyValue, PropertyValue v) {
         readFontStyle(h.logFont_, v);
         h.changeFont();
       }},
      {L"tooltip", [](Handler& h, PropertyValue,
                      PropertyValue v) { h.toolTip_ = Data::ResourcesManager::instance().getString(v); }},
      {L"customtooltip",
       [](Handler& h, PropertyValue, PropertyValue v) {
         bool custom = h.customToolTip_;
         Skin::PropertyMarshaller::unmarshalProperty(v, custom);
         h.customToolTip_ = custom;
       }},
  };
  if (!table.dispatch(*this, name, value)) refuseName(name);
}

void DefaultControlPropertyHandler::getProperty(const std::wstring& name, std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<DefaultControlPropertyHandler, std::wstring&> table{
      {L"tooltip",
       [](DefaultControlPropertyHandler& s, const std::wstring&, PropertyResult value) { value = s.toolTip_; }},
      {L"customtooltip", [](DefaultControlPropertyHandler& s, const std::wstring&,
                            PropertyResult value) { value = s.customToolTip_ ? L"true" : L"false"; }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property name."), "name=" << name);
}

void DefaultControlPropertyHandler::resetProperties() {
  VRQ_TRACE_FUNCTION();
  initDefaultFont();
  toolTip_.clear();
}

void DefaultControlPropertyHandler::changeFont() {
  if (Skin::SkinningRun::isActive() && control_ != nullptr) {
    if (!fontPending_ && !repaintPending_) Skin::SkinningRun::defer(this, Skin::SkinningRun::LookPhase);
    fontPending_ = true;
    return;
  }
  makeFont();
}

void DefaultControlPropertyHandler::repaintControl() {
  if (control_ == nullptr || control_->GetSafeHwnd() == nullptr) return;
  if (Skin::SkinningRun::isActive()) {
    if (!fontPending_ && !repaintPending_) Skin::SkinningRun::defer(this, Skin::SkinningRun::LookPhase);
    repaintPending_ = true;
    return;
  }
  control_->Invalidate();
}

void DefaultControlPropertyHandler::applyPendingFont() { applyPendingFont(true); }

void DefaultControlPropertyHandler::applyPendingFont(bool redraw) {
  if (!fontPending_) return;
  fontPending_ = false;
  if (!repaintPending_) Skin::SkinningRun::cancel(this);
  try {
    makeFont(redraw);
  } catch (const std::exception& e) {
    VRQ_TRACE_ERROR("The control's font could not be made: " << e.what());
  } catch (...) {
    VRQ_TRACE_ERROR("The control's font could not be made");
  }
}

void DefaultControlPropertyHandler::finishDeferredSkinWork() {
  // A plain static invalidates all of itself for a font that redraws, just
  // as the repaint below does: one invalidation does for both.
  const bool repaintFollows = repaintPending_ && control_ != nullptr && typeid(*control_) == typeid(SkinStatic);
  applyPendingFont(!repaintFollows);
  if (!repaintPending_) return;
  repaintPending_ = false;
  // The framework lets go of a destroyed window's handle: no need to ask
  // the window table again just after the font went to it.
  if (control_ != nullptr && control_->GetSafeHwnd() != nullptr) control_->Invalidate();
}

void DefaultControlPropertyHandler::makeFont(bool redraw) {
  try {
    font_ = sharedSkinFont(logFont_);
  } catch (...) {
    font_.reset();
    throw;
  }
  if (control_ != nullptr && ::IsWindow(control_->GetSafeHwnd())) {
    control_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetSafeHandle()), redraw ? TRUE : FALSE);
  } else {
    VRQ_TRACE_ERROR("control_ is not a window, unable to change font");
  }
}

void DefaultControlPropertyHandler::initDefaultFont() {
  // Read again for each skinning run and outside runs: the system font
  // follows the platform's look, which a theme may change while the client
  // runs; within one run every control made asks for the same font.
  thread_local LOGFONTW system{};
  thread_local unsigned readInRun = 0;
  const unsigned run = Skin::SkinningRun::current();
  if (run == 0 || run != readInRun) {
    system = LOGFONTW{};
    ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(system), &system);
    readInRun = run;
  }
  logFont_ = system;
  logFont_.lfWeight = FW_NORMAL;
  changeFont();
}

}  // namespace UI
}  // namespace VRQ
