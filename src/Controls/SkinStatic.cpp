#include "Controls/SkinStatic.h"

#include <controls/Controls.h>

#include <new>
#include <typeinfo>

#include "Misc/ResourcesManager.h"
#include "Misc/StringTablesGeneration.h"
#include "Misc/ThreadLocalUntilEnd.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/StaticPreview.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/MemDC.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/SkinWindowCast.h"
#include "Controls/TakenOverWindow.h"
#include "Controls/TextSpanFit.h"
#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

namespace {

// Border codes of the skin.
enum { BORDER_NORMAL = 0, BORDER_ROUNDED = 1, BORDER_HALF_SUNKEN = 2, BORDER_SUNKEN = 3, BORDER_ETCHED = 4 };

// What a text static's reset takes away.
const DWORD kTextResetStyles = SS_WORDELLIPSIS | SS_CENTER | SS_RIGHT;
// What every static's window has besides its own style.
const DWORD kWindowStyles = WS_CLIPSIBLINGS | WS_GROUP;

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinStatic, CStatic)
  ON_WM_PAINT()
  ON_MESSAGE(WM_PRINT, &SkinStatic::OnPrint)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_MESSAGE(WM_SETTEXT, &SkinStatic::OnSetText)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SKINSTATIC_TINT, &SkinStatic::OnTint)
END_MESSAGE_MAP()

namespace {

// Blocks of plain statics gone, for the next ones made on the thread.
struct KeptBlocks {
  struct Block {
    Block* next;
  };
  static constexpr std::size_t kMost = 256;
  Block* first = nullptr;
  std::size_t count = 0;
  ~KeptBlocks();
};

KeptBlocks::~KeptBlocks() {
  while (first) {
    Block* block = first;
    first = block->next;
    ::operator delete(block);
  }
}

// Null after the thread's end: a static deleted after the kept blocks went
// (by another thread-local object) goes straight back to the allocator.
KeptBlocks* keptBlocks() { return threadLocalUntilEnd<KeptBlocks>(); }

}  // namespace

void* SkinStatic::operator new(std::size_t size) {
  KeptBlocks* kept = size == sizeof(SkinStatic) ? keptBlocks() : nullptr;
  if (kept == nullptr || kept->first == nullptr) return ::operator new(size);
  KeptBlocks::Block* block = kept->first;
  kept->first = block->next;
  --kept->count;
  return block;
}

void SkinStatic::operator delete(void* block, std::size_t size) {
  KeptBlocks* kept = size == sizeof(SkinStatic) ? keptBlocks() : nullptr;
  if (kept == nullptr || kept->count >= KeptBlocks::kMost) {
    ::operator delete(block);
    return;
  }
  kept->first = new (block) KeptBlocks::Block{kept->first};
  ++kept->count;
}

SkinStatic::SkinStatic()
    : bgColor_(GetSysColor(COLOR_BTNFACE)),
      textColor_(GetSysColor(COLOR_BTNTEXT)),
      disabledTextColor_(GetSysColor(COLOR_GRAYTEXT)),
      skinTextColor_(textColor_) {}

SkinStatic::~SkinStatic() = default;

