#pragma once
// What every skinned control built on a native control understands alike:
// its text, the font of its text and its tool tip. The control answers its
// own properties first and hands every other name here; names this handler
// does not know are refused with UI::InvalidPropertyNameException.

#include <windows.h>

#include <memory>
#include <string>

#include "Skin/ManagedGdiObjects.h"
#include "Skin/SkinningRun.h"

class CWnd;

namespace VRQ {
namespace UI {

// During a skinning run the font properties only collect: the font is made
// and handed to the control once, when the run ends or when the control
// measures or paints text first (applyPendingFont).
class DefaultControlPropertyHandler : private Skin::IDeferredSkinWork {
 public:
  DefaultControlPropertyHandler();
  virtual ~DefaultControlPropertyHandler();

  // The control's window; its create calls this right after the window
  // exists and then resets its properties, so the default font is on it
  // before any skin property arrives.
  void setControl(CWnd* control);

  // text, textfont, textsize, textstyle, tooltip, customtooltip.
  void setProperty(const std::wstring& name, const std::wstring& value);
  // tooltip and customtooltip.
  void getProperty(const std::wstring& name, std::wstring& value);
  // The system font with normal weight again, and no tool tip; the custom
  // tool-tip flag keeps its value.
  void resetProperties();

  // The tool tip the control hands out (already looked up).
  const std::wstring& getToolTip() const { return toolTip_; }
  bool isCustomToolTip() const { return customToolTip_; }
  const LOGFONTW& getLogFont() const { return logFont_; }
  // The font made for the control; no handle after a font that failed.
  CFont* getFont() {
    applyPendingFont();
    return font_ ? static_cast<CFont*>(font_.get()) : &noFont_;
  }
  // Makes the font the properties describe now, if a skinning run put it
  // off; failures are traced.
  void applyPendingFont();
  // Invalidates the control; during a skinning run once, when it ends, so a
  // control whose look properties arrive one by one is not invalidated for
  // each.
  void repaintControl();

 private:
  DefaultControlPropertyHandler(const DefaultControlPropertyHandler&) = delete;
  DefaultControlPropertyHandler& operator=(const DefaultControlPropertyHandler&) = delete;

  void changeFont();
  // `redraw` false leaves the control's repaint to the caller.
  void applyPendingFont(bool redraw);
  void makeFont(bool redraw = true);
  void initDefaultFont();
  void finishDeferredSkinWork() override;

  CWnd* control_;
  // Shared with every control of the same font description.
  std::shared_ptr<Skin::ManagedFont> font_;
  CFont noFont_;
  LOGFONTW logFont_;
  std::wstring toolTip_;
  bool customToolTip_;
  bool fontPending_ = false;
  bool repaintPending_ = false;
};

}  // namespace UI
}  // namespace VRQ
