#include "Controls/SkinEdit.h"

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;

}  // namespace

BEGIN_MESSAGE_MAP(SkinEdit, CEdit)
  ON_WM_PAINT()
END_MESSAGE_MAP()

SkinEdit::SkinEdit() : SkinStyledControl(kEditStyle, true), tipTextColor_(GetSysColor(COLOR_WINDOWTEXT)) {}

SkinEdit::~SkinEdit() = default;

void SkinEdit::create(CWnd* parentWnd, int editID) {
  VRQ_TRACE_FUNCTION_ARGS("parentWnd=" << parentWnd << " editID=" << editID);
  if (!createStyled(parentWnd, editID)) {
    VRQ_THROW_INFO(CreateSkinEditException("Error creating SkinEdit."),
                   "parentWnd=" << parentWnd << "editID=" << editID);
  }
  propertyHandler_.setControl(this);
  resetProperties();
}

void SkinEdit::resetTipText() {
  tipText_.clear();
  tipTextColor_ = GetSysColor(COLOR_WINDOWTEXT);
  tipBold_ = tipItalic_ = tipUnderline_ = tipStrikeOut_ = false;
}

void SkinEdit::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinEdit> table{
      {L"tiptext", [](SkinEdit& s, PropertyValue,
                      PropertyValue value) { s.tipText_ = Data::ResourcesManager::instance().getString(value); }},
      {L"tiptextcolor", [](SkinEdit& s, PropertyValue, PropertyValue value) { s.tipTextColor_ = readColour(value); }},
      {L"tiptextstyle",
       [](SkinEdit& s, PropertyValue, PropertyValue value) {
         Skin::FontStyles styles;
         Skin::PropertyMarshaller::unmarshalProperty(value, styles);
         s.tipBold_ = styles.bold();
         s.tipItalic_ = styles.italic();
         s.tipUnderline_ = styles.underline();
         s.tipStrikeOut_ = styles.strikeout();
       }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinEdit::resetProperties() {
  VRQ_TRACE_FUNCTION();
  propertyHandler_.resetProperties();
  resetTipText();
}

void SkinEdit::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinEdit bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

void SkinEdit::OnPaint() {
  Default();
  drawTipText();
}

void SkinEdit::drawTipText() {
  if (::GetFocus() == m_hWnd || GetWindowTextLength() > 0) return;
  CClientDC dc(this);
  const int saved = dc.SaveDC();
  RECT rect;
  GetClientRect(&rect);
  rect.left += 1;
  rect.top += 1;

  LOGFONTW logFont{};
  HFONT fieldFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (fieldFont == nullptr || ::GetObjectW(fieldFont, sizeof(logFont), &logFont) == 0) {
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
  }
  // Only the styles the skin asks for change; the field's own stay.
  if (tipBold_) logFont.lfWeight = FW_BOLD;
  if (tipItalic_) logFont.lfItalic = TRUE;
  if (tipUnderline_) logFont.lfUnderline = TRUE;
  if (tipStrikeOut_) logFont.lfStrikeOut = TRUE;
  HFONT tipFont = ::CreateFontIndirectW(&logFont);
  if (tipFont != nullptr) ::SelectObject(dc.m_hDC, tipFont);
  dc.SetTextColor(tipTextColor_);
  dc.SetBkColor(GetSysColor(COLOR_WINDOW));
  dc.DrawText(tipText_.c_str(), static_cast<int>(tipText_.size()), &rect, DT_SINGLELINE);
  dc.RestoreDC(saved);
  if (tipFont != nullptr) ::DeleteObject(tipFont);
}

}  // namespace UI
}  // namespace VRQ
