// Drawing one normal card of the directory's card view: into a memory
// bitmap first and copied in one go, so the cards do not flicker.

#include "ImageEngine/Pixels.h"
#include "ImageEngine/TempImage.h"
#include "Misc/DbgMsg.h"
#include "UI/Directory/DirectoryCardLayout.h"
#include "UI/Directory/DirectorySelection.h"
#include "UI/Directory/DirectoryView.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {
// The size comes in tenths of a point, and 720 is 72 points per inch times ten. At 96 DPI, 144
// gives 144 * 96 / 720 = 19.2, rounded to 19, and 90 gives 12. The minus sign makes GDI match the
// character height instead of the cell height. The caller owns the font and must delete it.
HFONT cardFont(HDC dc, int tenthsOfPoints, int weight, bool underline) {
  LOGFONTW face = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(face), &face);
  LOGFONTW font = {};
  font.lfHeight = -MulDiv(tenthsOfPoints, GetDeviceCaps(dc, LOGPIXELSY), 720);
  font.lfWeight = weight;
  font.lfUnderline = underline ? TRUE : FALSE;
  // The structure starts zeroed and the last character is never written, so a face name cut to fit
  // still ends in a null.
  wcsncpy(font.lfFaceName, face.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// Measures with whatever font is selected in the DC, so select the font first. DT_NOPREFIX keeps
// an ampersand in a name as a character instead of an underline mark.
SIZE measure(HDC dc, const std::wstring& text) {
  RECT box = {0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return SIZE{box.right - box.left, box.bottom - box.top};
}
}  // namespace

// Returns false, leaving `contact` as it was, when the item has no contact to draw. A card can
// outlive its contact until the next merge, so a failed lookup is expected here.
bool DirectoryView::cardContact(LPDRAWITEMSTRUCT draw, Contact& contact) {
  // Windows sends item -1 when an empty list box has the focus.
  if (static_cast<int>(draw->itemID) == -1) return false;
  ListBoxCardItems items(cardView_);
  try {
    contact = controller_->getContact(items.cardNickname(static_cast<int>(draw->itemID)));
  } catch (const VRQ::Data::ContactNotFoundException&) {
    VRQ_TRACE_ERROR("Could not find contact");
    return false;
  }
  return true;
}

void DirectoryView::drawCard(LPDRAWITEMSTRUCT draw) {
  Contact contact;
  if (!cardContact(draw, contact)) return;
  const int width = draw->rcItem.right - draw->rcItem.left;
  const int height = draw->rcItem.bottom - draw->rcItem.top;
  HDC memory = CreateCompatibleDC(draw->hDC);
  if (memory == nullptr) {
    VRQ_TRACE_ERROR("Could not create memory DC");
    return;
  }
  HBITMAP bitmap = CreateCompatibleBitmap(draw->hDC, width, height);
  if (bitmap == nullptr) {
    VRQ_TRACE_ERROR("Could not create memory bitmap");
    DeleteDC(memory);
    return;
  }
  // The state is saved with the bitmap already selected. RestoreDC therefore brings back the stock
  // font and pen but keeps the bitmap, which has to be swapped out separately at the end.
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  const int saved = SaveDC(memory);

  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  HFONT nameFont = cardFont(memory, 144, FW_NORMAL, false);
  HFONT labelFont = cardFont(memory, 90, FW_BOLD, false);
  HFONT valueFont = cardFont(memory, 90, FW_NORMAL, true);
  HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_APPWORKSPACE));
  RECT card = {0, 0, width, height};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(memory, &card, fill);
  DeleteObject(fill);

  const bool personal = controller_->isPabSelected();
  RECT photo = {1, 4, 80, 80};
  bool ownPhoto = false;
  const std::wstring file = directoryCardPhotoFile(contact, personal);
  CDC* target = CDC::FromHandle(memory);
  if (!file.empty()) {
    TempImage image;
    try {
      image.load(file);
      image.draw(target, &photo, background, ImageEngine::DrawingStyle::Stretch | ImageEngine::DrawingStyle::KeepAspectRatio, AlignmentPair(1, 1));
      ownPhoto = true;
    } catch (const VRQException&) {
      VRQ_TRACE_ERROR("Could not load image:" << file);
    }
  }
  // Reached both when the contact has no photo file and when its file failed to load.
  if (!ownPhoto && !cardNoImageFile_.empty()) {
    TempImage image;
    try {
      image.load(cardNoImageFile_);
      image.draw(target, &photo, background, ImageEngine::DrawingStyle::Stretch | ImageEngine::DrawingStyle::KeepAspectRatio, AlignmentPair(1, 1));
    } catch (const VRQException&) {
      VRQ_TRACE_ERROR("Could not load default cardview image");
    }
  }
  // Queued only after the drawing attempt, because the decision depends on whether the contact's
  // own photo appeared. The placeholder does not count as one.
  if (directoryCardWantsPhoto(contact, ownPhoto)) controller_->queuePictureRequest(contact.primaryContact, contact.photoURL);

  SelectObject(memory, nameFont);
  SetTextColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(memory, TRANSPARENT);
  const std::wstring name = directoryCardName(contact, VRQ::Data::KeswinIni::instance().isFirstNameFirst());
  const std::wstring nick = L"(" + contact.nickname + L")";
  const SIZE nameSize = measure(memory, name);
  const SIZE nickSize = measure(memory, nick);
  const DirectoryCardTop top = directoryCardTop(width, nameSize.cx, nameSize.cy, nickSize.cx, nickSize.cy);
  RECT nameBox = {top.name.left, top.name.top, top.name.left + top.name.width, top.name.top + top.name.height};
  DrawTextW(memory, name.c_str(), static_cast<int>(name.size()), &nameBox, DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS);
  SelectObject(memory, labelFont);
  RECT nickBox = {top.nickname.left, top.nickname.top, top.nickname.left + top.nickname.width,
                  top.nickname.top + top.nickname.height};
  DrawTextW(memory, nick.c_str(), static_cast<int>(nick.size()), &nickBox, DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS);

  // The box starts empty. DT_CALCRECT only widens and deepens it to fit the six lines, and the
  // second call draws into the result.
  RECT labels = {kDirectoryCardTextLeft, kDirectoryCardLabelsTop, kDirectoryCardTextLeft, kDirectoryCardLabelsTop};
  DrawTextW(memory, cardLabels_.c_str(), static_cast<int>(cardLabels_.size()), &labels, DT_CALCRECT);
  DrawTextW(memory, cardLabels_.c_str(), static_cast<int>(cardLabels_.size()), &labels, 0);
  SelectObject(memory, valueFont);
  const std::wstring values = directoryCardValues(contact);
  // Values start 6 pixels right of the widest label, which depends on the language of the texts.
  RECT valueBox = {labels.right + 6, labels.top, labels.right + 6, labels.top};
  DrawTextW(memory, values.c_str(), static_cast<int>(values.size()), &valueBox, DT_CALCRECT);
  // With labels ending at 150 the values start at 156. On a card 300 wide, text reaching 340 is
  // cut at 300; on one 140 wide the right edge stays at 156, giving an empty box instead of an
  // inverted one.
  if (valueBox.right > width) valueBox.right = std::max(valueBox.left, static_cast<LONG>(width));
  DrawTextW(memory, values.c_str(), static_cast<int>(values.size()), &valueBox, DT_WORD_ELLIPSIS);

  // Draws just the bottom and right edges, so neighbouring cards are parted by a single line.
  if (SelectObject(memory, pen) != nullptr) {
    MoveToEx(memory, 0, height - 1, nullptr);
    LineTo(memory, width - 1, height - 1);
    LineTo(memory, width - 1, 0);
  } else {
    VRQ_TRACE_ERROR("Could nor select grid pen into device context");
  }
  // DrawFocusRect inverts pixels, so a second call would erase it. The bitmap is filled anew for
  // each draw, so it is applied once.
  if ((draw->itemState & ODS_FOCUS) != 0) DrawFocusRect(memory, &card);

  BitBlt(draw->hDC, draw->rcItem.left, draw->rcItem.top, width, height, memory, 0, 0, SRCCOPY);
  // Takes the fonts and the pen out of the DC before they are deleted, since a GDI object must not
  // be deleted while selected.
  RestoreDC(memory, saved);
  SelectObject(memory, oldBitmap);
  DeleteObject(nameFont);
  DeleteObject(labelFont);
  DeleteObject(valueFont);
  DeleteObject(pen);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace UI
}  // namespace VRQ
