/*
 * Shows a presence status as one row of picture, text and arrow, and acts like a menu button
 * towards its parent. setStatus stores a state number, a note and a text; painting picks the
 * picture from the first two and lays the row out afresh each time. The measured row is kept in
 * contentRect_ in the parent's coordinates, next to layoutRect_, the room given by setBounds, and
 * auto-sizing fits the window from these two. Paint therefore feeds back into the window's size,
 * and repeats until the measured row stops changing. Mouse, space bar and accessibility action all
 * end in sendClick.
 */
#include "Controls/StatusControl.h"

#include <algorithm>
#include <cwctype>

#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Controls/AccessibleGeometry.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/FontMessage.h"
#include "Controls/MemDC.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(StatusControl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONUP()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_SETFONT, &StatusControl::OnSetFont)
END_MESSAGE_MAP()

namespace {

const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP;
// Spacers and the gap between the elements of the row.
const int kGap = 2;
// The spacers need a height as well as a width, because UnionRect ignores empty rectangles and
// they would drop out of the measured row.
const int kSpacerHeight = 10;

// The size test comes first because std::equal reads as many characters from b as a has.
bool equalNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

using VRQ::Data::text;

// An all-zero rectangle means that the content has not been measured yet. That is narrower than an
// empty rectangle: one with no width at left 5 does not count.
bool isZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT sizedRect(SIZE size) { return RECT{0, 0, size.cx, size.cy}; }

// A missing picture gets size zero and so takes no width in the row.
SIZE imageSize(ManagedImage* image) { return image != nullptr ? image->getSize() : SIZE{0, 0}; }

void moveRight(RECT& r, LONG dx) {
  r.left += dx;
  r.right += dx;
}

// The list index of a note in the extended picture set; -1 for none.
int extendedNoteIndex(const std::wstring& note) {
  using Info = Net::PresenceStatusInfo;
  const struct {
    const std::wstring* note;
    int index;
  } notes[] = {{&Info::Note_Available_, 0},     {&Info::Note_Away_, 1},       {&Info::Note_Busy_, 2},
               {&Info::Note_DND_, 3},           {&Info::Note_OnThePhone_, 5}, {&Info::Note_Inactive_, 6},
               {&Info::Note_NotConnected_, 11}, {&Info::Note_Roaming_, 12},   {&Info::Note_Offline_, 14}};
  for (const auto& n : notes)
    if (equalNoCase(note, *n.note)) return n.index;
  // A note that is not empty but matches no entry, such as one typed by the user, gets picture 4.
  return note.empty() ? -1 : 4;
}

}  // namespace

StatusControl::StatusControl()
    : dndText_(text(L"DND_SERVICE_ACTIVATED")),
      backgroundColor_(GetSysColor(COLOR_BTNFACE)),
      textColor_(GetSysColor(COLOR_BTNTEXT)),
      accessible_(this) {}

StatusControl::~StatusControl() {
  // The window goes while the members still exist, since messages sent during its destruction are
  // handled by this object.
  if (m_hWnd != nullptr) DestroyWindow();
}

