// Template cards of the directory's card view: the skin's contact card
// window, filled with each contact and printed into its list-box item, so a
// theme can lay cards out as it likes.

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/SkinManager.h"
#include "Skin/SkinningException.h"
#include "Controls/SkinContainer.h"
#include "UI/Contacts/ContactCardWindow.h"
#include "UI/Directory/DirectoryCardLayout.h"
#include "UI/Directory/DirectoryView.h"

namespace VRQ {
namespace UI {

namespace {
// Falls back to the normal card height when the skin has no main container or gives it no height,
// so the result can serve as an item height.
int mainContainerHeight(ContactCardWindow& card) {
  SkinContainer* container = card.getMainContainer();
  if (container == nullptr) return kDirectoryCardHeight;
  int x = 0, y = 0, width = 0, height = 0;
  container->getBounds(x, y, width, height);
  return height > 0 ? height : kDirectoryCardHeight;
}
}  // namespace

// Both conditions count: the template may be asked for while its window is not built yet, and then
// the normal height applies.
int DirectoryView::cardHeight() const {
  return useCardTemplate_ && contactCard_ != nullptr ? mainContainerHeight(*contactCard_) : kDirectoryCardHeight;
}

// Can be called repeatedly, as the pointer is cleared at the end. The window handle is tested
// because skinning may have failed before a window existed; the window goes before its object.
void DirectoryView::destroyContactCardWindow() {
  if (contactCard_ == nullptr) return;
  if (::IsWindow(contactCard_->GetSafeHwnd())) contactCard_->DestroyWindow();
  delete contactCard_;
  contactCard_ = nullptr;
}

void DirectoryView::createContactCardWindow() {
  // One card window serves all items and stays until the properties are reset, the view is
  // destroyed or its skinning fails.
  if (contactCard_ != nullptr) return;
  try {
    contactCard_ = new ContactCardWindow();
    contactCard_->setUserValue(ContactCardWindow::VIEW_ID);
    VRQ::Skin::SkinManager::instance().skinWindow(contactCard_, ContactCardWindow::VIEW_ID);
    cardView_.SetItemHeight(0, mainContainerHeight(*contactCard_));
  } catch (const VRQException&) {
    // A card skin that cannot be built: normal cards from now on.
    destroyContactCardWindow();
    // Clearing the flag makes later drawing and measuring take the normal card path and stops
    // another attempt until a skin sets the property again.
    useCardTemplate_ = false;
    VRQ_TRACE_ERROR("Unable to create the view (viewId=" << ContactCardWindow::VIEW_ID
                                                          << "), possible cause: XML skin file is invalid.");
  }
}

// Reuses the single card window as a stamp: fill it with the item's contact, size it, colour it,
// print it into a memory bitmap, then copy that into the item. Whatever depends on the item must
// be set on every call, or the previous card's state would show.
void DirectoryView::drawTemplateCard(LPDRAWITEMSTRUCT draw) {
  Contact contact;
  if (!cardContact(draw, contact)) return;
  const int width = draw->rcItem.right - draw->rcItem.left;
  const int height = draw->rcItem.bottom - draw->rcItem.top;
  HDC memory = CreateCompatibleDC(draw->hDC);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(draw->hDC, width, height) : nullptr;
  if (bitmap == nullptr) {
    VRQ_TRACE_ERROR("Could not create memory bitmap");
    if (memory != nullptr) DeleteDC(memory);
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);

  // The card takes the list's width and keeps its own height.
  CRect cardBounds;
  contactCard_->GetWindowRect(&cardBounds);
  // SWP_NOMOVE makes the two zeros irrelevant; only the size changes.
  contactCard_->SetWindowPos(nullptr, 0, 0, width, cardBounds.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const bool personal = controller_->isPabSelected();
  const bool ownPhotoMissing =
      contactCard_->onContactDisplay(contact, personal ? ContactOrigin::Personal : ContactOrigin::GlobalAddressBook);
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  if (selected)
    contactCard_->setHighlightTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  else
    contactCard_->resetTextColor();
  contactCard_->generateBitmap(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // WM_PRINT makes the window and its children draw into the given device context, so the card
  // need not be visible on screen.
  contactCard_->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory),
                            PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED);
  if ((draw->itemState & ODS_FOCUS) != 0) {
    RECT focus = {2, 2, width - 3, height - 3};
    DrawFocusRect(memory, &focus);
  }
  BitBlt(draw->hDC, draw->rcItem.left, draw->rcItem.top, width, height, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted properly while it is selected into a device context, hence the old
  // one goes back first.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);

  // The request comes after drawing, since onContactDisplay has to report first whether the
  // contact's own photo was missing.
  if (directoryCardWantsPhoto(contact, !ownPhotoMissing))
    controller_->queuePictureRequest(contact.primaryContact, contact.photoURL);
}

}  // namespace UI
}  // namespace VRQ
