#include "Controls/SkinRichEdit.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
const int kTwipsPerInch = 1440;
const COLORREF kMarkColour = RGB(255, 0, 0);

enum StandardCommand { CmdUndo = 1, CmdCut, CmdCopy, CmdPaste, CmdDelete, CmdSelectAll };

// The window text ends lines with a carriage return and a line feed, the
// control counts one character per line break: these two translate.
int controlPosition(const std::wstring& text, int textPosition) {
  int breaks = 0;
  for (int i = 0; i < textPosition && i < static_cast<int>(text.size()); ++i) {
    if (text[i] == L'\r') ++breaks;
  }
  return textPosition - breaks;
}

int textPosition(const std::wstring& text, int controlPos) {
  int position = 0;
  for (int seen = 0; seen < controlPos && position < static_cast<int>(text.size()); ++seen) {
    if (text[position] == L'\r' && position + 1 < static_cast<int>(text.size()) && text[position + 1] == L'\n') {
      ++position;
    }
    ++position;
  }
  return position;
}

}  // namespace

BEGIN_MESSAGE_MAP(SkinRichEdit, CRichEditCtrl)
  ON_WM_GETDLGCODE()
  ON_WM_CONTEXTMENU()
  ON_WM_RBUTTONUP()
  ON_WM_PAINT()
END_MESSAGE_MAP()

SkinRichEdit::SkinRichEdit() : style_(kDefaultStyle | WS_GROUP | WS_TABSTOP) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  isWin2000OrLater_ =
      GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5;
}

SkinRichEdit::~SkinRichEdit() = default;

void SkinRichEdit::create(CWnd* parentWnd, int controlID) {
  VRQ_TRACE_FUNCTION_ARGS("parentWnd=" << parentWnd << " controlID=" << controlID);
  if (parentWnd == nullptr ||
      !CreateEx(WS_EX_STATICEDGE, style_ | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parentWnd, static_cast<UINT>(controlID))) {
    VRQ_THROW_INFO(CreateSkinRichEditException("Error creating SkinRichEdit."),
                   "parentWnd=" << parentWnd << " controlID=" << controlID);
  }
  changeDefaultFormat([](CHARFORMATW& format) {
    format.dwMask |= CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    format.dwEffects &= ~static_cast<DWORD>(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_AUTOCOLOR);
    format.crTextColor = RGB(0, 0, 0);
  });
  buildContextMenu();
  resetProperties();
  parentWnd_ = parentWnd->GetSafeHwnd();
}

template <typename Change>
void SkinRichEdit::changeDefaultFormat(Change change) {
  CHARFORMATW format{};
  format.cbSize = sizeof(format);
  if (m_hWnd == nullptr || GetDefaultCharFormat(format) == 0) {
    VRQ_TRACE_ERROR("Could not get default text attributes for SkinRichEdit.");
    return;
  }
  change(format);
  if (!SetDefaultCharFormat(format)) VRQ_TRACE_ERROR("Could not set default text attributes for SkinRichEdit.");
}

