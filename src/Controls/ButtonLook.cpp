#include "Controls/ButtonLook.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "Controls/VisualStyles.h"

namespace VRQ {
namespace UI {

ButtonLook::ImageChoice ButtonLook::chooseImage(int state, bool checked, bool fitImage, bool pressedLoaded,
                                                bool hoverLoaded, bool disabledLoaded) {
  ImageChoice choice{NormalImage, 0};
  if (checked) {
    if (pressedLoaded)
      choice.slot = PressedImage;
    else
      choice.style = Inset;
  }
  if (fitImage) choice.style |= Fit;
  switch (state) {
    case Pressed:
      if (pressedLoaded)
        choice.slot = PressedImage;
      else
        choice.style |= Inset;
      break;
    case Hover:
      if (hoverLoaded)
        choice.slot = HoverImage;
      else
        choice.style |= Highlight;
      break;
    case Disabled:
      if (disabledLoaded)
        choice.slot = DisabledImage;
      else
        choice.style |= GrayOut | DisabledLook;
      break;
    default:
      break;
  }
  return choice;
}

UINT ButtonLook::edgeFor(int state, bool checked) {
  if (state == Pressed || checked) return EDGE_SUNKEN;
  if (state == Hover) return EDGE_ETCHED;
  return EDGE_RAISED;
}

bool ButtonLook::paintsTransparent(bool transparent, bool tracked, int state) {
  return transparent && !(tracked && state == Hover);
}

int ButtonLook::themeStateFor(UINT itemState, bool checked) {
  int state = PBS_NORMAL;
  if (itemState & (CDIS_FOCUS | CDIS_DEFAULT)) state = PBS_DEFAULTED;
  if (itemState & CDIS_HOT) state = PBS_HOT;
  if ((itemState & (CDIS_SELECTED | CDIS_CHECKED)) || checked) state = PBS_PRESSED;
  if (itemState & (CDIS_GRAYED | CDIS_DISABLED)) state = PBS_DISABLED;
  return state;
}

int ButtonLook::luminance(COLORREF colour) {
  return static_cast<int>(0.3 * GetRValue(colour) + 0.6 * GetGValue(colour) + 0.1 * GetBValue(colour));
}

int ButtonLook::disabledGreyLevel(int luminance) {
  const int grey = luminance > 180 ? luminance - 70 : luminance - 56;
  return (grey % 256 + 256) % 256;
}

COLORREF ButtonLook::disabledTextColor(COLORREF background) {
  const int grey = disabledGreyLevel(luminance(background));
  return RGB(grey, grey, grey);
}

bool ButtonLook::wearsFlatDisabledFace(bool flat, int state, bool transparent, bool hasImage) {
  return flat && state == Disabled && !transparent && !hasImage;
}

namespace {

// The relative luminance of sRGB, which contrast between colours is measured by.
double relativeLuminance(COLORREF colour) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

}  // namespace

double ButtonLook::contrast(COLORREF a, COLORREF b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF ButtonLook::flatDisabledTextColor(COLORREF background) {
  const int r = GetRValue(background), g = GetGValue(background), b = GetBValue(background);
  const COLORREF darker = RGB(r / 2, g / 2, b / 2);
  const COLORREF lighter = RGB((r + 255) / 2, (g + 255) / 2, (b + 255) / 2);
  return contrast(background, darker) >= contrast(background, lighter) ? darker : lighter;
}

}  // namespace UI
}  // namespace VRQ
