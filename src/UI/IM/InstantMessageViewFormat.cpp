// The look of the user's text (style and colour, kept in the IM preferences
// and given again to the empty field after every send) and the spelling
// suggestions of the entry field's context menu.

#include <richedit.h>

#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/IM/InstantMessageView.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

using VRQ::Data::text;

namespace {

struct PaletteRow {
  const wchar_t* key;
  COLORREF colour;
};
// Row 0's colour is the system's window text at the time.
const PaletteRow kPalette[15] = {
    {L"INSTANTMESSAGE_FONTCOLORMENU_DEFAULT", 0},
    {L"INSTANTMESSAGE_FONTCOLORMENU_BLACK", RGB(0, 0, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_RED", RGB(255, 0, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_GREEN", RGB(0, 128, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_BLUE", RGB(0, 0, 255)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_MAROON", RGB(128, 0, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_LIME", RGB(0, 255, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_NAVY", RGB(0, 0, 128)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_TEAL", RGB(0, 128, 128)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_PURPLE", RGB(128, 0, 128)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_OLIVE", RGB(128, 128, 0)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_GRAY", RGB(128, 128, 128)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_MAGENTA", RGB(255, 0, 255)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_PINK", RGB(255, 175, 175)},
    {L"INSTANTMESSAGE_FONTCOLORMENU_ORANGE", RGB(255, 200, 0)},
};

struct StyleRow {
  unsigned int id;
  const wchar_t* key;
  Controller::FontStyle bit;
  DWORD effect;
};
const StyleRow kStyles[3] = {
    {InstantMessageView::instantMessageFontBold, L"INSTANTMESSAGE_FONTMENU_BOLD", 1, CFE_BOLD},
    {InstantMessageView::instantMessageFontItalic, L"INSTANTMESSAGE_FONTMENU_ITALICIZE", 2, CFE_ITALIC},
    {InstantMessageView::instantMessageFontUnderline, L"INSTANTMESSAGE_FONTMENU_UNDERLINE", 4, CFE_UNDERLINE},
};

enum SpellingIds : unsigned int { kFirstSuggestion = 100, kIgnore = 105, kAddToDictionary = 106, kDictionaries = 107 };
constexpr std::size_t kMaxSuggestions = 5;

CHARFORMATW emptyFormat() {
  CHARFORMATW format = {};
  format.cbSize = sizeof format;
  return format;
}

VRQ::Data::IMPrefs& imPrefs() { return VRQ::Data::PreferencesManager::instance().getIMPrefs(); }

}  // namespace

COLORREF InstantMessageView::systemTextColor() { return ::GetSysColor(COLOR_WINDOWTEXT) & 0x00FFFFFF; }

void InstantMessageView::applyFormat(CHARFORMATW& format) {
  if (!messageEdit_.SetSelectionCharFormat(format))
    VRQ_TRACE_ERROR("Could not set text attributes for text being written in the message window.");
}

void InstantMessageView::createFontColorMenu() {
  colorMenu_.clear();
  palette_[0].color = systemTextColor();
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    if (i > 0) palette_[i].color = kPalette[i].colour;
    palette_[i].name = text(kPalette[i].key);
    colorMenu_.appendPaletteItem(static_cast<int>(instantMessageFontDefaultColor + i), &palette_[i]);
  }
}

void InstantMessageView::createFontMenu() {
  fontMenu_.clear();
  createFontColorMenu();
  // The menu's old entries are gone with the clear: their records may go too.
  fontItems_.clear();
  const unsigned int width = SkinMenu::defaultItemWidth();
  const unsigned int height = SkinMenu::defaultItemHeight();
  fontItems_.push_back(std::make_unique<SkinMenu::SkinMenuItem>(0, text(L"INSTANTMESSAGE_FONTMENU_CHANGECOLOR"), -1,
                                                                 width, height));
  fontMenu_.appendPopupSkinMenu(&colorMenu_, fontItems_.back().get());
  fontMenu_.appendSeparator();
  for (const StyleRow& row : kStyles) {
    fontItems_.push_back(
        std::make_unique<SkinMenu::SkinMenuItem>(static_cast<int>(row.id), text(row.key), -1, width, height));
    fontMenu_.appendSkinMenuItem(fontItems_.back().get());
  }
}

void InstantMessageView::onFontButtonClicked() {
  RECT button = {};
  fontButton_.GetWindowRect(&button);
  if (!fontMenu_.trackPopup(0, button.right, button.top, this))
    VRQ_TRACE_ERROR("Unable to display font menu " << ::GetLastError());
  setFocusOnMessageEdit();
}

void InstantMessageView::setIMTextColor() {
  int colour = imPrefs().getIMFontColor();
  VRQ_ASSERT(colour >= Data::DefaultColor && colour <= Data::OrangeIM);
  if (colour < Data::DefaultColor || colour > Data::OrangeIM) colour = Data::DefaultColor;
  defaultColor_ = false;
  if (colour == Data::DefaultColor) {
    currentColor_ = systemTextColor();
    defaultColor_ = true;
  } else {
    currentColor_ = palette_[static_cast<std::size_t>(colour)].color;
  }
}

void InstantMessageView::setIMTextStyle() {
  currentStyle_ = static_cast<Controller::FontStyle>(imPrefs().getIMFontStyle());
  for (const StyleRow& row : kStyles)
    if (currentStyle_ & row.bit) fontMenu_.CheckMenuItem(row.id, MF_BYCOMMAND | MF_CHECKED);
}

void InstantMessageView::onFontStyle(unsigned int id) {
  VRQ_ASSERT(id >= instantMessageFontBold && id <= instantMessageFontUnderline);
  const StyleRow* row = nullptr;
  for (const StyleRow& candidate : kStyles)
    if (candidate.id == id) row = &candidate;
  if (row == nullptr) return;
  currentStyle_ ^= row->bit;
  CHARFORMATW format = emptyFormat();
  format.dwMask = row->effect == CFE_BOLD ? CFM_BOLD : row->effect == CFE_ITALIC ? CFM_ITALIC : CFM_UNDERLINE;
  format.dwEffects = (currentStyle_ & row->bit) ? row->effect : 0;
  imPrefs().setIMFontStyle((currentStyle_ & 1) != 0, (currentStyle_ & 2) != 0, (currentStyle_ & 4) != 0);
  applyFormat(format);
  toggleFontMenuItemCheck(id);
  setFocusOnMessageEdit();
}

void InstantMessageView::toggleFontMenuItemCheck(unsigned int id) {
  const UINT state = fontMenu_.GetMenuState(id, MF_BYCOMMAND);
  VRQ_ASSERT(state != 0xFFFFFFFF);
  if (state == 0xFFFFFFFF) return;
  fontMenu_.CheckMenuItem(id, MF_BYCOMMAND | ((state & MF_CHECKED) ? MF_UNCHECKED : MF_CHECKED));
}

void InstantMessageView::onFontColor(unsigned int id) {
  VRQ_ASSERT(id >= instantMessageFontDefaultColor && id <= instantMessageFontOrange);
  if (id < instantMessageFontDefaultColor || id > instantMessageFontOrange) return;
  defaultColor_ = false;
  COLORREF colour;
  if (id == instantMessageFontDefaultColor) {
    colour = systemTextColor();
    defaultColor_ = true;
  } else {
    colour = palette_[id - instantMessageFontDefaultColor].color;
  }
  currentColor_ = colour;
  imPrefs().setIMColor(static_cast<int>(id - instantMessageFontDefaultColor));
  CHARFORMATW format = emptyFormat();
  format.dwMask = CFM_COLOR;
  format.crTextColor = colour;
  applyFormat(format);
  setFocusOnMessageEdit();
}

void InstantMessageView::clearMessageWindow() {
  messageEdit_.SendMessage(WM_CLEAR, 0, 0);
  CHARFORMATW format = emptyFormat();
  format.dwMask = CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  if (currentStyle_ & 1) format.dwEffects |= CFE_BOLD;
  if (currentStyle_ & 2) format.dwEffects |= CFE_ITALIC;
  if (currentStyle_ & 4) format.dwEffects |= CFE_UNDERLINE;
  CHARFORMATW defaults = emptyFormat();
  messageEdit_.GetDefaultCharFormat(defaults);
  wcsncpy(format.szFaceName, defaults.szFaceName, LF_FACESIZE - 1);
  format.crTextColor = currentColor_;
  palette_[0].color = systemTextColor();
  messageEdit_.SetSel(0, -1);
  applyFormat(format);
}

LRESULT InstantMessageView::onSysColorChange(WPARAM, LPARAM) {
  createFontMenu();
  for (const StyleRow& row : kStyles)
    if (currentStyle_ & row.bit) fontMenu_.CheckMenuItem(row.id, MF_BYCOMMAND | MF_CHECKED);
  if (defaultColor_) {
    currentColor_ = palette_[0].color;
    long start = 0;
    long end = 0;
    messageEdit_.GetSel(start, end);
    messageEdit_.SetSel(-1, -1);
    CHARFORMATW format = emptyFormat();
    format.dwMask = CFM_COLOR;
    format.crTextColor = currentColor_;
    applyFormat(format);
    // Putting back a caret that was already at the end would drop the
    // colour just given to the text typed next.
    const long length = messageEdit_.GetTextLength();
    if (!(start == end && end == length)) messageEdit_.SetSel(start, end);
  }
  return 0;
}

void InstantMessageView::updateSpellCheckEnabled() {
  const bool enabled = imPrefs().isSpellCheckerEnabled();
  const std::wstring dictionary = imPrefs().getCurrentDictionary();
  if (enabled == spellCheckEnabled_ && dictionary == currentDictionary_) return;
  spellCheckEnabled_ = enabled;
  currentDictionary_ = dictionary;
  messageEdit_.refresh();
}

void InstantMessageView::getCustomUserMenu(SkinRichEditNotify* notify) {
  if (notify == nullptr || controller_ == nullptr) return;
  if (controller_->isWordValid(notify->word)) return;
  using Item = SkinRichEdit::CustomMenuItem;
  const std::vector<std::wstring> suggestions = controller_->getSuggestions(notify->word);
  for (std::size_t i = 0; i < suggestions.size() && i < kMaxSuggestions; ++i) {
    notify->items.push_back(Item{0, static_cast<unsigned int>(kFirstSuggestion + i), suggestions[i],
                                 SkinRichEdit::ReplaceWord});
    notify->handled = true;
  }
  if (suggestions.empty()) {
    notify->items.push_back(Item{MF_DISABLED, kFirstSuggestion, text(L"CONTEXTMENU_SPELLCHECK_NOSUGGESTIONS"),
                                 SkinRichEdit::NoAction});
    notify->handled = true;
  }
  const Item separator{MF_SEPARATOR, 0, std::wstring(), SkinRichEdit::NoAction};
  notify->items.push_back(separator);
  notify->items.push_back(
      Item{0, kIgnore, text(L"CONTEXTMENU_SPELLCHECK_IGNORE"), SkinRichEdit::NotifyParent});
  notify->items.push_back(
      Item{0, kAddToDictionary, text(L"CONTEXTMENU_SPELLCHECK_ADDTODIC"), SkinRichEdit::NotifyParent});
  notify->items.push_back(separator);
  notify->items.push_back(
      Item{0, kDictionaries, text(L"CONTEXTMENU_SPELLCHECK_DICOPTIONS"), SkinRichEdit::NotifyParent});
  notify->items.push_back(separator);
}

void InstantMessageView::handleCustomContextCommand(SkinRichEditNotify* notify) {
  if (notify == nullptr || notify->items.empty() || controller_ == nullptr) return;
  switch (notify->items.front().id) {
    case kIgnore:
      controller_->ignoreWord(notify->word);
      messageEdit_.Invalidate();
      notify->handled = true;
      break;
    case kAddToDictionary:
      controller_->addWordToDictionary(notify->word);
      messageEdit_.Invalidate();
      notify->handled = true;
      break;
    case kDictionaries:
      controller_->launchDictionaryOptionsDialog();
      notify->handled = true;
      break;
    default:
      VRQ_TRACE_ERROR("unhandled context menu ID");
      break;
  }
}

}  // namespace UI
}  // namespace VRQ
