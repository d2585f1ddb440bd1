#pragma once
// The start-up splash: the product logo centred on the screen with a status
// line and a copyright notice. The window is a plain pop-up; the logo's
// transparency is simulated by blending it over a copy of the screen taken
// just before the window is shown. A side file next to the image (the
// image's path + ".nfo") places the two texts.

#include <afxwin.h>

#include <string>

namespace VRQ {

// Reads the two text rectangles of an image of `width` x `height` from its
// side file; a rectangle that is missing or invalid takes its default and
// writes its error line.
void readSplashLayout(const std::wstring& sideFile, int width, int height, RECT& status, RECT& copyright);

// Bits per pixel that a picture file stores (PNG, BMP; 24 for JPEG); 0 when
// the file cannot be read.
int imageFileBitsPerPixel(const std::wstring& path);

class CTessalySplash : public CWnd {
 public:
  CTessalySplash();
  ~CTessalySplash() override;

  // The window's own Create stays reachable beside the splash's.
  using CWnd::Create;
  BOOL Create(const std::wstring& logoPath, const std::wstring& status);
  BOOL SetBitmap(const std::wstring& logoPath);
  void ShowSplash();
  void SetText(const std::wstring& status);
  void CloseSplash();
  void DrawTranspSplash(HDC dc);

  // The client ini's switch that hides the copyright notice; the owner sets
  // it before the first paint.
  void setCopyrightHidden(bool hidden) { copyrightHidden_ = hidden; }

  const RECT& statusRect() const { return statusRect_; }
  const RECT& copyrightRect() const { return copyrightRect_; }
  const std::wstring& statusText() const { return statusText_; }
  const std::wstring& copyrightText() const { return copyrightText_; }
  bool hasAlpha() const { return alpha_; }
  int logoWidth() const { return width_; }
  int logoHeight() const { return height_; }
  POINT position() const { return POINT{x_, y_}; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  void drawStatus(HDC dc);

  HFONT font_;
  HBITMAP logo_;
  BITMAP logoInfo_;
  HBITMAP background_;
  RECT statusRect_;
  RECT copyrightRect_;
  std::wstring statusText_;
  std::wstring copyrightText_;
  bool alpha_;
  int width_;
  int height_;
  int x_;
  int y_;
  bool copyrightHidden_;
};

}  // namespace VRQ
