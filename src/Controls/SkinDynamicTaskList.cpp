#include "Controls/SkinDynamicTaskList.h"

#include <utility>

#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/FontMessage.h"
#include "Controls/MemDC.h"
#include "Controls/MenuCheckMark.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinDynamicTaskList, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETFONT, &SkinDynamicTaskList::OnSetFont)
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

SIZE textSize(CDC& dc, const std::wstring& text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

bool isShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

SkinDynamicTaskList::SkinDynamicTaskList() : accessible_(this) {
  // The "more" link shows no image, whatever the image list holds.
  moreCommand_.id = -1;
  moreCommand_.action = makeFunctor(this, &SkinDynamicTaskList::showMoreMenu);
}

SkinDynamicTaskList::~SkinDynamicTaskList() {
  if (m_hWnd != nullptr) DestroyWindow();
  clearTaskList(entries_);
}

void SkinDynamicTaskList::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION();
  if (parent == nullptr ||
      !Create(nullptr, L"dynamicTaskList", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP,
              RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id)))
    VRQ_THROW(CreateSkinDynamicTaskListException("Error creating dynamicTaskList."));
  menu_.create(this, 1);
  propertyHandler_.setControl(this);
  resetProperties();
}

void SkinDynamicTaskList::setCommands(CommandNode commands) { commands_ = std::move(commands); }

bool SkinDynamicTaskList::updateContextTaskList() {
  bool result = false;
  if (commands_.hasChildren()) {
    clearTaskList(entries_);
    for (const CommandNode& child : commands_.children) addCommandsToTaskList(entries_, child);
    addCommandsToTaskList(entries_, Command(moreCommand_));
    result = true;
  } else {
    clearTaskList(entries_);
  }
  Invalidate();
  UpdateWindow();
  accessible_.notifyEvent(AccessibleEvent::Reorder, -1);
  return result;
}

void SkinDynamicTaskList::addCommandsToTaskList(TaskItems& entries, const Command& command) {
  auto entry = std::make_unique<TaskItem>();
  entry->action = command.action;
  entry->enabled = command.enabled;
  // The command's number is its image index.
  entry->imageIndex = command.id;
  entry->text = command.text;
  entry->checked = command.checked;
  entries.push_back(std::move(entry));
}

void SkinDynamicTaskList::clearTaskList(TaskItems& entries) { entries.clear(); }

void SkinDynamicTaskList::showMoreMenu() {
  if (entries_.empty()) return;
  const RECT& more = entries_.back()->rect;
  POINT corner = {more.right, more.bottom};
  menu_.setProperty(L"imagelist", imageListValue_);
  menu_.setCommand(moreCommands_);
  ClientToScreen(&corner);
  menu_.showContextMenu(corner);
}

void SkinDynamicTaskList::runAction(const TaskItem& entry) {
  // A copy: the action may rebuild the entries, this one included.
  const Functor action = entry.action;
  if (!action.empty()) action();
}

void SkinDynamicTaskList::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinDynamicTaskList> table{
      {L"textcolor",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.textColor_ = readColour(value); }},
      {L"bgcolor", [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.bgColor_ = readColour(value); }},
      {L"hovertextcolor",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.hoverTextColor_ = readColour(value); }},
      {L"hoverbackgroundcolor",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.hoverBgColor_ = readColour(value); }},
      {L"clickedtextcolor",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.clickedTextColor_ = readColour(value); }},
      {L"clickedbackgroundcolor",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.clickedBgColor_ = readColour(value); }},
      {L"dynamicmenuexpand",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.expandColor_ = readColour(value); }},
      {L"spacing",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) { s.spacing_ = readInteger(value, s.spacing_); }},
      {L"text", [](SkinDynamicTaskList& s, PropertyValue,
                   PropertyValue value) { s.moreCommand_.text = Data::ResourcesManager::instance().getString(value); }},
      {L"imagelist",
       [](SkinDynamicTaskList& s, PropertyValue, PropertyValue value) {
         s.imageListValue_ = value;
         s.images_.clear();
         for (const std::wstring& file : readLineList(value)) {
           try {
             s.images_.push_back(ManagedImage(file));
           } catch (const UnableToLoadImageException&) {
             VRQ_THROW_INFO(InvalidPropertyValueException("Error loading the image file in SkinDynamicTaskList"),
                            "file=" << file);
           }
         }
       }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinDynamicTaskList::resetProperties() {
  VRQ_TRACE_FUNCTION();
  textColor_ = GetSysColor(COLOR_BTNTEXT);
  bgColor_ = GetSysColor(COLOR_BTNFACE);
  hoverTextColor_ = RGB(0, 0, 255);
  hoverBgColor_ = GetSysColor(COLOR_BTNFACE);
  clickedTextColor_ = RGB(255, 0, 0);
  clickedBgColor_ = GetSysColor(COLOR_BTNFACE);
  expandColor_ = RGB(236, 236, 236);
  spacing_ = 5;
  propertyHandler_.resetProperties();
  imageListValue_.clear();
  moreCommand_.text.clear();
  for (ManagedImage& image : images_) image.unload();
  checkWidth_ = GetSystemMetrics(SM_CXMENUCHECK);
}

void SkinDynamicTaskList::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0)
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinDynamicTaskList bounds."),
                   "x=" << x << " y=" << y << " width=" << width << " height=" << height);
  moveChildIfChanged(*this, x, y, width, height);
}

