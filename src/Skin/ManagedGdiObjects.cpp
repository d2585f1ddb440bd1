#include "Skin/ManagedGdiObjects.h"

#include "Misc/VRQException.h"
#include "Skin/GdiObjectManager.h"

namespace VRQ {
namespace Skin {

namespace {

// Empties a wrapper: a shared handle goes back to the pool, an owned one is
// deleted as the framework deletes it.
BOOL empty(CGdiObject& wrapper, bool& shared) {
  if (!shared) return wrapper.CGdiObject::DeleteObject();
  shared = false;
  HGDIOBJ handle = wrapper.m_hObject;
  wrapper.m_hObject = nullptr;
  GdiObjectManager::instance().release(handle);
  return TRUE;
}

// Holds a handle from the pool. Many wrappers hold the same pooled handle:
// the pool's own wrapper is the one attached to it, these hold it bare.
BOOL takeShared(CGdiObject& wrapper, bool& shared, HGDIOBJ handle) {
  wrapper.m_hObject = handle;
  shared = true;
  return TRUE;
}

}  // namespace

ManagedFont::ManagedFont() : shared_(false) {}

ManagedFont::~ManagedFont() { DeleteObject(); }

BOOL ManagedFont::CreateFontIndirect(const LOGFONTW* lpLogFont) {
  VRQ_TRACE_FUNCTION();
  DeleteObject();
  return takeShared(*this, shared_, GdiObjectManager::instance().createFont(lpLogFont));
}

BOOL ManagedFont::CreateStockObject(int nIndex) {
  VRQ_TRACE_FUNCTION();
  HGDIOBJ stock = ::GetStockObject(nIndex);
  LOGFONTW logFont{};
  if (stock == NULL || ::GetObjectW(stock, sizeof(logFont), &logFont) != static_cast<int>(sizeof(logFont)))
    return FALSE;
  return CreateFontIndirect(&logFont);
}

BOOL ManagedFont::DeleteObject() { return empty(*this, shared_); }

ManagedPen::ManagedPen(int nPenStyle, int nWidth, COLORREF crColor) : shared_(false) {
  CreatePen(nPenStyle, nWidth, crColor);
}

ManagedPen::~ManagedPen() { DeleteObject(); }

BOOL ManagedPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  VRQ_TRACE_FUNCTION();
  DeleteObject();
  return takeShared(*this, shared_, GdiObjectManager::instance().createPen(nPenStyle, nWidth, crColor));
}

BOOL ManagedPen::DeleteObject() { return empty(*this, shared_); }

ManagedBrush::ManagedBrush() : shared_(false) {}

ManagedBrush::ManagedBrush(COLORREF crColor) : shared_(false) { CreateSolidBrush(crColor); }

ManagedBrush::~ManagedBrush() { DeleteObject(); }

BOOL ManagedBrush::CreateSolidBrush(COLORREF crColor) {
  VRQ_TRACE_FUNCTION();
  DeleteObject();
  return takeShared(*this, shared_, GdiObjectManager::instance().createBrush(crColor));
}

BOOL ManagedBrush::CreatePatternBrush(CBitmap* pBitmap) {
  VRQ_TRACE_FUNCTION();
  DeleteObject();
  HBITMAP bitmap = pBitmap != NULL ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : NULL;
  return Attach(::CreatePatternBrush(bitmap));
}

BOOL ManagedBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  VRQ_TRACE_FUNCTION();
  DeleteObject();
  if (!Attach(::CreateBrushIndirect(lpLogBrush))) return FALSE;
  // Solid brushes made this way could come from the pool; the report marks
  // the callers that still make their own.
  VRQ_ASSERT(false);
  VRQ_TRACE_ERROR("This type of object creation might be able to use the sharing mechanism, more investigation is "
                  "required.");
  return TRUE;
}

BOOL ManagedBrush::DeleteObject() { return empty(*this, shared_); }

}  // namespace Skin
}  // namespace VRQ
