#pragma once
// The look of everything the platform draws itself (menus, scroll bars,
// buttons, edits, lists, captions, message boxes): its colours, its body
// font and the sizes the controls' layout reads. One value for the whole
// process; system colours, the system metrics, the non-client metrics and the
// stock body fonts all come from it, so a theme changes them in one place.
//
// Two looks: the flat one every program starts with, and the classic bevelled
// one, kept for pictures made with it (QUENBY_CLASSIC_LOOK=1 starts a program
// with it).

#include <gdi/types.h>

namespace gdi {

struct StyleMetrics {
  int scrollWidth;        // SM_CXVSCROLL and its kin
  int captionHeight;      // SM_CYCAPTION
  int smallCaptionHeight; // SM_CYSMCAPTION
  int menuHeight;         // SM_CYMENU: a menu bar's line
  int menuItemHeight;     // the least height of a text item in a popup
  int border;             // SM_CXBORDER
  int dialogFrame;        // SM_CXDLGFRAME
  int sizingFrame;        // SM_CXFRAME
  int edge;               // SM_CXEDGE
  int captionButton;      // SM_CXSIZE, SM_CYSIZE
  int smallCaptionButtonWidth;   // SM_CXSMSIZE
  int smallCaptionButtonHeight;  // SM_CYSMSIZE
  int menuCheck;          // SM_CXMENUCHECK
  int checkBox;           // the side of a check box or radio glyph
  int editMargin;         // an edit field's margins left and right of its text
};

// The style's own colours, beside the system colours.
struct StylePalette {
  COLORREF border;        // outline of controls, frames, popups
  COLORREF hotBorder;     // outline of a control under the mouse or focused
  COLORREF hotFace;       // face of a control under the mouse
  COLORREF pressedFace;   // face of a pressed control
  COLORREF accent;        // checked boxes, the default button, selections
  COLORREF accentText;    // marks drawn on the accent
  COLORREF thumb;         // scroll bar thumb
  COLORREF thumbHot;      // ... pressed or under the mouse
  COLORREF disabledFace;
  COLORREF disabledBorder;
};

struct VisualStyle {
  bool flat;
  COLORREF sysColors[31];  // COLOR_SCROLLBAR .. COLOR_MENUBAR
  StylePalette palette;
  LOGFONTW bodyFont;       // message, menu and status font; dialogs' default
  LOGFONTW captionFont;
  LOGFONTW smallCaptionFont;
  StyleMetrics metrics;

  static VisualStyle classic();
  static VisualStyle flatDefault();
};

// The style in use (a copy; cheap enough for painting).
VisualStyle visualStyle();
// Only its sizes or colours, for the callers that read them often.
StyleMetrics styleMetrics();
StylePalette stylePalette();
// True while the flat look is in use (no lock, for hot paths).
bool flatLook();
// Makes `style` the process's look: the system colours and their brushes
// change, and fonts realised from the stock body fonts are made again.
void setVisualStyle(const VisualStyle& style);
// The flat look or the classic one.
void setClassicLook(bool classic);

// Restores the previous style when it goes out of scope.
class ScopedVisualStyle {
 public:
  explicit ScopedVisualStyle(const VisualStyle& style) : previous_(visualStyle()) { setVisualStyle(style); }
  ~ScopedVisualStyle() { setVisualStyle(previous_); }
  ScopedVisualStyle(const ScopedVisualStyle&) = delete;
  ScopedVisualStyle& operator=(const ScopedVisualStyle&) = delete;

 private:
  VisualStyle previous_;
};

}  // namespace gdi

namespace gdi {

// A push button's face in the flat look (DFCS_* state bits for pressed, hot
// and inactive), with the accent ring of the default button and the double
// ring of the focused one. Shared by the button control and the message box.
void drawFlatPushButton(HDC hdc, const RECT& rect, UINT state, bool isDefault, bool focused);

// The focus rectangle of an item drawn in the highlight (a selected list
// row). Inverted, the flat look's highlight keeps its lightness and the dots
// all but vanish, so that look draws them in the highlight's text colour, on
// the pixels DrawFocusRect would invert; the classic look inverts them. Not
// an inversion in the flat look: the item is drawn afresh to take it away.
void drawFocusOnHighlight(HDC hdc, const RECT& rect);

}  // namespace gdi