void StatusControl::create(CWnd* parent, unsigned int id) {
  VRQ_TRACE_FUNCTION();
  if (parent == nullptr) VRQ_THROW(CreateStatusControlException("Error creating StatusControl."));
  LPCWSTR windowClass = AfxRegisterWndClass(CS_OWNDC, LoadCursor(nullptr, IDC_HAND),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  if (!Create(windowClass, L"", kStyle, RECT{0, 0, 0, 0}, parent, id))
    VRQ_THROW(CreateStatusControlException("Error creating StatusControl."));
  // The handler receives its control first, because resetProperties ends with a call into the
  // handler.
  propertyHandler_.setControl(this);
  resetProperties();
}

// May be called before the window exists; the values are then simply there for the first paint.
// The accessibility event matches getAccValue, which reports displayText_.
void StatusControl::setStatus(int state, const std::wstring& note, const std::wstring& displayText) {
  state_ = state;
  note_ = note;
  displayText_ = displayText;
  accessible_.notifyEvent(AccessibleEvent::ValueChange, -1);
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

void StatusControl::setDNDState(bool active) {
  dndActive_ = active;
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

// --- Skin properties ---

void StatusControl::getProperty(const std::wstring& name, std::wstring& value) {
  propertyHandler_.getProperty(name, value);
}

void StatusControl::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  // Built once, at the first call, and shared by all controls: the entries capture nothing and get
  // the control as an argument. Names not in the table go on to propertyHandler_.
  static const PropertyTable<StatusControl> table{
      {L"connectedimage",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImage(s.connectedImage_, value); }},
      {L"awayimage", [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImage(s.awayImage_, value); }},
      {L"unavailableimage",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImage(s.unavailableImage_, value); }},
      {L"unknownimage",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImage(s.unknownImage_, value); }},
      {L"activeavailableimage",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImage(s.activeAvailableImage_, value); }},
      {L"activeonphoneimage",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImage(s.activeOnPhoneImage_, value); }},
      {L"expandimage",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImage(s.expandImage_, value); }},
      {L"imagelist", [](StatusControl& s, PropertyValue, PropertyValue value) { s.loadImageList(value); }},
      {L"bgcolor",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.backgroundColor_ = readColour(value); }},
      {L"textcolor", [](StatusControl& s, PropertyValue, PropertyValue value) { s.textColor_ = readColour(value); }},
      {L"textalignment",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.textAlignment_ = readHorizontalAlignment(value); }},
      {L"autosize",
       [](StatusControl& s, PropertyValue, PropertyValue value) {
         s.autoSize_ = readBoolean(value);
         // Fits the window at once from the last measured row. Before the first paint there is
         // none, and the paint does the fitting itself.
         s.updateAutoSize();
       }},
      {L"transparent",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.transparent_ = readBoolean(value); }},
      {L"wordellipsis",
       [](StatusControl& s, PropertyValue, PropertyValue value) { s.wordEllipsis_ = readBoolean(value); }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

// Turns a loading failure into the exception for a bad property value, so that whoever sets the
// property meets that type and not one from the image engine.
void StatusControl::loadImage(ManagedImage& image, const std::wstring& file) {
  try {
    image.load(file);
  } catch (const UnableToLoadImageException&) {
    VRQ_TRACE_ERROR("Could not load image file " << file);
    VRQ_THROW(InvalidPropertyValueException("Could not load image file."));
  }
}

void StatusControl::loadImageList(const std::wstring& value) {
  const std::vector<std::wstring> files = readLineList(value);
  // A new list replaces the old one, which ends the life of pointers handed out by extendedImage.
  // A file's position in the list is the index used there, so the order of the files matters.
  images_.clear();
  for (const std::wstring& file : files) {
    images_.emplace_back();
    loadImage(images_.back(), file);
  }
  if (files.size() > kMaxImages)
    VRQ_THROW_INFO(InvalidPropertyValueException("Too many images specified"), "count=" << files.size());
}

void StatusControl::resetProperties() {
  VRQ_TRACE_FUNCTION();
  backgroundColor_ = GetSysColor(COLOR_BTNFACE);
  textColor_ = GetSysColor(COLOR_BTNTEXT);
  textAlignment_ = 0;
  autoSize_ = false;
  transparent_ = false;
  wordEllipsis_ = false;
  // Without a measured row setBounds uses the plain layout rectangle, and the next paint has
  // something new to compare with and measures again.
  contentRect_ = RECT{0, 0, 0, 0};
  layoutRect_ = RECT{0, 0, 0, 0};
  for (ManagedImage* image : {&connectedImage_, &awayImage_, &unavailableImage_, &unknownImage_, &activeAvailableImage_,
                              &activeOnPhoneImage_, &expandImage_})
    image->unload();
  // The entries stay in the list but unloaded, and painting treats an unloaded picture as none.
  for (ManagedImage& image : images_) image.unload();
  propertyHandler_.resetProperties();
}

void StatusControl::setBounds(int x, int y, int width, int height) {
  // Keeps the full room offered, not the narrowed result, so that a longer text can later widen
  // the window up to these limits.
  layoutRect_ = RECT{x, y, x + width, y + height};
  RECT target = layoutRect_;
  if (autoSize_ && !isZero(contentRect_)) autoSizeSpan(kGap, target.left, target.right);
  const int targetWidth = target.right - target.left;
  const int targetHeight = target.bottom - target.top;
  if (targetWidth < 0 || targetHeight < 0)
    VRQ_THROW_INFO(InvalidBoundsException("Invalid StatusControl bounds."),
                   "width=" << targetWidth << " height=" << targetHeight);
  moveChildIfChanged(*this, target.left, target.top, targetWidth, targetHeight);
}

// The all-ones value stands for no colour, as a transparent control has no background of its own.
COLORREF StatusControl::getBackgroundColor() { return transparent_ ? 0xFFFFFFFF : backgroundColor_; }

// Shifts the measured span by the margin towards the side the text is aligned to, keeps its width
// and cuts it to the layout. For a layout of 100 to 300 and content of 120 to 180, a margin of 2
// gives 118 to 178, while 30 would give 90 and is held at 100, so 100 to 160. With alignment 1 the
// right edge is the fixed one: content of 230 to 290 and margin 2 give 232 to 292.
void StatusControl::autoSizeSpan(int margin, LONG& left, LONG& right) const {
  const LONG contentWidth = contentRect_.right - contentRect_.left;
  if (textAlignment_ == 1) {
    right = std::min(contentRect_.right + margin, layoutRect_.right);
    left = std::max(layoutRect_.left, right - contentWidth);
  } else {
    left = std::max(contentRect_.left - margin, layoutRect_.left);
    right = std::min(left + contentWidth, layoutRect_.right);
  }
}

// Does nothing until there is both a window and a measured row. Just the horizontal span changes;
// the top and the height stay as they are.
void StatusControl::updateAutoSize() {
  if (!autoSize_ || isZero(contentRect_) || m_hWnd == nullptr) return;
  int x = 0, y = 0, width = 0, height = 0;
  getBounds(x, y, width, height);
  LONG left = 0, right = 0;
  autoSizeSpan(30, left, right);
  MoveWindow(left, y, right - left, height, TRUE);
}

// --- The picture ---

bool StatusControl::isBlankUnknown() const { return state_ == 0 && note_ != text(L"PRESENCE_UNKNOWN"); }

ManagedImage* StatusControl::getStatusImage() {
  // Neither case has a picture, but they differ in the arrow: showsExpandImage still allows it for
  // state 4, and refuses it for state 0 with a note other than the PRESENCE_UNKNOWN text.
  if (state_ == 4 || isBlankUnknown()) return nullptr;
  return Data::KeswinIni::instance().isExtendedPresence() ? extendedImage() : basicImage();
}

ManagedImage* StatusControl::extendedImage() {
  int index = -1;
  switch (state_) {
    case 0:
      index = 7;
      break;
    case 1:
    case 2:
    case 3:
      index = extendedNoteIndex(note_);
      break;
    case 5:
    case 6:
      index = 13;
      break;
    case 7:
      index = 8;
      break;
    default:
      break;
  }
  // The skin may list fewer pictures than the indices used here. With 8 pictures state 0 finds
  // index 7, while state 7 asks for index 8 and gets none.
  if (index < 0 || static_cast<std::size_t>(index) >= images_.size()) return nullptr;
  return &images_[static_cast<std::size_t>(index)];
}

ManagedImage* StatusControl::basicImage() {
  const std::wstring& available = Net::PresenceStatusInfo::Note_Available_;
  const bool onThePhone = equalNoCase(note_, Net::PresenceStatusInfo::Note_OnThePhone_);
  switch (state_) {
    case 0:
      return &unknownImage_;
    case 1:
      return &unavailableImage_;
    // Connected takes only the exact note as available; Active ignores case.
    case 2:
      // Tested before the other notes, as the line below would otherwise take this note for an
      // ordinary one and show the away picture.
      if (onThePhone) return &activeOnPhoneImage_;
      return note_.empty() || note_ == available ? &connectedImage_ : &awayImage_;
    case 3:
      if (onThePhone) return &activeOnPhoneImage_;
      // An unrecognised note gives the connected picture here, whereas in state 2 it gives the
      // away picture.
      return equalNoCase(note_, available) ? &activeAvailableImage_ : &connectedImage_;
    case 5:
    case 6:
      return &unavailableImage_;
    case 7:
      return &awayImage_;
    default:
      return nullptr;
  }
}

// Decides about the arrow's drawing and nothing else; a click is sent to the parent in any state.
bool StatusControl::showsExpandImage() const { return state_ != 5 && state_ != 6 && state_ != 7 && !isBlankUnknown(); }

// --- Painting ---

void StatusControl::OnPaint() {
  // The do-not-disturb text covers the status text without overwriting it, so the latter returns
  // when the mode ends.
  const std::wstring& shown = dndActive_ ? dndText_ : displayText_;
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("StatusControl::OnPaint(): Could not create MemDC");
    return;
  }
  // The font must be selected before the text is measured below, or the width would belong to
  // another font.
  HGDIOBJ oldFont = font_.GetSafeHandle() != nullptr ? SelectObject(dc.GetSafeHdc(), font_.GetSafeHandle()) : nullptr;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldTextColor = GetTextColor(dc.GetSafeHdc());

  RECT client;
  GetClientRect(&client);
  ManagedImage* statusImage = getStatusImage();
  if (statusImage != nullptr && !statusImage->isLoaded()) statusImage = nullptr;
  ManagedImage* arrow = showsExpandImage() && expandImage_.isLoaded() ? &expandImage_ : nullptr;

  // Leading spacer, status picture, text, arrow, trailing spacer.
  enum { Lead, Image, Text, Arrow, Trail, Count };
  RECT parts[Count];
  parts[Lead] = RECT{0, 0, kGap, kSpacerHeight};
  parts[Image] = sizedRect(imageSize(statusImage));
  parts[Text] = RECT{0, 0, 0, 0};
  // Measures without drawing and without the ellipsis flag, which gives the text's full natural
  // width.
  dc.DrawText(shown.c_str(), static_cast<int>(shown.size()), &parts[Text], DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
  parts[Arrow] = sizedRect(imageSize(arrow));
  parts[Trail] = RECT{0, 0, kGap, kSpacerHeight};

  RECT cursor = client;
  RECT content = {0, 0, 0, 0};
  // Lines the parts up with kGap between them. With a picture 16 wide, text 50 and arrow 8, the
  // spacers being 2 each, the parts start at 0, 4, 22, 74 and 84 and the content spans 0 to 86. A
  // missing picture adds nothing to the union but still moves the cursor on by one gap.
  for (RECT& part : parts) {
    alignRect(part, cursor, AlignmentPair(2, 0));
    cursor.left += part.right - part.left + kGap;
    UnionRect(&content, &content, &part);
  }
  // The row is aligned as one block, then each part is moved by the same distance, which keeps the
  // gaps intact.
  RECT aligned = content;
  alignRect(aligned, client, AlignmentPair(2, textAlignment_));
  for (RECT& part : parts) moveRight(part, aligned.left - content.left);

  // Too wide: the leading spacer and the picture stay in view and the text
  // gives way to the arrow.
  if (parts[Lead].left < 0) {
    // Reached when a row wider than the window is not aligned to the left. The 86 wide row above,
    // set against the right edge of a window 66 wide, starts at -20: the shift of 22 puts the
    // spacer at 2 and the picture at 6 to 22, and the text shrinks from 2 to 52 down to 24 to 52.
    // The arrow keeps its place at 54.
    const LONG shift = kGap - parts[Lead].left;
    moveRight(parts[Lead], shift);
    moveRight(parts[Image], shift);
    parts[Text].left = parts[Image].right + kGap;
    parts[Arrow].left = parts[Text].right + kGap;
  }
  // Handles overflow on the right, and for a centred row it can follow the block above. The same
  // row starting at 0 in a window 66 wide has its trailing spacer end at 86, so the shift is 22:
  // the arrow moves from 74 to 52 and the text now ends at 50.
  if (parts[Trail].right > client.right) {
    const LONG shift = parts[Trail].right - client.right + kGap;
    moveRight(parts[Trail], -shift);
    if (expandImage_.isLoaded()) {
      moveRight(parts[Arrow], -shift);
      parts[Text].right = parts[Arrow].left - kGap;
    } else {
      parts[Text].right = parts[Trail].left - kGap;
    }
  }

  HBRUSH brush = nullptr;
  // A transparent control asks its parent for a background brush in the way a static control does.
  // The brush stays the parent's and is not deleted here; with none returned, nothing is filled.
  if (transparent_) {
    CWnd* parent = GetParent();
    if (parent != nullptr)
      brush = reinterpret_cast<HBRUSH>(parent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                           reinterpret_cast<LPARAM>(m_hWnd)));
    if (brush != nullptr) FillRect(dc.GetSafeHdc(), &client, brush);
  } else {
    dc.FillSolidRect(&client, getBackgroundColor());
  }
  // Set after the parent was asked, because a WM_CTLCOLORSTATIC handler may set a text colour of
  // its own in the same context.
  dc.SetTextColor(textColor_);
  const COLORREF imageBackground = transparent_ ? 0xFFFFFFFF : getBackgroundColor();
  if (statusImage != nullptr) statusImage->draw(&dc, &parts[Image], imageBackground, 0, AlignmentPair(2, 2));
  dc.DrawText(shown.c_str(), static_cast<int>(shown.size()), &parts[Text],
              DT_SINGLELINE | DT_NOPREFIX | (wordEllipsis_ ? DT_WORD_ELLIPSIS : 0));
  if (arrow != nullptr) arrow->draw(&dc, &parts[Arrow], imageBackground, 0, AlignmentPair(2, 2));
  if (::GetFocus() == m_hWnd) {
    RECT focus = {parts[Lead].left, client.top, parts[Trail].right, client.bottom};
    dc.DrawFocusRect(&focus);
  }

  dc.SetTextColor(oldTextColor);
  dc.SetBkMode(oldMode);
  // Takes font_ out of the context again, since a font that is still selected cannot be properly
  // deleted when it is replaced.
  if (oldFont != nullptr) SelectObject(dc.GetSafeHdc(), oldFont);

  // From here on the rectangle is in the parent's coordinates, like layoutRect_. It is the row
  // before any shortening, so a row of 86 in a window of 66 is recorded as 86 and auto-sizing can
  // widen the window.
  if (CWnd* parent = GetParent()) MapWindowPoints(parent, &aligned);
  // This comparison ends the cycle of paint, resize and repaint: without it each paint would ask
  // for another.
  if (!sameRect(aligned, contentRect_)) {
    contentRect_ = aligned;
    updateAutoSize();
    Invalidate(TRUE);
  }
}