void SkinStatic::create(CWnd* parentWnd, int staticID, int type, DWORD style,
                        const VRQ::Skin::StaticPreview* preview, HWND made) {
  VRQ_TRACE_FUNCTION_ARGS("parentWnd=" << parentWnd << " staticID=" << staticID);
  if (type < TYPE_TEXT || type > TYPE_PLAIN || !parentWnd) {
    if (made) ::DestroyWindow(made);
    VRQ_THROW_INFO(CreateSkinStaticException("Error creating SkinStatic."),
                   "parentWnd=" << parentWnd << " staticID=" << staticID);
  }
  // Only a plain text static takes a window made ahead, as one was made for it.
  if (made != nullptr && (typeid(*this) != typeid(SkinStatic) || type != TYPE_TEXT || style != 0 || style_ != 0 ||
                          styleEx_ != 0)) {
    ::DestroyWindow(made);
    made = nullptr;
  }
  style_ = creationStyle(style_ | WS_CHILD | WS_VISIBLE | style, type);
  type_ = type;
  const std::wstring* text = nullptr;
  CRect place(0, 0, 0, 0);
  if (preview != nullptr && type == TYPE_TEXT) {
    // The window made ahead has its text already.
    if (made == nullptr) text = &previewWindow(*preview, place);
    if (preview->hasText) {
      // As the text property shows it.
      previewText_ = preview->recordedText;
      textFromPreview_ = true;
    }
    if (preview->hasPlace) {
      // Where the layout puts it: it is then not moved.
      bounds_ = CRect(preview->location.x, preview->location.y, preview->location.x + preview->size.cx,
                      preview->location.y + preview->size.cy);
    }
  }
  if (!createWindow(text ? text->c_str() : L"", place, parentWnd, static_cast<UINT>(staticID), made)) {
    VRQ_THROW_INFO(CreateSkinStaticException("Error creating SkinStatic."),
                   "parentWnd=" << parentWnd << " staticID=" << staticID);
  }
  propertyHandler_.setControl(this);
  creating_ = true;
  resetProperties();
  creating_ = false;
}

DWORD SkinStatic::creationStyle(DWORD style, int type) {
  // The text styles the reset takes away are left out from the start.
  if (type == TYPE_TEXT) style = (style & ~kTextResetStyles) | SS_NOTIFY;
  if (type == TYPE_RECTANGLE) style |= SS_NOTIFY | SS_SUNKEN;
  return style;
}

const std::wstring& SkinStatic::previewWindow(const VRQ::Skin::StaticPreview& preview, RECT& place) {
  if (preview.hasPlace)
    place = RECT{preview.location.x, preview.location.y, preview.location.x + preview.size.cx,
                 preview.location.y + preview.size.cy};
  // As the text property shows it, looked up again once the tables change.
  const unsigned generation = Data::stringTablesGeneration();
  if (preview.hasText && preview.shownFor != generation) {
    preview.shownText = Data::ResourcesManager::instance().getString(preview.text);
    preview.shownFor = generation;
  }
  return preview.shownText;
}

HWND SkinStatic::makeTextWindow(CWnd* parentWnd, int staticID, const VRQ::Skin::StaticPreview& preview) {
  if (parentWnd == nullptr) return nullptr;
  RECT place{0, 0, 0, 0};
  const std::wstring& text = previewWindow(preview, place);
  controls::registerClasses();
  // A new plain static's style and extended style, as create gives them.
  return createForTakeOver(0, L"STATIC", text.c_str(),
                           creationStyle(WS_CHILD | WS_VISIBLE, TYPE_TEXT) | kWindowStyles, place, parentWnd,
                           static_cast<UINT>(staticID));
}

bool SkinStatic::createWindow(const wchar_t* text, const RECT& place, CWnd* parentWnd, UINT id, HWND made) {
  if (made != nullptr) return takeOver(*this, made);
  const DWORD style = style_ | kWindowStyles;
  // Kinds made from this one may handle the messages of their creation:
  // they are made through the framework.
  if (typeid(*this) != typeid(SkinStatic)) {
    return CreateEx(styleEx_, L"STATIC", text, style, place, parentWnd, id) != FALSE;
  }
  // A plain static has nothing to do before it is skinned.
  controls::registerClasses();
  return createTakenOver(*this, styleEx_, L"STATIC", text, style, place, parentWnd, id);
}

void SkinStatic::getProperty(const std::wstring& name, std::wstring& value) { propertyHandler_.getProperty(name, value); }

