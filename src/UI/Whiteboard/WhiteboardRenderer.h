#pragma once
// Draws the whiteboard with GDI on the sketch area's off-screen picture.
// Made on the stack for one painting; each operation leaves the context's
// pen, brush and font as it found them.

#include <windows.h>

#include "Controller/Whiteboard/IRenderer.h"

class CDC;
class CFont;

namespace VRQ {
namespace UI {

class WhiteboardRenderer : public Controller::IRenderer {
 public:
  // Neither is owned.
  WhiteboardRenderer(CDC* dc, CFont* font);

  void drawHandle(int x, int y) override;
  void drawSelectionLine(int x1, int y1, int x2, int y2) override;
  void drawLine(int x1, int y1, int x2, int y2, int width, int color) override;
  void drawRect(int left, int top, int right, int bottom, int width, int color, bool outline) override;
  void drawEllipse(int left, int top, int right, int bottom, int width, int color, bool outline) override;
  void drawPolygon(const int* points, int count, int width, int color, bool outline) override;
  void drawText(int x, int y, const std::wstring& text, int color) override;

  // ARGB 0xAARRGGBB as the GDI colour 0x00BBGGRR.
  static COLORREF toColorRef(int argb);

 private:
  CFont* font_;
  CDC* dc_;
};

}  // namespace UI
}  // namespace VRQ
