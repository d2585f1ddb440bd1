#pragma once
// What the image-control tests share: PNG files written from pixels, a
// parent window that answers the static-control colour with a brush of its
// own, and the pixels a control prints.

#include <afxwin.h>

#include <string>
#include <vector>

#include "support/ImageFiles.h"

namespace VRQTest {

// 0xRRGGBB, opaque.
const DWORD kRed = 0xFF0000;
const DWORD kGreen = 0x00FF00;
const DWORD kBlue = 0x0000FF;

// A top-level window for the controls under test.
class ImageTestParent : public CWnd {
 public:
  ImageTestParent();
  ~ImageTestParent() override;
  // The colour of the brush answered for WM_CTLCOLORSTATIC.
  COLORREF staticBrushColor() const { return brushColor_; }

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF brushColor_;
  HBRUSH brush_;
};

// A one-colour PNG (0xAARRGGBB) in `folder`.
std::wstring solidPng(ImageFolder& folder, const std::string& name, int width, int height, DWORD argb);

// The control's pixels as WM_PRINT paints them, top-down, 0xRRGGBB.
std::vector<DWORD> printedPixels(CWnd& control, int width, int height);
// One channel blend of an image pixel over a background, as the image
// engine composes them.
DWORD blendOver(DWORD argbSource, DWORD rgbBackground);

}  // namespace VRQTest