void SkinStatic::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinStatic> table{
      {L"bgcolor", [](SkinStatic& s, PropertyValue, PropertyValue v) { s.setBackgroundColor(readColour(v)); }},
      {L"textalignment",
       [](SkinStatic& s, PropertyValue, PropertyValue v) {
         if (s.type_ != TYPE_TEXT)
           VRQ_THROW(InvalidPropertyNameException("textAlignment property only applies to statics of type text."));
         const int alignment = readHorizontalAlignment(v);
         s.textAlignment_ = alignment;
         if (alignment == 0) s.changeStyle(SS_CENTER | SS_RIGHT, 0);
         if (alignment == 1) s.changeStyle(SS_CENTER, SS_RIGHT);
         if (alignment == 2) s.changeStyle(SS_RIGHT, SS_CENTER);
       }},
      {L"textcolor",
       [](SkinStatic& s, PropertyValue, PropertyValue v) {
         if (s.type_ != TYPE_TEXT)
           VRQ_THROW(InvalidPropertyNameException("textColor property only applies to statics of type text."));
         s.skinTextColor_ = s.textColor_ = readColour(v);
         s.repaint();
       }},
      {L"border",
       [](SkinStatic& s, PropertyValue, PropertyValue v) {
         if (s.type_ != TYPE_RECTANGLE)
           VRQ_THROW(InvalidPropertyNameException("border property only applies to statics of type rectangle."));
         s.applyBorder(readBorder(v));
         s.updateCorners();
       }},
      {L"wordellipsis",
       [](SkinStatic& s, PropertyValue, PropertyValue v) {
         if (s.type_ != TYPE_TEXT)
           VRQ_THROW(InvalidPropertyNameException("wordEllipsis property only applies to statics of type Text."));
         s.wordEllipsis_ = readBoolean(v);
         if (s.wordEllipsis_)
           s.changeStyle(0, SS_WORDELLIPSIS);
         else
           s.changeStyle(SS_WORDELLIPSIS, 0);
       }},
      {L"transparent", [](SkinStatic& s, PropertyValue, PropertyValue v) { s.transparent_ = readBoolean(v); }},
      {L"autosize",
       [](SkinStatic& s, PropertyValue, PropertyValue v) {
         if (s.type_ != TYPE_TEXT)
           VRQ_THROW(InvalidPropertyNameException("autoResize property only applies to statics of type Text."));
         s.autoSize_ = readBoolean(v);
         if (s.autoSize_) s.resizeToFitText();
       }},
      {L"multiline",
       [](SkinStatic& s, PropertyValue, PropertyValue v) {
         if (s.type_ != TYPE_TEXT)
           VRQ_THROW(InvalidPropertyNameException("multiLine property only applies to statics of type Text."));
         s.multiLine_ = readBoolean(v);
       }},
      {L"composite",
       [](SkinStatic& s, PropertyValue, PropertyValue v) {
         if (s.type_ != TYPE_TEXT)
           VRQ_THROW(InvalidPropertyNameException("composite property only applies to statics of type Text."));
         s.composite_ = readBoolean(v);
         if (s.composite_) s.ShowWindow(SW_HIDE);
       }},
  };
  if (textFromPreview_ && isWord(name, L"text")) {
    textFromPreview_ = false;
    // The recording's own text is the one it was made with.
    const bool madeWithIt = &value == previewText_;
    previewText_ = nullptr;
    if (madeWithIt) return;
  }
  const bool wasComposite = composite_;
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
  compositeNotify(true, composite_ != wasComposite);
}

bool SkinStatic::takeTextMadeWith(const std::wstring& value) {
  if (!textFromPreview_ || &value != previewText_) return false;
  textFromPreview_ = false;
  previewText_ = nullptr;
  return true;
}

void SkinStatic::resetProperties() {
  VRQ_TRACE_FUNCTION();
  setBackgroundColor(GetSysColor(COLOR_BTNFACE));
  textColor_ = skinTextColor_ = GetSysColor(COLOR_BTNTEXT);
  repaint();
  if (type_ == TYPE_TEXT && !(creating_ && (style_ & kTextResetStyles) == 0)) changeStyle(kTextResetStyles, 0);
  if (type_ == TYPE_RECTANGLE) {
    applyBorder(BORDER_HALF_SUNKEN);
    updateCorners();
  }
  textAlignment_ = 0;
  transparent_ = false;
  wordEllipsis_ = false;
  composite_ = false;
  propertyHandler_.resetProperties();
}

