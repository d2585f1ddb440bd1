#pragma once
// The decisions of a push button's painting that follow from its state
// alone: which picture and drawing style, which edge, which theme state,
// which grey for a disabled text. Functions of plain values, so that each
// look can be checked without painting.

#include <windows.h>

namespace VRQ {
namespace UI {

class ButtonLook {
 public:
  // Visual states of a button.
  enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
  enum ImageSlot { NormalImage, HoverImage, PressedImage, DisabledImage };
  // Drawing-style bits of the button's own painting.
  enum Style { GrayOut = 1, Highlight = 2, Inset = 8, DisabledLook = 64, Fit = 128 };

  struct ImageChoice {
    ImageSlot slot;
    int style;
  };

  // The picture of an owner-drawn button and the style it is drawn with.
  static ImageChoice chooseImage(int state, bool checked, bool fitImage, bool pressedLoaded, bool hoverLoaded,
                                 bool disabledLoaded);
  // EDGE_SUNKEN, EDGE_ETCHED or EDGE_RAISED for the border.
  static UINT edgeFor(int state, bool checked);
  // The transparent look gives way while a tracked menu-bar entry is hovered.
  static bool paintsTransparent(bool transparent, bool tracked, int state);
  // The theme's push-button state (PBS_*) from a custom-draw item state.
  static int themeStateFor(UINT itemState, bool checked);

  // 0.3 red + 0.6 green + 0.1 blue, cut to an integer.
  static int luminance(COLORREF colour);
  // The grey level of disabled text over a background of that luminance.
  static int disabledGreyLevel(int luminance);
  static COLORREF disabledTextColor(COLORREF background);

  // In the flat look a disabled text button wears the platform's disabled
  // face instead of its own colour, so that it never reads as more prominent
  // than an enabled one; a button with a picture keeps its face.
  static bool wearsFlatDisabledFace(bool flat, int state, bool transparent, bool hasImage);
  // The flat look's disabled text: the background's colour halfway to black
  // or halfway to white, whichever stands out more from it, so that it reads
  // as muted yet legible on any face.
  static COLORREF flatDisabledTextColor(COLORREF background);
  // The contrast ratio of two colours (1 to 21), by their relative luminance.
  static double contrast(COLORREF a, COLORREF b);
};

}  // namespace UI
}  // namespace VRQ
