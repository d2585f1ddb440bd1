#pragma once
// The card the directory's card view prints for each contact (view 5983):
// a pop-up that is never shown, filled with one contact's names, addresses,
// phones, group, ring tone, photo and buddy and trusted marks, coloured for
// the selection state, and printed into the list's drawing context.

#include "Controls/SkinFileImage.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Contacts/ContactPhotoRule.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace UI {

class ContactCardWindow : public SkinFrameWnd, public IManagedView {
 public:
  using Id = Skin::ControlId;
  enum {
    VIEW_ID = 5983,
  };

  ContactCardWindow();
  ~ContactCardWindow() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void doneSkinning() override;
  bool showView(int showState) override;

  // Fills the card; true when it shows no picture file of the contact, so
  // that the caller may fetch one. The origin decides whether a file named
  // by the photo URL may be opened.
  bool onContactDisplay(const Data::Directory::Contact& contact, ContactOrigin origin);
  // The main container's plain background.
  void generateBitmap(COLORREF colour);
  // Every static's text in `colour`, as on a selected card.
  void setHighlightTextColor(COLORREF colour);
  // The statics back to their skin colours.
  void resetTextColor();

  SkinStatic& textStatic(int id);
  SkinFileImage& photo() { return photo_; }
  SkinFileImage& buddyImage() { return buddy_; }
  SkinFileImage& trustedImage() { return trusted_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  static const int kTextStatics = 14;
  // Loads the picture; false, logged, when it cannot be loaded.
  bool showPicture(const std::wstring& path);

  SkinStatic statics_[kTextStatics];
  SkinFileImage photo_;
  SkinFileImage buddy_;
  SkinFileImage trusted_;
  std::wstring defaultPhotoPath_;
};

}  // namespace UI
}  // namespace VRQ