void SkinStatic::applyBorder(int border) {
  const UINT frame = SWP_FRAMECHANGED;
  switch (border) {
    case BORDER_NORMAL:
    case BORDER_ROUNDED:
      changeStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, 0, frame);
      changeStyle(SS_SUNKEN | SS_ETCHEDFRAME, 0, frame);
      break;
    case BORDER_HALF_SUNKEN:
      changeStyleEx(WS_EX_CLIENTEDGE, WS_EX_STATICEDGE, frame);
      changeStyle(SS_ETCHEDFRAME, SS_SUNKEN, frame);
      break;
    case BORDER_SUNKEN:
      changeStyleEx(WS_EX_STATICEDGE, WS_EX_CLIENTEDGE, frame);
      changeStyle(SS_SUNKEN | SS_ETCHEDFRAME, 0, frame);
      break;
    case BORDER_ETCHED:
      changeStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, 0, frame);
      changeStyle(SS_SUNKEN, SS_ETCHEDFRAME, frame);
      break;
    default:
      break;
  }
  rounded_ = border == BORDER_ROUNDED;
}

void SkinStatic::setBounds(int x, int y, int width, int height) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y << " width=" << width << " height=" << height);
  bounds_ = RECT{x, y, x + width, y + height};
  if (type_ == TYPE_TEXT && autoSize_) {
    resizeToFitText();
    return;
  }
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinStatic bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinStatic::getBackgroundColor() { return transparent_ ? 0xFFFFFFFF : bgColor_; }

void SkinStatic::doneSkinning() {
  if (textFromPreview_) {
    // The element's text went elsewhere: the static shows none, as before.
    textFromPreview_ = false;
    previewText_ = nullptr;
    SetWindowText(L"");
  }
  if (skinningDone_) return;
  skinningDone_ = true;
  if (!composite_) return;
  CWnd* parent = GetParent();
  if (!parent) return;
  RECT current;
  GetWindowRect(&current);
  parent->ScreenToClient(&current);
  sendCompositeNotification(current);
}

void SkinStatic::paintComposite(CDC* dc, const RECT* rect) {
  MemRectDC target(this);
  target.Attach(dc->m_hDC);
  paint(&target, rect);
  target.Detach();
}

void SkinStatic::setBackgroundColor(COLORREF colour) {
  bgColor_ = colour;
  repaint();
}

HBRUSH SkinStatic::backgroundBrush() {
  // Made when first asked for: most statics paint their text themselves and
  // never are.
  if (bgBrush_.GetSafeHandle() && brushColor_ == bgColor_) return static_cast<HBRUSH>(bgBrush_.GetSafeHandle());
  try {
    bgBrush_.CreateSolidBrush(bgColor_);
    brushColor_ = bgColor_;
  } catch (const std::exception& e) {
    VRQ_TRACE_ERROR("The static's background brush could not be made: " << e.what());
  }
  return static_cast<HBRUSH>(bgBrush_.GetSafeHandle());
}

void SkinStatic::setTextColor(COLORREF colour) {
  textColor_ = colour;
  repaint();
}

void SkinStatic::changeStyle(DWORD remove, DWORD add, UINT flags) {
  style_ = (style_ & ~remove) | add;
  if (m_hWnd) ModifyStyle(remove, add, flags);
}

void SkinStatic::changeStyleEx(DWORD remove, DWORD add, UINT flags) {
  styleEx_ = (styleEx_ & ~remove) | add;
  if (m_hWnd) ModifyStyleEx(remove, add, flags);
}

void SkinStatic::updateCorners() {
  if (!m_hWnd) return;
  if (rounded_) {
    RECT window;
    GetWindowRect(&window);
    SetWindowRgn(CreateRoundRectRgn(0, 0, window.right - window.left, window.bottom - window.top, 3, 3), TRUE);
    hasRegion_ = true;
  } else if (hasRegion_) {
    // Only a region set before is taken away: every size change comes here.
    SetWindowRgn(nullptr, TRUE);
    hasRegion_ = false;
  }
}