// Claims the erasing as done, so that the class brush is not painted before OnPaint fills the
// background, which would flicker.
BOOL StatusControl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT StatusControl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  // The font is taken first, whatever the redraw flag in lParam says; the flag merely decides
  // whether to paint immediately.
  if (takeMessageFont(wParam, font_) && LOWORD(lParam) == 1) UpdateWindow();
  return 0;
}

// --- Input ---

void StatusControl::sendClick() {
  // The parent gets the same WM_COMMAND as from a push button, and has finished handling it when
  // SendMessage returns.
  CWnd* parent = GetParent();
  if (parent != nullptr)
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void StatusControl::OnLButtonUp(UINT, CPoint) {
  SetFocus();
  // SetFocus brings no WM_SETFOCUS when the control already has the focus, so OnSetFocus cannot be
  // relied on to raise this event.
  accessible_.notifyEvent(AccessibleEvent::Focus, -1);
  sendClick();
}

void StatusControl::OnChar(UINT character, UINT, UINT) {
  if (character == L' ') sendClick();
}

void StatusControl::OnSetFocus(CWnd*) {
  // The focus rectangle is part of the painted row, so gaining the focus needs a repaint, as does
  // losing it.
  Invalidate(FALSE);
  accessible_.notifyEvent(AccessibleEvent::Focus, -1);
}

void StatusControl::OnKillFocus(CWnd*) { Invalidate(FALSE); }

LRESULT StatusControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Requests for the accessibility object are answered here, ahead of the default handling, which
  // would return the system's standard object.
  if (AccessibleCOMWrapper::isClientObjectRequest(message, lParam)) return accessible_.prepareObject(wParam);
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// --- Accessibility: one element, the control, a menu button ---

std::wstring StatusControl::getAccName(int child) {
  return child < 0 ? text(L"ACCESSIBILITY_STATUSCONTROL") : std::wstring();
}

int StatusControl::getAccRole(int) { return AccessibleRole::ButtonMenu; }

int StatusControl::getAccState(int) {
  int state = AccessibleState::Normal | AccessibleState::Focusable | AccessibleState::HasPopup;
  if (m_hWnd != nullptr && ::GetFocus() == m_hWnd) state |= AccessibleState::Focused;
  return state;
}

// A negative child means the control itself. Any other child starts as an empty rectangle.
void StatusControl::accLocation(int child, RECT& rect) {
  rect = RECT{0, 0, 0, 0};
  if (child < 0) GetClientRect(&rect);
  clientToScreen(*this, rect);
}

bool StatusControl::accHitTest(int x, int y, int& child) {
  POINT point;
  if (!clientPointOf(*this, x, y, point)) return false;
  child = -1;
  return true;
}

bool StatusControl::accNavigate(int, int, int&) { return false; }

bool StatusControl::getAccDefaultAction(int child, std::wstring& value) {
  if (child != -1) return false;
  value = text(L"ACCESSIBILITY_PRESS");
  return true;
}

// Takes the same path as a mouse click, except that the focus stays where it is.
bool StatusControl::accDoDefaultAction(int child) {
  if (child != -1) return false;
  sendClick();
  return true;
}

bool StatusControl::getAccValue(int child, std::wstring& value) {
  if (child >= 0) return false;
  value = displayText_;
  return true;
}

bool StatusControl::getAccFocus(bool& focused, int& child) {
  // The call succeeds with or without the focus; the answer is in the flag, and the child is the
  // control itself in both cases.
  focused = m_hWnd != nullptr && ::GetFocus() == m_hWnd;
  child = -1;
  return true;
}

bool StatusControl::accSelect(int child, long flags, bool&) {
  // Bit 1 is the request to take the focus. Without it the call is refused, as a single element
  // has no selection to change.
  if (child != -1 || (flags & 1) == 0) return false;
  SetFocus();
  accessible_.notifyEvent(AccessibleEvent::Focus, -1);
  return true;
}

bool StatusControl::getAccDescription(int, std::wstring& value) {
  value.clear();
  return false;
}

bool StatusControl::getAccHelp(int, std::wstring&) { return false; }

HWND StatusControl::getWindowHwnd() { return m_hWnd; }

}  // namespace UI
}  // namespace VRQ