void SkinRichEdit::refresh() {
  words_.clear();
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

std::wstring SkinRichEdit::getText(int x, int y) {
  int start = 0, length = 0;
  std::wstring word;
  if (getWordAtPoint(POINT{x, y}, start, length) && length > 0) GetTextRange(start, start + length, word);
  return word;
}

void SkinRichEdit::replaceText(int x, int y, const std::wstring& text) {
  int start = 0, length = 0;
  getWordAtPoint(POINT{x, y}, start, length);
  SetSel(start, start + length);
  ReplaceSel(text.c_str(), TRUE);
  const long caret = start + static_cast<long>(text.size());
  SetSel(caret, caret);
}

// ---- Skin properties ----

void SkinRichEdit::getProperty(const std::wstring& name, std::wstring& value) {
  static const PropertyTable<SkinRichEdit, PropertyResult> table{
      {L"tooltip", [](SkinRichEdit& s, const std::wstring&, PropertyResult value) { value = s.tooltip_; }},
  };
  if (!table.dispatch(*this, name, value)) value.clear();
}

void SkinRichEdit::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinRichEdit> table{
      {L"textfont",
       [](SkinRichEdit& s, PropertyValue, PropertyValue value) {
         // The face name field holds 32 characters with its terminating zero.
         if (value.size() >= LF_FACESIZE_RICH) {
           VRQ_THROW_INFO(InvalidPropertyValueException("textFont property must not exceed 32 characters"),
                          "value=" << value);
         }
         s.changeDefaultFormat([&value](CHARFORMATW& format) {
           format.dwMask |= CFM_FACE;
           value.copy(format.szFaceName, value.size());
           format.szFaceName[value.size()] = L'\0';
         });
       }},
      {L"textsize",
       [](SkinRichEdit& s, PropertyValue, PropertyValue value) {
         int points = 0;
         Skin::PropertyMarshaller::unmarshalProperty(value, points);
         CClientDC dc(&s);
         const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
         const int pixels = MulDiv(points, dpi, 72);
         s.changeDefaultFormat([&](CHARFORMATW& format) {
           format.dwMask |= CFM_SIZE;
           format.yHeight = static_cast<LONG>(static_cast<double>(pixels) / dpi * kTwipsPerInch);
         });
       }},
      {L"textstyle",
       [](SkinRichEdit&, PropertyValue, PropertyValue value) {
         VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property not handled by SkinRichEdit."),
                        "value=" << value);
       }},
      {L"tooltip", [](SkinRichEdit& s, PropertyValue,
                      PropertyValue value) { s.tooltip_ = Data::ResourcesManager::instance().getString(value); }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Property not handled by SkinRichEdit."), "name=" << name);
}

void SkinRichEdit::resetProperties() {
  VRQ_TRACE_FUNCTION();
  style_ = kDefaultStyle;
  tooltip_.clear();
  if (m_hWnd == nullptr) return;
  LOGFONTW systemFont{};
  ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(systemFont), &systemFont);
  CClientDC dc(this);
  const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
  changeDefaultFormat([&](CHARFORMATW& format) {
    format.dwMask |= CFM_FACE | CFM_SIZE;
    wcsncpy(format.szFaceName, systemFont.lfFaceName, LF_FACESIZE_RICH - 1);
    format.szFaceName[LF_FACESIZE_RICH - 1] = L'\0';
    format.yHeight = static_cast<LONG>(static_cast<double>(std::abs(systemFont.lfHeight)) / dpi * kTwipsPerInch);
  });
}

void SkinRichEdit::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinRichEdit bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

// ---- Edit menu ----

void SkinRichEdit::buildContextMenu() {
  contextMenu_.createPopup();
  appendEditMenuItems();
}

void SkinRichEdit::appendEditMenuItems() {
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  contextMenu_.AppendMenu(MF_STRING, CmdUndo, texts.getString(L"UNDO").c_str());
  contextMenu_.AppendMenu(MF_SEPARATOR);
  contextMenu_.AppendMenu(MF_STRING, CmdCut, texts.getString(L"CUT").c_str());
  contextMenu_.AppendMenu(MF_STRING, CmdCopy, texts.getString(L"COPY").c_str());
  contextMenu_.AppendMenu(MF_STRING, CmdPaste, texts.getString(L"PASTE").c_str());
  contextMenu_.AppendMenu(MF_STRING, CmdDelete, texts.getString(L"DELETE").c_str());
  contextMenu_.AppendMenu(MF_SEPARATOR);
  contextMenu_.AppendMenu(MF_STRING, CmdSelectAll, texts.getString(L"SELECTALL").c_str());
}

