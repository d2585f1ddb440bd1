#include "ViewKit/Dialogs/CTessalySplash.h"

#include <gdi/ImageCodec.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "ImageEngine/BlendPixel.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"

namespace VRQ {

namespace {

// The notice's final year is the year the program was built.
std::wstring buildYear() {
  const char* date = __DATE__;  // "Mmm dd yyyy"
  return std::wstring(date + 7, date + 11);
}

bool validGroup(int count, const RECT& r, int width, int height) {
  return count == 4 && r.left < width && r.left < r.right && r.top < height && r.top < r.bottom;
}

void repaintNow(HWND hwnd) { ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

}  // namespace

void readSplashLayout(const std::wstring& sideFile, int width, int height, RECT& status, RECT& copyright) {
  RECT first{0, 0, 0, 0};
  RECT second{0, 0, 0, 0};
  int firstCount = 0;
  int secondCount = 0;
  if (FILE* file = std::fopen(toUtf8(sideFile).c_str(), "r")) {
    // The second group is read where the first stopped.
    firstCount = std::fscanf(file, "%d,%d,%d,%d", &first.left, &first.top, &first.right, &first.bottom);
    secondCount = std::fscanf(file, "%d,%d,%d,%d", &second.left, &second.top, &second.right, &second.bottom);
    std::fclose(file);
  }
  if (validGroup(firstCount, first, width, height)) {
    status = first;
  } else {
    status = RECT{100, height - 87, width - 80, height - 67};
    VRQ_TRACE_ERROR("Invalid status string position defined in " << sideFile);
  }
  if (validGroup(secondCount, second, width, height)) {
    copyright = second;
  } else {
    copyright = RECT{22, height - 32, 300, height - 12};
    VRQ_TRACE_ERROR("Invalid copyright string position defined in " << sideFile);
  }
}

int imageFileBitsPerPixel(const std::wstring& path) {
  std::ifstream in(toUtf8(path), std::ios::binary);
  unsigned char header[32] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (std::memcmp(header, kPng, 8) == 0) {
    const int depth = header[24];
    switch (header[25]) {  // colour type of the IHDR chunk
      case 0: return depth;          // grey
      case 2: return 3 * depth;      // RGB
      case 3: return depth;          // palette
      case 4: return 2 * depth;      // grey and alpha
      case 6: return 4 * depth;      // RGBA
      default: return 0;
    }
  }
  if (header[0] == 'B' && header[1] == 'M') return header[28] | (header[29] << 8);
  if (header[0] == 0xFF && header[1] == 0xD8) return 24;
  return 0;
}

BEGIN_MESSAGE_MAP(CTessalySplash, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTessalySplash::CTessalySplash()
    : font_(nullptr),
      logo_(nullptr),
      logoInfo_(),
      background_(nullptr),
      statusRect_{0, 0, 0, 0},
      copyrightRect_{0, 0, 0, 0},
      alpha_(false),
      width_(0),
      height_(0),
      x_(0),
      y_(0),
      copyrightHidden_(false) {
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = 10;
  lf.lfWeight = FW_NORMAL;
  std::wcscpy(lf.lfFaceName, L"Tahoma");
  font_ = ::CreateFontIndirectW(&lf);
  copyrightText_ = formatString(std::wstring(L"Copyright \u00A9 2004-%s Corvane. All rights reserved."), buildYear());
}

CTessalySplash::~CTessalySplash() {
  if (font_) ::DeleteObject(font_);
  if (logo_) ::DeleteObject(logo_);
  if (background_) ::DeleteObject(background_);
}

BOOL CTessalySplash::Create(const std::wstring& logoPath, const std::wstring& status) {
  VRQ_TRACE_FUNCTION();
  if (logoPath.empty()) {
    VRQ_TRACE_ERROR("Assertion failed: !logoPath.empty()");
    DbgMsg::printBackTrace();
  }
  statusText_ = status;
  LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS | CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_WAIT),
                                    ::GetSysColorBrush(COLOR_WINDOW), nullptr);
  if (!CreateEx(WS_EX_TOOLWINDOW, cls, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr)) return FALSE;
  return SetBitmap(logoPath);
}

BOOL CTessalySplash::SetBitmap(const std::wstring& logoPath) {
  VRQ_TRACE_FUNCTION();
  bool hasAlpha = false;
  HBITMAP loaded = gdi::loadImageBitmap(logoPath, &hasAlpha);
  if (!loaded) return FALSE;
  alpha_ = hasAlpha;
  if (imageFileBitsPerPixel(logoPath) != 32) {
    ::DeleteObject(loaded);
    return FALSE;
  }
  if (logo_) ::DeleteObject(logo_);
  logo_ = loaded;
  ::GetObjectW(logo_, sizeof logoInfo_, &logoInfo_);
  width_ = logoInfo_.bmWidth;
  height_ = logoInfo_.bmHeight;
  readSplashLayout(logoPath + L".nfo", width_, height_, statusRect_, copyrightRect_);
  x_ = (::GetSystemMetrics(SM_CXFULLSCREEN) - width_) / 2;
  y_ = (::GetSystemMetrics(SM_CYFULLSCREEN) - height_) / 2;
  return TRUE;
}

void CTessalySplash::ShowSplash() {
  VRQ_TRACE_FUNCTION();
  repaintNow(::GetDesktopWindow());
  if (HDC screen = ::GetDC(nullptr)) {
    if (background_) ::DeleteObject(background_);
    background_ = ::CreateCompatibleBitmap(screen, width_, height_);
    if (!background_) {
      ::ReleaseDC(nullptr, screen);
      return;
    }
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = memory ? ::SelectObject(memory, background_) : nullptr;
    if (!old) {
      if (memory) ::DeleteDC(memory);
      ::ReleaseDC(nullptr, screen);
      return;
    }
    ::BitBlt(memory, 0, 0, width_, height_, screen, x_, y_, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
  }
  ::SetWindowPos(m_hWnd, nullptr, x_, y_, width_, height_, SWP_NOACTIVATE | SWP_NOZORDER);
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  repaintNow(m_hWnd);
}

void CTessalySplash::SetText(const std::wstring& status) {
  if (status.empty()) {
    VRQ_TRACE_ERROR("Assertion failed: !status.empty()");
    DbgMsg::printBackTrace();
  }
  statusText_ = status;
  if (m_hWnd) repaintNow(m_hWnd);
}

void CTessalySplash::CloseSplash() {
  VRQ_TRACE_FUNCTION();
  ::ShowWindow(m_hWnd, SW_HIDE);
  DestroyWindow();
}

void CTessalySplash::DrawTranspSplash(HDC dc) {
  HDC memory = ::CreateCompatibleDC(dc);
  if (!memory) {
    VRQ_TRACE_ERROR("Could not create a memory DC");
    return;
  }
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width_, height_);
  HGDIOBJ old = bitmap ? ::SelectObject(memory, bitmap) : nullptr;
  if (old && logoInfo_.bmBits) {
    ::BitBlt(memory, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
    BITMAPINFO info;
    std::memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width_) * static_cast<DWORD>(height_) * 4;
    std::vector<DWORD> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels.data(), &info, DIB_RGB_COLORS);
    // Both are bottom-up with the same row length: pixel i matches pixel i.
    const DWORD* logo = static_cast<const DWORD*>(logoInfo_.bmBits);
    for (std::size_t i = 0; i < pixels.size(); ++i) blendPixel(&pixels[i], logo[i]);
    ::SetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels.data(), &info, DIB_RGB_COLORS);
    ::BitBlt(dc, 0, 0, width_, height_, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
  }
  if (bitmap) ::DeleteObject(bitmap);
  ::DeleteDC(memory);
}

