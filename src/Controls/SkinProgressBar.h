#pragma once
// An owner-drawn progress bar whose look comes from the skin: a plain colour
// bar, one picture cropped to the progress, or several pictures of which the
// one standing for the progress is shown whole (a level meter). Accessibility
// clients read it as a progress bar whose value is the progress in percent.

#include <afxwin.h>
#include <com/oleauto.h>

#include <string>
#include <vector>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinLeafControl.h"
#include "ImageEngine/ManagedImage.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinProgressBarException, ComponentException);

class SkinProgressBar : public SkinLeafControl<CWnd> {
 public:
  SkinProgressBar();
  ~SkinProgressBar() override;

  // Throws CreateSkinProgressBarException when the window cannot be made.
  void create(CWnd* parentWnd, int progressID);
  // Keeps the position inside the new range and repaints.
  void setRange(int lower, int upper);
  // Limited to the range; a change is told to accessibility clients.
  void setPos(int position);
  int getPos() const { return position_; }

  // The progress from 0 to 1 of `position` in the range; a range without
  // width (lower == upper) counts as no progress.
  static double progressOf(int position, int lower, int upper);
  // What a picture `extent` long shows of a progress: the length cut off the
  // far end (the right, or the top when vertical).
  static int croppedLength(int extent, double progress);
  // The state picture, of `count`, that stands for the progress.
  static size_t stateImageIndex(size_t count, double progress);

  // ---- ISkinWindow ----
  // "tooltip": the position immediately followed by the tooltip text, or
  // nothing without a tooltip; every other name answers nothing.
  void getProperty(const std::wstring& name, std::wstring& value) override;
  // stateimages, tooltip, orientation, color, accname; other names are
  // ignored.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  // The range and the position stay.
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;

  // ---- Accessibility of the control itself (child 0); other requests get
  // the framework's answers ----
  HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
  // The progress in percent, rounded.
  HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
  HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<ManagedImage> stateImages_;
  std::wstring toolTip_;
  int orientation_;
  COLORREF colour_;
  int lower_;
  int upper_;
  int position_;
  std::wstring accName_;
};

}  // namespace UI
}  // namespace VRQ