void SkinRichEdit::updateContextMenu() {
  auto enable = [this](UINT id, bool on) { contextMenu_.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(CmdUndo, SendMessage(EM_CANUNDO) != 0);
  const bool selection = SendMessage(EM_SELECTIONTYPE) != SEL_EMPTY;
  enable(CmdCut, selection);
  enable(CmdCopy, selection);
  enable(CmdDelete, selection);
  enable(CmdPaste, SendMessage(EM_CANPASTE, 0) != 0);
  enable(CmdSelectAll, SendMessage(WM_GETTEXTLENGTH) != 0);
}

void SkinRichEdit::recreateContextMenu(const std::vector<CustomMenuItem>& items) {
  if (items.empty()) return;
  contextMenu_.DestroyMenu();
  contextMenu_.createPopup();
  for (const CustomMenuItem& item : items) {
    if (item.flags == MF_SEPARATOR) {
      contextMenu_.AppendMenu(MF_SEPARATOR);
    } else {
      contextMenu_.AppendMenu(MF_STRING | item.flags, item.id, item.text.c_str());
    }
  }
  appendEditMenuItems();
}

void SkinRichEdit::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWnd) {
    DefWindowProc(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr),
                  MAKELPARAM(point.x, point.y));
    return;
  }
  // The menu key: the centre of the field. Translated before the word is
  // looked up, so the parent's items concern the word the menu shows for.
  if (point.x == -1 && point.y == -1) {
    CRect client;
    GetClientRect(&client);
    point = CPoint((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    ClientToScreen(&point);
  }
  SkinRichEditNotify notify;
  initNotifyHeader(notify.header, m_hWnd, getID(), NOTIFY_RICHEDIT_CONTEXTMENU);
  notify.word = getText(point.x, point.y);
  if (parentWnd_ != nullptr) {
    sendSkinNotify(parentWnd_, notify.header);
    if (notify.handled && !notify.items.empty()) recreateContextMenu(notify.items);
  }
  updateContextMenu();
  const UINT command =
      static_cast<UINT>(contextMenu_.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, this));
  if (command != 0) handleEditOperation(command, point.x, point.y, notify.items);
  if (notify.handled) {
    contextMenu_.DestroyMenu();
    buildContextMenu();
  }
}

void SkinRichEdit::handleEditOperation(unsigned int command, int x, int y, const std::vector<CustomMenuItem>& items) {
  switch (command) {
    case CmdUndo: SendMessage(EM_UNDO); return;
    case CmdCut: SendMessage(WM_CUT); return;
    case CmdCopy: SendMessage(WM_COPY); return;
    case CmdPaste: SendMessage(WM_PASTE); return;
    case CmdDelete: SendMessage(WM_CLEAR); return;
    case CmdSelectAll: SetSel(0, -1); return;
    default: break;
  }
  bool handled = false;
  for (const CustomMenuItem& item : items) {
    if (item.id != command) continue;
    switch (item.action) {
      case NotifyParent:
        if (parentWnd_ != nullptr) {
          SkinRichEditNotify notify;
          initNotifyHeader(notify.header, m_hWnd, getID(), NOTIFY_RICHEDIT_COMMAND);
          notify.word = getText(x, y);
          notify.items.push_back(item);
          // The parent lives on this thread: it has answered before the
          // call returns, while the record on this stack is still valid.
          ::SendNotifyMessageW(parentWnd_, WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&notify.header), 0);
          handled = handled || notify.handled;
        }
        break;
      case ReplaceWord:
        replaceText(x, y, item.text);
        handled = true;
        break;
      case NoAction:
        break;
      default:
        VRQ_TRACE_ERROR("command selected but valid action specified");
        handled = true;
        break;
    }
  }
  if (!handled) VRQ_TRACE_ERROR("Invalid menu id: " << command);
}

void SkinRichEdit::OnRButtonUp(UINT, CPoint point) {
  if (isWin2000OrLater_) {
    Default();
    return;
  }
  ClientToScreen(&point);
  SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}

UINT SkinRichEdit::OnGetDlgCode() { return static_cast<UINT>(Default()) & ~static_cast<UINT>(DLGC_WANTTAB); }

// ---- Words and their marks ----

std::wstring SkinRichEdit::windowText() const {
  return windowTextOf(*this);
}

