#include "Controls/SkinTreeCtrl.h"

#include <algorithm>

#include "ImageEngine/Pixels.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ChildBounds.h"
#include "Controls/FontProperties.h"
#include "Controls/MemDC.h"
#include "Controls/PropertyTable.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kTreeCtrlStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP | TVS_HASBUTTONS |
                             TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
// Below this the watermark would be a smudge, so it is left out.
const int kMinimumWatermarkSide = 16;
// Room above and below the text of each row.
const int kItemPadding = 4;

// Gives a window's context back however the step that borrowed it ends.
class BorrowedDC {
 public:
  explicit BorrowedDC(CWnd& window) : window_(window), dc_(window.GetDC()) {}
  ~BorrowedDC() {
    if (dc_ != nullptr) window_.ReleaseDC(dc_);
  }
  CDC* get() const { return dc_; }

 private:
  CWnd& window_;
  CDC* dc_;
};

}  // namespace

BEGIN_MESSAGE_MAP(SkinTreeCtrl, CTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_NOTIFY_REFLECT_EX(TVN_SELCHANGEDW, &SkinTreeCtrl::OnSelChanged)
ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDINGW, &SkinTreeCtrl::OnItemExpanding)
ON_NOTIFY_REFLECT_EX(NM_SETFOCUS, &SkinTreeCtrl::OnFocusChange)
ON_NOTIFY_REFLECT_EX(NM_KILLFOCUS, &SkinTreeCtrl::OnFocusChange)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_SIZE()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &SkinTreeCtrl::OnCustomDraw)
END_MESSAGE_MAP()

void SkinTreeCtrl::OffscreenContext::free() {
  if (dc.GetSafeHdc() == nullptr) return;
  if (displaced != nullptr) dc.SelectObject(displaced);
  displaced = nullptr;
  dc.DeleteDC();
  bitmap.DeleteObject();
}

SkinTreeCtrl::SkinTreeCtrl()
    : pressedItem_(nullptr),
      selectionNotifications_(1),
      anchorItem_(nullptr),
      side_(0),
      multipleSelection_(false),
      logFont_() {}

SkinTreeCtrl::~SkinTreeCtrl() {
  mask_.free();
  image_.free();
  work_.free();
  font_.DeleteObject();
  watermark_.unload();
}

void SkinTreeCtrl::create(CWnd* parentWnd, int id, bool multipleSelection) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id << " multipleSelection=" << multipleSelection);
  multipleSelection_ = multipleSelection;
  if (parentWnd == nullptr || !Create(kTreeCtrlStyle, CRect(0, 0, 0, 0), parentWnd, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinTreeCtrlException("Error creating SkinTreeCtrl."),
                   "parentWnd=" << parentWnd << " id=" << id);
  }
  resetProperties();
}

void SkinTreeCtrl::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinTreeCtrl> table{
      {L"image",
       [](SkinTreeCtrl& s, PropertyValue, PropertyValue value) {
         try {
           s.watermark_.load(value);
         } catch (const UnableToLoadImageException&) {
           s.watermark_.unload();
           VRQ_THROW_INFO(InvalidPropertyValueException("Could not load image file."), "image=" << value);
         }
         // A picture that comes after the size would otherwise wait for the next
         // resize to show.
         s.buildWatermark();
         s.Invalidate(FALSE);
       }},
      {L"border",
       [](SkinTreeCtrl& s, PropertyValue, PropertyValue value) {
         bool border = false;
         Skin::PropertyMarshaller::unmarshalProperty(value, border);
         s.ModifyStyleEx(border ? 0 : WS_EX_CLIENTEDGE, border ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
       }},
  };
  if (table.dispatch(*this, name, value)) return;
  if (readFontProperty(logFont_, name, value)) {
    changeFont();
  } else {
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property name."), "name=" << name);
  }
}

void SkinTreeCtrl::resetProperties() {
  VRQ_TRACE_FUNCTION();
  watermark_.unload();
  initDefaultFont();
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
}

void SkinTreeCtrl::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinTreeCtrl bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