void SkinDynamicTaskList::getBounds(int& x, int& y, int& width, int& height) {
  getChildBounds(*this, x, y, width, height);
}

COLORREF SkinDynamicTaskList::getBackgroundColor() { return bgColor_; }

LRESULT SkinDynamicTaskList::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AccessibleCOMWrapper::isClientObjectRequest(message, lParam)) return accessible_.prepareObject(wParam);
  return CWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT SkinDynamicTaskList::OnSetFont(WPARAM wParam, LPARAM lParam) {
  if (!takeMessageFont(wParam, font_)) return 0;
  if (LOWORD(lParam) == 1) {
    Invalidate();
    UpdateWindow();
  }
  return 0;
}

bool SkinDynamicTaskList::imageLoaded(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < images_.size() &&
         images_[static_cast<std::size_t>(index)].isLoaded();
}

void SkinDynamicTaskList::OnPaint() {
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinDynamicTaskList::OnPaint(): Could not create MemDC");
    return;
  }
  CFont* oldFont = font_.GetSafeHandle() != nullptr ? dc.SelectObject(&font_) : nullptr;
  RECT client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, bgColor_);
  dc.SetTextColor(textColor_);
  dc.SetBkColor(bgColor_);
  // The text lies on its link's own fill, so the hover and pressed
  // backgrounds show behind it.
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  if (!entries_.empty()) {
    int x = 0, y = 0, width = 0, height = 0;
    getBounds(x, y, width, height);
    layOutAndDraw(dc, width);
  }
  dc.SetBkMode(oldMode);
  if (oldFont != nullptr) dc.SelectObject(oldFont);
}

void SkinDynamicTaskList::layOutAndDraw(CDC& dc, int width) {
  RECT client;
  GetClientRect(&client);
  moreCommands_ = commands_;
  bool visibilityChanged = false;

  std::unique_ptr<TaskItem> more = std::move(entries_.back());
  entries_.pop_back();
  const bool moreWasVisible = more->visible;
  more->visible = false;
  more->rect = RECT{client.right - textSize(dc, more->text).cx - 2, client.top, client.right, client.bottom};
  const int moreWidth = more->rect.right - more->rect.left;
  bool focusToMore = false;

  int x = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    TaskItem& entry = *entries_[i];
    const bool wasVisible = entry.visible;
    int w = 0;
    SIZE text = {0, 0};
    if (entry.enabled) {
      text = textSize(dc, entry.text);
      w = (imageLoaded(entry.imageIndex) ? 17 : 0) + (entry.checked ? checkWidth_ : 0) + text.cx;
    }
    if (!more->visible) {
      if (entry.enabled) {
        // The last link needs no room for the "more" link after it.
        const bool last = i + 1 == entries_.size();
        const bool overflows = last ? x + spacing_ + w > width : x + spacing_ + w + moreWidth > width;
        if (overflows) {
          more->visible = true;
        } else {
          entry.visible = true;
          entry.rect = RECT{x, 0, x + w, text.cy};
          drawCommand(dc, entry);
          moreCommands_.children.erase(moreCommands_.children.begin());
        }
      } else {
        entry.visible = false;
        moreCommands_.children.erase(moreCommands_.children.begin());
      }
    }
    if (more->visible) {
      entry.visible = false;
      if (entry.focused && i != 0) {
        entry.focused = false;
        focusToMore = true;
      }
    }
    x += spacing_ + w;
    if (entry.visible != wasVisible) visibilityChanged = true;
  }

  if (more->visible) {
    if (focusToMore) more->focused = true;
    drawCommand(dc, *more);
  }
  if (more->visible != moreWasVisible) visibilityChanged = true;
  entries_.push_back(std::move(more));
  if (visibilityChanged) accessible_.notifyEvent(AccessibleEvent::Reorder, -1);
}

void SkinDynamicTaskList::drawCommand(CDC& dc, TaskItem& entry) {
  int style = 0;
  if (entry.hover) {
    dc.FillSolidRect(&entry.rect, hoverBgColor_);
    dc.SetTextColor(hoverTextColor_);
    style = 2;
  } else {
    dc.FillSolidRect(&entry.rect, bgColor_);
  }
  if (entry.pressed) {
    dc.FillSolidRect(&entry.rect, clickedBgColor_);
    dc.SetTextColor(clickedTextColor_);
  }
  int x = entry.rect.left;
  const int height = entry.rect.bottom - entry.rect.top;
  if (entry.checked) {
    const CheckMarkResult mark = drawMenuCheckMark(dc.GetSafeHdc(), x, entry.rect.top, checkWidth_, height);
    if (mark != CheckMarkResult::Drawn) {
      VRQ_TRACE_ERROR("SkinDynamicTaskList::drawCommand(): " << checkMarkFailureText(mark));
      dc.SetTextColor(textColor_);
      return;
    }
    x += checkWidth_;
  }
  if (imageLoaded(entry.imageIndex)) {
    RECT square = {x, entry.rect.top + (height - 16) / 2, x + 16, 0};
    square.bottom = square.top + 16;
    images_[static_cast<std::size_t>(entry.imageIndex)].draw(&dc, &square, bgColor_, style, AlignmentPair(0, 0));
    x += 17;
  }
  dc.TextOut(x, 0, entry.text.c_str(), static_cast<int>(entry.text.size()));
  dc.SetTextColor(textColor_);
  if (entry.focused && ::GetFocus() == m_hWnd) dc.DrawFocusRect(&entry.rect);
}

