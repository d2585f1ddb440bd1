#pragma once
// The font, pen and brush wrappers the skinned windows hold. Their creating
// operations take shared handles from the GdiObjectManager pool where the
// kind of object allows it, and give them back when emptied or destroyed.
// They take the place of the framework's operations of the same names.

#include <afxwin.h>

namespace VRQ {
namespace Skin {

class ManagedFont : public CFont {
 public:
  ManagedFont();
  ~ManagedFont() override;

  // Shared. Throws SkinningException when the font cannot be made.
  BOOL CreateFontIndirect(const LOGFONTW* lpLogFont);
  // A pooled font equal to the stock font, never the stock handle; FALSE,
  // and the wrapper unchanged, when the index names no font.
  BOOL CreateStockObject(int nIndex);
  // Gives a shared handle back; deletes an owned one.
  BOOL DeleteObject();

 private:
  bool shared_;
};

class ManagedPen : public CPen {
 public:
  ManagedPen(int nPenStyle, int nWidth, COLORREF crColor);
  ~ManagedPen() override;

  // Shared. Throws SkinningException when the pen cannot be made.
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL DeleteObject();

 private:
  bool shared_;
};

class ManagedBrush : public CBrush {
 public:
  ManagedBrush();
  explicit ManagedBrush(COLORREF crColor);
  ~ManagedBrush() override;

  // Shared. Throws SkinningException when the brush cannot be made.
  BOOL CreateSolidBrush(COLORREF crColor);
  // Not shared: each wrapper owns its brush.
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  BOOL DeleteObject();

 private:
  bool shared_;
};

}  // namespace Skin
}  // namespace VRQ