void SkinTreeCtrl::initDefaultFont() {
  LOGFONTW gui{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
  logFont_ = gui;
  logFont_.lfWeight = FW_NORMAL;
  changeFont();
}

void SkinTreeCtrl::changeFont() {
  makeSkinFont(font_, logFont_);
  BorrowedDC window(*this);
  CDC* myDc = window.get();
  VRQ_ASSERT(myDc);
  if (myDc == nullptr) return;
  CFont* old = myDc->SelectObject(&font_);
  TEXTMETRICW metrics{};
  myDc->GetTextMetrics(&metrics);
  myDc->SelectObject(old);
  SetItemHeight(static_cast<SHORT>(metrics.tmHeight + kItemPadding));
}

BOOL SkinTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void SkinTreeCtrl::OnPaint() {
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinTreeCtrl::OnPaint(): Could not create MemDC");
    return;
  }
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  if (watermark_.isLoaded() && side_ >= kMinimumWatermarkSide) blendWatermark(dc, *dc.getRect());
}

void SkinTreeCtrl::blendWatermark(CDC& dc, const RECT& client) {
  if (mask_.dc.GetSafeHdc() == nullptr) return;
  const int x = client.right - side_;
  const int y = client.bottom - side_;
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  const int saved = dc.SaveDC();
  // The tree's background turns white in the mask, everything drawn black.
  dc.SetBkColor(getBackgroundColor());
  mask_.dc.BitBlt(0, 0, side_, side_, &dc, x, y, SRCCOPY);
  // The picture where the tree shows background, black elsewhere.
  work_.dc.BitBlt(0, 0, side_, side_, &image_.dc, 0, 0, SRCCOPY);
  work_.dc.SetBkColor(white);
  work_.dc.SetTextColor(black);
  work_.dc.BitBlt(0, 0, side_, side_, &mask_.dc, 0, 0, SRCAND);
  // The tree's background black, its lines, buttons and texts kept.
  dc.SetBkColor(black);
  dc.SetTextColor(white);
  dc.BitBlt(x, y, side_, side_, &mask_.dc, 0, 0, SRCAND);
  dc.BitBlt(x, y, side_, side_, &work_.dc, 0, 0, SRCPAINT);
  dc.RestoreDC(saved);
}

void SkinTreeCtrl::buildWatermark() {
  if (!watermark_.isLoaded() || GetSafeHwnd() == nullptr) return;
  RECT client;
  GetClientRect(&client);
  side_ = std::min(client.right - client.left, client.bottom - client.top) / 2;
  if (side_ < kMinimumWatermarkSide) return;
  mask_.free();
  image_.free();
  work_.free();
  BorrowedDC window(*this);
  CDC* windowDc = window.get();
  if (windowDc == nullptr) return;
  mask_.dc.CreateCompatibleDC(windowDc);
  mask_.bitmap.CreateBitmap(side_, side_, 1, 1, nullptr);
  mask_.displaced = mask_.dc.SelectObject(&mask_.bitmap);
  image_.dc.CreateCompatibleDC(windowDc);
  image_.bitmap.CreateCompatibleBitmap(windowDc, side_, side_);
  image_.displaced = image_.dc.SelectObject(&image_.bitmap);
  const RECT square{0, 0, side_, side_};
  image_.dc.FillSolidRect(&square, getBackgroundColor());
  // Kept in proportion and pushed into the corner the square sits in.
  watermark_.draw(&image_.dc, &square, getBackgroundColor(),
                  ImageEngine::DrawingStyle::Stretch | ImageEngine::DrawingStyle::KeepAspectRatio, AlignmentPair(1, 1));
  work_.dc.CreateCompatibleDC(windowDc);
  work_.bitmap.CreateCompatibleBitmap(windowDc, side_, side_);
  work_.displaced = work_.dc.SelectObject(&work_.bitmap);
}

void SkinTreeCtrl::invalidateForWatermark() {
  if (watermark_.isLoaded()) InvalidateRect(nullptr, FALSE);
}

void SkinTreeCtrl::OnSize(UINT, int, int) {
  Default();
  buildWatermark();
}

void SkinTreeCtrl::OnVScroll(UINT, UINT, CScrollBar*) {
  invalidateForWatermark();
  Default();
}

void SkinTreeCtrl::OnHScroll(UINT, UINT, CScrollBar*) {
  invalidateForWatermark();
  Default();
}

BOOL SkinTreeCtrl::OnMouseWheel(UINT, short, CPoint) {
  invalidateForWatermark();
  return static_cast<BOOL>(Default());
}

void SkinTreeCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  NMTVCUSTOMDRAW* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
    *pResult = CDRF_NOTIFYITEMDRAW;
  } else if ((draw->nmcd.dwDrawStage & ~CDDS_SUBITEM) == CDDS_ITEMPREPAINT) {
    ::SelectObject(draw->nmcd.hdc, font_.GetSafeHandle());
    *pResult = CDRF_NEWFONT;
  }
}

}  // namespace UI
}  // namespace VRQ