void SkinDynamicTaskList::OnMouseMove(UINT nFlags, CPoint point) {
  SetCapture();
  RECT client;
  GetClientRect(&client);
  if (!PtInRect(&client, point)) {
    ReleaseCapture();
    for (auto& entry : entries_) entry->hover = entry->pressed = false;
    Invalidate();
  } else {
    bool changed = false;
    const bool buttonDown = (nFlags & MK_LBUTTON) != 0;
    for (auto& entry : entries_) {
      if (!entry->visible) continue;
      if (PtInRect(&entry->rect, point)) {
        if (!entry->hover || (buttonDown && !entry->pressed)) changed = true;
        entry->hover = true;
        entry->pressed = buttonDown;
      } else {
        if (entry->hover || entry->pressed) changed = true;
        entry->hover = entry->pressed = false;
      }
    }
    if (changed) Invalidate();
  }
  CWnd::OnMouseMove(nFlags, point);
}

void SkinDynamicTaskList::OnLButtonDown(UINT, CPoint point) {
  if (entries_.empty()) return;
  int focusedBefore = -1;
  int hit = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    TaskItem& entry = *entries_[i];
    if (!entry.visible) continue;
    if (entry.focused && focusedBefore < 0) focusedBefore = static_cast<int>(i);
    const bool in = PtInRect(&entry.rect, point) != FALSE;
    entry.pressed = entry.focused = in;
    if (in && hit < 0) hit = static_cast<int>(i);
  }
  const int target = hit >= 0 ? hit : focusedBefore;
  if (target >= 0) {
    entries_[static_cast<std::size_t>(target)]->focused = true;
    SetFocus();
    accessible_.notifyEvent(AccessibleEvent::Focus, hit);
  }
  Invalidate();
}

void SkinDynamicTaskList::OnLButtonUp(UINT, CPoint point) {
  if (entries_.empty()) return;
  for (auto& entry : entries_) entry->pressed = false;
  Invalidate();
  for (auto& entry : entries_) {
    if (entry->visible && PtInRect(&entry->rect, point)) {
      runAction(*entry);
      return;
    }
  }
}

int SkinDynamicTaskList::firstFocused() const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->focused) return static_cast<int>(i);
  return -1;
}

void SkinDynamicTaskList::focusOnly(int index) {
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->focused = static_cast<int>(i) == index;
}

void SkinDynamicTaskList::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_SPACE) return;
  const int focused = firstFocused();
  if (focused >= 0) runAction(*entries_[static_cast<std::size_t>(focused)]);
}

BOOL SkinDynamicTaskList::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && !entries_.empty()) {
    const int focused = firstFocused();
    if (focused >= 0) {
      entries_[static_cast<std::size_t>(focused)]->focused = false;
      const int step = isShiftDown() ? -1 : 1;
      for (int i = focused + step; i >= 0 && i < static_cast<int>(entries_.size()); i += step) {
        if (!entries_[static_cast<std::size_t>(i)]->visible) continue;
        entries_[static_cast<std::size_t>(i)]->focused = true;
        Invalidate();
        accessible_.notifyEvent(AccessibleEvent::Focus, i);
        return TRUE;
      }
      // Past the first or last link: the dialog moves the focus on.
      Invalidate();
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void SkinDynamicTaskList::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (GetKeyState(VK_TAB) >= 0) {
    const int focused = firstFocused();
    if (focused >= 0 && entries_[static_cast<std::size_t>(focused)]->visible) {
      accessible_.notifyEvent(AccessibleEvent::Focus, focused);
      Invalidate();
      return;
    }
    if (pOldWnd != nullptr) pOldWnd->SetFocus();
  }
  if (entries_.empty()) {
    accessible_.notifyEvent(AccessibleEvent::Focus, -1);
  } else {
    int target = -1;
    const int count = static_cast<int>(entries_.size());
    if (isShiftDown()) {
      for (int i = count - 1; i >= 0 && target < 0; --i)
        if (entries_[static_cast<std::size_t>(i)]->visible) target = i;
    } else {
      for (int i = 0; i < count && target < 0; ++i)
        if (entries_[static_cast<std::size_t>(i)]->visible) target = i;
    }
    focusOnly(target);
    accessible_.notifyEvent(AccessibleEvent::Focus, target);
  }
  Invalidate();
}

void SkinDynamicTaskList::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  Invalidate();
}

}  // namespace UI
}  // namespace VRQ
