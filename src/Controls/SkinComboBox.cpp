#include "Controls/SkinComboBox.h"

#include <algorithm>

#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                          CBS_AUTOHSCROLL | CBS_HASSTRINGS;
const int kSkinHeight = 200;

}  // namespace

SkinComboBox::ComboItem::ComboItem(const std::wstring& text_, int imageIndex_)
    : imageIndex(imageIndex_),
      text(text_),
      textColor(GetSysColor(COLOR_WINDOWTEXT)),
      bold(false),
      italic(false),
      indent(0),
      alternate(false),
      selectable(true) {}

SkinComboBox::ComboItemGroup::ComboItemGroup(const std::wstring& text_) : text(text_) {}

BEGIN_MESSAGE_MAP(SkinComboBox, CComboBox)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

SkinComboBox::SkinComboBox()
    : SkinStyledControl(kComboStyle, false),
      imageRect_{0, 0, 0, 0},
      alternateColor_(GetSysColor(COLOR_WINDOW)),
      alternateEnabled_(false),
      maxItems_(-1),
      maxItemsGiven_(false),
      autoComplete_(true) {}

SkinComboBox::~SkinComboBox() {
  // The members must let go of the children before the window goes.
  if (m_hWnd != nullptr) DestroyWindow();
}

void SkinComboBox::create(CWnd* parent, int id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (!createStyled(parent, id)) {
    VRQ_THROW(CreateSkinComboBoxException("Error creating SkinComboBox."));
  }
  propertyHandler_.setControl(this);
  resetProperties();
  // The edit may have attached itself already, asking for its colours.
  if ((style_ & CBS_DROPDOWN) && edit_.m_hWnd == nullptr) {
    CWnd* child = GetWindow(GW_CHILD);
    if (child != nullptr) {
      if (edit_.SubclassWindow(child->m_hWnd))
        edit_.SetOwner(this);
      else
        VRQ_TRACE_ERROR("Failed to subclass SkinComboBox CEdit child");
    }
  }
}

bool SkinComboBox::setAutoComplete(bool autoComplete) {
  if (m_hWnd != nullptr) return false;
  autoComplete_ = autoComplete;
  return true;
}

bool SkinComboBox::isOwnerDrawn() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

int SkinComboBox::AddString(LPCWSTR text) {
  if (isOwnerDrawn()) {
    ComboItemGroup group(text != nullptr ? text : L"");
    group.items.push_back(ComboItem(group.text, -1));
    return addItem(group);
  }
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

bool SkinComboBox::admitsAnotherItem() {
  if (!maxItemsGiven_) return true;
  return static_cast<int>(SendMessage(CB_GETCOUNT)) < maxItems_;
}

int SkinComboBox::addItem(const ComboItemGroup& group) {
  if (!admitsAnotherItem()) return -1;
  const bool ownerDrawn = isOwnerDrawn();
  // The native combo measures the new item while it adds it: the group
  // must be there first.
  if (ownerDrawn) groups_.push_back(group);
  const wchar_t* nativeText = autoComplete_ ? group.text.c_str() : L"";
  const int result = static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nativeText)));
  if (result < 0) {
    if (ownerDrawn) groups_.pop_back();
    VRQ_TRACE_ERROR("Could not AddString to CComboBox");
  }
  return result;
}

int SkinComboBox::removeItem(int index) {
  const int result = static_cast<int>(SendMessage(CB_DELETESTRING, static_cast<WPARAM>(index)));
  if (result >= 0 && isOwnerDrawn() && index >= 0 && static_cast<size_t>(index) < groups_.size())
    groups_.erase(groups_.begin() + index);
  adjustHeight();
  return result;
}

int SkinComboBox::DeleteString(UINT index) { return removeItem(static_cast<int>(index)); }

void SkinComboBox::removeAllItems() {
  groups_.clear();
  for (int i = static_cast<int>(SendMessage(CB_GETCOUNT)) - 1; i >= 0; --i) DeleteString(static_cast<UINT>(i));
}

void SkinComboBox::ResetContent() {
  groups_.clear();
  SendMessage(CB_RESETCONTENT);
}

