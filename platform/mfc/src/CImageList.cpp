#include <mfc/CDC.h>
#include <mfc/CGdiObject.h>
#include <mfc/CImageList.h>
#include <mfc/SafeHandles.h>
#include <windows.h>

#include "HandleMap.h"
#include "NullSafe.h"

namespace {

mfc::HandleMap<HIMAGELIST, CImageList>& imageListMap() {
  static auto* map = new mfc::HandleMap<HIMAGELIST, CImageList>(
      [](HIMAGELIST h) {
        auto* list = new CImageList;
        list->m_hImageList = h;
        return list;
      },
      [](CImageList* list) { list->m_hImageList = nullptr; });
  return *map;
}

HBITMAP bitmapOf(const CBitmap* bitmap) { return static_cast<HBITMAP>(bitmap ? bitmap->m_hObject : nullptr); }

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

HIMAGELIST CImageList::GetSafeHandle() const {
  const CImageList* self = mfc::opaque(this);
  return self ? self->m_hImageList : nullptr;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) { return imageListMap().fromHandle(hImageList); }

void CImageList::DeleteTempMap() { imageListMap().deleteTemporaries(); }

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  if (!hImageList) return FALSE;
  if (m_hImageList) Detach();
  m_hImageList = hImageList;
  imageListMap().setPermanent(hImageList, this);
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  if (h) imageListMap().removePermanent(h, this);
  m_hImageList = nullptr;
  return h;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  return ::ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT uNewCount) { return ::ImageList_SetImageCount(m_hImageList, uNewCount); }
COLORREF CImageList::SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ::ImageList_Add(m_hImageList, bitmapOf(pbmImage), bitmapOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ::ImageList_AddMasked(m_hImageList, bitmapOf(pbmImage), crMask);
}

int CImageList::Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
BOOL CImageList::Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  return ::ImageList_Replace(m_hImageList, nImage, bitmapOf(pbmImage), bitmapOf(pbmMask));
}

int CImageList::Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
HICON CImageList::ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  return ::ImageList_Draw(m_hImageList, nImage, mfc::safeHdc(pDC), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle) {
  return ::ImageList_DrawEx(m_hImageList, nImage, mfc::safeHdc(pDC), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