void SkinStatic::resizeToFitText() {
  VRQ_TRACE_FUNCTION();
  if (!m_hWnd) return;
  int width = 0;
  {
    CClientDC dc(this);
    propertyHandler_.applyPendingFont();
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ previous = font ? dc.SelectObject(font) : nullptr;
    const std::wstring text = windowTextOf(*this);
    RECT calc = {0, 0, 0, 0};
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &calc, DT_CALCRECT | ((style_ & SS_NOPREFIX) ? DT_NOPREFIX : 0));
    width = calc.right - calc.left;
    if (previous) dc.SelectObject(previous);
  }
  int left = bounds_.left;
  int right = bounds_.right;
  fitSpanToWidth(textAlignment_, width, left, right);
  const int newWidth = right - left;
  const int height = bounds_.bottom - bounds_.top;
  if (newWidth < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinStatic bounds."), "width=" << newWidth << " height=" << height);
  }
  MoveWindow(left, bounds_.top, newWidth, height, TRUE);
  Invalidate();
}

void SkinStatic::compositeNotify(bool force, bool compositeChanged) {
  if (!skinningDone_) return;
  if (!composite_ && !compositeChanged) return;
  CWnd* parent = GetParent();
  VRQ_ASSERT(parent != NULL);
  if (!parent) return;
  RECT current;
  GetWindowRect(&current);
  parent->ScreenToClient(&current);
  if (sameRect(current, notifiedRect_) && !compositeChanged && !force) return;
  sendCompositeNotification(current);
}

void SkinStatic::sendCompositeNotification(const RECT& current) {
  notifiedRect_ = current;
  CWnd* parent = GetParent();
  if (!parent) return;
  notifyHeader header;
  initNotifyHeader(header, m_hWnd, GetDlgCtrlID(), NOTIFY_COMPOSITE_CHANGED);
  sendSkinNotify(parent->m_hWnd, header);
}

void SkinStatic::repaint() { propertyHandler_.repaintControl(); }

void SkinStatic::paint(CDC* dc, const RECT* target) {
  const int saved = dc->SaveDC();
  RECT rect;
  if (target)
    rect = *target;
  else
    GetClientRect(&rect);
  dc->SetTextColor(IsWindowEnabled() ? textColor_ : disabledTextColor_);

  if (type_ == TYPE_RECTANGLE && rounded_) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(m_hWnd, region);
    if (kind != ERROR && kind != NULLREGION) {
      OffsetRgn(region, rect.left, rect.top);
      SelectClipRgn(dc->m_hDC, region);
    }
    DeleteObject(region);
  }

  dc->SetBkColor(bgColor_);
  if (transparent_)
    dc->SetBkMode(TRANSPARENT);
  else
    dc->FillSolidRect(&rect, getBackgroundColor());

  if (type_ != TYPE_TEXT) {
    // The native static draws its frame over the background we laid down.
    if (target) {
      dc->OffsetViewportOrg(rect.left, rect.top);
      DefWindowProc(WM_PRINT, reinterpret_cast<WPARAM>(dc->m_hDC),
                    PRF_NONCLIENT | PRF_CLIENT | (transparent_ ? 0 : PRF_ERASEBKGND));
    } else {
      DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc->m_hDC), PRF_CHECKVISIBLE);
    }
  } else {
    if (transparent_ && !composite_) {
      SkinContainer* container = skinWindowCast<SkinContainer>(GetParent());
      if (container) {
        HBRUSH brush = container->getChildBackgroundBrush(dc, this);
        if (brush) ::FillRect(dc->m_hDC, &rect, brush);
      }
    }
    const std::wstring text = windowTextOf(*this);
    const UINT format = textFormat();
    propertyHandler_.applyPendingFont();
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ previous = font ? dc->SelectObject(font) : nullptr;
    dc->DrawText(text.c_str(), static_cast<int>(text.size()), &rect, format);
    if (previous) dc->SelectObject(previous);
  }
  dc->RestoreDC(saved);
}

