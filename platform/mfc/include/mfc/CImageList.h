/*
 * Keeps one image list handle in m_hImageList and offers the operations on that list as members.
 * Create or Attach supplies the handle, and Detach gives it up without destroying the list.
 */
#pragma once
// Wrapper of an image list; owns the list it holds unless only looked up.

#include <gdi/types.h>
#include <mfc/CObject.h>

class CBitmap;
class CDC;

class CImageList : public CObject {
 public:
  CImageList() = default;
  ~CImageList() override;

  HIMAGELIST m_hImageList = nullptr;

  operator HIMAGELIST() const { return m_hImageList; }
  // Null when called through a null pointer.
  HIMAGELIST GetSafeHandle() const;

  static CImageList* FromHandle(HIMAGELIST hImageList);
  static void DeleteTempMap();
  BOOL Attach(HIMAGELIST hImageList);
  HIMAGELIST Detach();

  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  BOOL DeleteImageList();

  int GetImageCount() const;
  BOOL SetImageCount(UINT uNewCount);
  COLORREF SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const;

  // A bitmap wider than one image adds several: in a list of 16-pixel images, a 64-pixel strip
  // adds four and the first new index is returned.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  BOOL Remove(int nImage);
  BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
  int Replace(int nImage, HICON hIcon);
  HICON ExtractIcon(int nImage);

  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);

 private:
  // A copy would hold the same handle, and two owners would both destroy it.
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
};