void SkinComboBox::adjustHeight() {
  RECT rect;
  GetWindowRect(&rect);
  int height = rect.bottom - rect.top + 2 * GetSystemMetrics(SM_CXBORDER);
  const int count = static_cast<int>(SendMessage(CB_GETCOUNT));
  for (int i = 0; i < count; ++i) height += static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(i)));
  SetWindowPos(nullptr, 0, 0, rect.right - rect.left, height, SWP_NOZORDER | SWP_NOMOVE);
}

int SkinComboBox::rowCount(const ComboItemGroup& group) {
  return std::max(1, static_cast<int>(group.items.size()));
}

void SkinComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (groups_.empty()) return;
  const int imageHeight = imageRect_.bottom - imageRect_.top;
  int height = std::max(static_cast<int>(lpMeasureItemStruct->itemHeight), imageHeight);
  if (lpMeasureItemStruct->itemID < groups_.size()) height *= rowCount(groups_[lpMeasureItemStruct->itemID]);
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(height);
}

void SkinComboBox::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const auto tipText = [](SkinComboBox& s, PropertyValue name, PropertyValue value) {
    s.edit_.setProperty(name, value);
  };
  static const PropertyTable<SkinComboBox> table{
      {L"tiptext", tipText},
      {L"tiptextcolor", tipText},
      {L"tiptextstyle", tipText},
      {L"alternatecolor",
       [](SkinComboBox& s, PropertyValue, PropertyValue value) {
         s.alternateColor_ = readColour(value);
         s.alternateEnabled_ = true;
       }},
      {L"imagelist", [](SkinComboBox& s, PropertyValue name,
                        PropertyValue value) { appendImageList(s.images_, name, value, ImageTrace::Colon); }},
      {L"imagesize",
       [](SkinComboBox& s, PropertyValue, PropertyValue value) {
         SIZE size = {0, 0};
         Skin::PropertyMarshaller::unmarshalProperty(value, size);
         s.imageRect_ = RECT{0, 0, size.cx, size.cy};
       }},
      {L"maxitems",
       [](SkinComboBox& s, PropertyValue, PropertyValue value) {
         int maxItems = 0;
         Skin::PropertyMarshaller::unmarshalProperty(value, maxItems);
         s.maxItems_ = maxItems;
         s.maxItemsGiven_ = true;
       }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinComboBox::resetProperties() {
  VRQ_TRACE_FUNCTION();
  ShowWindow(SW_HIDE);
  propertyHandler_.resetProperties();
  maxItems_ = -1;
  maxItemsGiven_ = false;
  alternateEnabled_ = false;
  imageRect_ = RECT{0, 0, 0, 0};
  edit_.resetTipText();
  images_.clear();
}

void SkinComboBox::setBounds(int x, int y, int width, int height) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y << " width=" << width << " height=" << height);
  if (width < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinComboBox bounds."), "width=" << width << " height=" << height);
  }
  // What a native combo takes as its height is its height with the list open.
  moveChildIfChanged(*this, x, y, width, kSkinHeight);
}

void SkinComboBox::doneSkinning() { ShowWindow(SW_SHOW); }

HBRUSH SkinComboBox::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (pWnd != nullptr && pWnd != this) {
    if (nCtlColor == CTLCOLOR_EDIT && edit_.m_hWnd == nullptr) {
      if (edit_.SubclassWindow(pWnd->m_hWnd))
        edit_.SetOwner(this);
      else
        VRQ_TRACE_ERROR("Failed to subclass SkinComboBox child Edit control");
    } else if (nCtlColor == CTLCOLOR_LISTBOX && listBox_.m_hWnd == nullptr) {
      if (listBox_.SubclassWindow(pWnd->m_hWnd))
        listBox_.SetOwner(this);
      else
        VRQ_TRACE_ERROR("Failed to subclass SkinComboBox child ListBox control");
    }
  }
  return CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
}

void SkinComboBox::OnDestroy() {
  if (edit_.m_hWnd != nullptr) edit_.UnsubclassWindow();
  if (listBox_.m_hWnd != nullptr) listBox_.UnsubclassWindow();
  CComboBox::OnDestroy();
}

}  // namespace UI
}  // namespace VRQ