UINT SkinStatic::textFormat() const {
  UINT format = textAlignment_ == 1 ? DT_RIGHT : textAlignment_ == 2 ? DT_CENTER : DT_LEFT;
  if (wordEllipsis_) format |= DT_WORD_ELLIPSIS;
  if (wordEllipsis_ && autoSize_) format |= DT_SINGLELINE;
  if (style_ & SS_NOPREFIX) format |= DT_NOPREFIX;
  format |= DT_WORDBREAK;
  if (!multiLine_) format |= DT_SINGLELINE;
  return format;
}

RECT SkinStatic::measuredText(UINT format) {
  RECT rect{0, 0, 0, 0};
  if (type_ != TYPE_TEXT || !m_hWnd) return rect;
  const std::wstring text = windowTextOf(*this);
  if (text.empty()) return rect;
  GetClientRect(&rect);
  CClientDC dc(this);
  propertyHandler_.applyPendingFont();
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ previous = font ? dc.SelectObject(font) : nullptr;
  dc.DrawText(text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  if (previous) dc.SelectObject(previous);
  return rect;
}

int SkinStatic::heightItsTextNeeds() {
  const RECT rect = measuredText(textFormat());
  return rect.bottom - rect.top;
}

bool SkinStatic::drawsOneLine() const { return type_ == TYPE_TEXT && (textFormat() & DT_SINGLELINE) != 0; }

int SkinStatic::widthItsTextNeeds() {
  // Measured whole: an ellipsis would shorten it to the width there is.
  const RECT rect = measuredText(DT_SINGLELINE | DT_NOPREFIX);
  return rect.right - rect.left;
}

void SkinStatic::OnPaint() {
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinStatic::OnPaint(): Could not create MemDC");
    return;
  }
  paint(&dc, nullptr);
}

LRESULT SkinStatic::OnPrint(WPARAM wParam, LPARAM) {
  MemRectDC dc(this);
  dc.Attach(reinterpret_cast<HDC>(wParam));
  paint(&dc, nullptr);
  dc.Detach();
  return 0;
}

BOOL SkinStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void SkinStatic::OnSize(UINT, int, int) {
  Default();
  updateCorners();
  compositeNotify(false, false);
}

void SkinStatic::OnMove(int, int) {
  Default();
  compositeNotify(false, false);
}

LRESULT SkinStatic::OnSetText(WPARAM, LPARAM) {
  Default();
  bool resized = false;
  if (type_ == TYPE_TEXT && autoSize_) {
    try {
      resizeToFitText();
      resized = true;
    } catch (const InvalidBoundsException&) {
      // Already reported; an exception must not leave through the window
      // procedure, and the text itself has changed.
    }
  }
  const bool compositeChanged = composite_ && skinningDone_;
  if (!compositeChanged && !resized) return TRUE;
  SkinContainer* container = skinWindowCast<SkinContainer>(GetParent());
  if (container) {
    if (compositeChanged) {
      RECT current;
      GetWindowRect(&current);
      container->ScreenToClient(&current);
      sendCompositeNotification(current);
    }
    if (resized) container->updateLayout();
  }
  return TRUE;
}

HBRUSH SkinStatic::CtlColor(CDC* pDC, UINT) {
  pDC->SetTextColor(textColor_);
  pDC->SetBkColor(bgColor_);
  if (!transparent_) return backgroundBrush();
  pDC->SetBkMode(TRANSPARENT);
  SkinContainer* container = skinWindowCast<SkinContainer>(GetParent());
  return container ? container->getChildBackgroundBrush(pDC, this) : nullptr;
}

void SkinStatic::OnDestroy() {
  // Only a bitmap static holds a bitmap: the others are not asked.
  if ((GetStyle() & SS_TYPEMASK) == SS_BITMAP) {
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (bitmap) DeleteObject(bitmap);
  }
  Default();
}

LRESULT SkinStatic::OnTint(WPARAM wParam, LPARAM lParam) {
  textColor_ = wParam == 1 ? static_cast<COLORREF>(lParam) : skinTextColor_;
  repaint();
  return 0;
}

}  // namespace UI
}  // namespace VRQ