void SkinRichEdit::updateWordList() {
  const std::wstring text = windowText();
  if (text.empty()) {
    if (!words_.empty()) words_.clear();
    return;
  }
  WordParser current(text);
  if (current == words_ || parentWnd_ == nullptr) return;
  SkinRichEditWordsNotify notify;
  initNotifyHeader(notify.header, m_hWnd, getID(), NOTIFY_RICHEDIT_WORDLIST);
  notify.words = current;
  sendSkinNotify(parentWnd_, notify.header);
  if (notify.accepted) words_ = notify.words;
}

void SkinRichEdit::OnPaint() {
  updateWordList();
  Invalidate(TRUE);
  Default();
  drawErrors();
}

void SkinRichEdit::drawErrors() {
  if (words_.empty()) return;
  // The marks go through the client area's device context: the positions
  // the control gives are client coordinates.
  CClientDC dc(this);
  CBrush brush;
  CPen pen;
  if (!brush.CreateSolidBrush(kMarkColour) || !pen.CreatePen(PS_SOLID, 1, kMarkColour)) {
    VRQ_TRACE_ERROR("unable to create new brush and/or pen for drawing errors");
    return;
  }
  CBrush* oldBrush = dc.SelectObject(&brush);
  CPen* oldPen = dc.SelectObject(&pen);
  const std::wstring text = windowText();
  for (const WordParser::TextElement& word : words_) {
    if (word.valid || word.position < 0) continue;
    drawSquiggle(dc, controlPosition(text, word.position), static_cast<int>(word.word.size()));
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

void SkinRichEdit::drawSquiggle(CDC& dc, int firstChar, int length) {
  CRect clip;
  GetClientRect(&clip);
  clip.DeflateRect(1, 1);
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(&clip);
  auto zigzag = [&dc](int x, int endX, int y, bool includeEnd) {
    for (; includeEnd ? x <= endX : x < endX; x += 3) {
      dc.MoveTo(x, y);
      if (x + 2 <= endX) dc.LineTo(x + 2, y + 2);
      if (x + 4 <= endX) dc.LineTo(x + 4, y);
    }
  };
  const POINT start = GetCharPos(firstChar);
  const POINT end = GetCharPos(firstChar + length);
  const int firstLine = LineFromChar(firstChar);
  const int lastLine = LineFromChar(firstChar + length);
  if (firstLine == lastLine) {
    zigzag(start.x, end.x, start.y + getLineHeight(firstLine, length) + 1, false);
  } else {
    for (int line = firstLine; line <= lastLine; ++line) {
      const int lineStart = line == firstLine ? firstChar : LineIndex(line);
      const POINT lineEnd = GetCharPos(lineStart + LineLength(lineStart));
      const POINT from = GetCharPos(lineStart);
      zigzag(from.x, lineEnd.x, lineEnd.y + getLineHeight(line, length), true);
    }
  }
  dc.RestoreDC(saved);
}

int SkinRichEdit::getLineHeight(int line, int length) {
  const int start = LineIndex(line);
  if (start < 0) return -1;
  // A one-character word is measured like a longer one, so its mark sits
  // under it rather than at the top of the line.
  const int end = start + std::max(length, 2) - 1;
  HDC screen = ::GetDC(m_hWnd);
  if (screen == nullptr) return -1;
  FORMATRANGE range{};
  range.hdc = nullptr;
  range.hdcTarget = screen;
  range.rc = RECT{0, 0, 1, 1};
  range.chrg.cpMin = start;
  range.chrg.cpMax = end;
  FormatRange(&range, FALSE);
  FormatRange(nullptr, FALSE);
  const int height = MulDiv(range.rc.bottom, ::GetDeviceCaps(screen, LOGPIXELSY), kTwipsPerInch) - 2;
  ::ReleaseDC(m_hWnd, screen);
  return height;
}

bool SkinRichEdit::getWordAtPoint(POINT screenPoint, int& start, int& length) {
  start = length = 0;
  POINT client = screenPoint;
  ScreenToClient(&client);
  const std::wstring text = windowText();
  // The words keep window-text positions; the control's positions count a
  // line break once, so both ways are translated.
  if (!words_.nearestWord(textPosition(text, CharFromPos(client)), start, length)) return false;
  start = controlPosition(text, start);
  return true;
}

}  // namespace UI
}  // namespace VRQ