void CTessalySplash::drawStatus(HDC dc) {
  HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  RECT r = statusRect_;
  ::DrawTextW(dc, statusText_.c_str(), static_cast<int>(statusText_.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ::SelectObject(dc, oldFont);
}

void CTessalySplash::OnPaint() {
  CPaintDC paint(this);
  HDC dc = paint.m_hDC;
  if (alpha_) {
    HDC composed = ::CreateCompatibleDC(dc);
    HBITMAP canvas = ::CreateCompatibleBitmap(dc, width_, height_);
    HGDIOBJ oldCanvas = ::SelectObject(composed, canvas);
    HDC back = ::CreateCompatibleDC(dc);
    HGDIOBJ oldBack = background_ ? ::SelectObject(back, background_) : nullptr;
    if (oldBack) {
      ::BitBlt(composed, 0, 0, width_, height_, back, 0, 0, SRCCOPY);
      ::SelectObject(back, oldBack);
    }
    ::DeleteDC(back);
    DrawTranspSplash(composed);
    drawStatus(composed);
    ::BitBlt(dc, 0, 0, width_, height_, composed, 0, 0, SRCCOPY);
    ::SelectObject(composed, oldCanvas);
    ::DeleteObject(canvas);
    ::DeleteDC(composed);
  } else {
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, logo_);
    ::BitBlt(dc, 0, 0, width_, height_, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    drawStatus(dc);
  }
  if (!copyrightHidden_) {
    HGDIOBJ oldFont = ::SelectObject(dc, font_);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    RECT r = copyrightRect_;
    ::DrawTextW(dc, copyrightText_.c_str(), static_cast<int>(copyrightText_.size()), &r, DT_WORDBREAK);
    ::SelectObject(dc, oldFont);
  }
}

BOOL CTessalySplash::OnEraseBkgnd(CDC*) { return TRUE; }

void CTessalySplash::PostNcDestroy() {
  CWnd::PostNcDestroy();
  delete this;
}

}  // namespace VRQ
