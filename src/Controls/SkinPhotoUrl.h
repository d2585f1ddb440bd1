#pragma once
// A person's picture loaded from a URL with a darkened band along its
// bottom: the presence icon of the person's state, a line of text (the
// name, cut with "..." when it does not fit) and, with the click action on,
// a clickable image at the band's right end. Clicks reach the parent as
// WM_COMMAND: code 1 for a click on the question icon, BN_CLICKED for a
// click elsewhere while the click action is on.

#include <string>
#include <vector>

#include "ImageEngine/ManagedImage.h"
#include "Controls/SkinUrlImage.h"

namespace VRQ {
namespace UI {

class SkinPhotoUrl : public SkinUrlImage {
 public:
  // Presence codes with an icon of their own; 10 to 20 take the entries of
  // the image list in order, every other code the unknown icon.
  enum StatusCode {
    STATUS_UNKNOWN = 0,
    STATUS_UNAVAILABLE = 1,
    STATUS_AWAY = 2,
    STATUS_CONNECTED = 3,
    STATUS_ACTIVE_AVAILABLE = 4,
    STATUS_ACTIVE_ON_PHONE = 5,
    STATUS_VOICE_MAIL = 6,
    STATUS_QUESTION = 7,
    STATUS_PENDING = 8,
    STATUS_LIST_FIRST = 10,
    STATUS_LIST_LAST = 20
  };
  // The notification code of a click on the question icon.
  static const WORD QUESTION_CLICKED = 1;
  // How many entries the image list may hold.
  static const size_t MAX_LIST_IMAGES = 11;

  SkinPhotoUrl(ActionQueue* uiThreadActionQueue, IAuthenticator* authenticator);
  ~SkinPhotoUrl() override;

  virtual void setText(const std::wstring& text);
  virtual std::wstring getText();
  virtual void setStatusImage(int statusCode);
  virtual int getStatusImage();
  virtual void enableClickAction();
  virtual void disableClickAction();

  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  bool drawImage(CDC* dc) override;

  // The presence icon of the current code.
  ManagedImage& chooseStatusImage();
  // Where the icon (with its gap) was drawn last, in client coordinates.
  const RECT& getStatusIconRect() const { return statusIconRect_; }
  // The band's text as drawn: whole, or cut to fit `available` pixels.
  static std::wstring shortenText(HDC dc, const std::wstring& text, int available, RECT& textRect);

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  SkinPhotoUrl(const SkinPhotoUrl&) = delete;
  SkinPhotoUrl& operator=(const SkinPhotoUrl&) = delete;

  void loadImage(ManagedImage& image, const std::wstring& value);
  void loadImageList(const std::wstring& value);
  // Half-and-half with RGB(50, 50, 50) over the band.
  void darkenBand(CDC* dc, const RECT& band);
  void notifyParent(WORD code);

  CFont font_;
  std::wstring text_;
  bool overlayEnabled_;
  bool showStatusIcon_;
  ManagedImage unknownImage_;
  ManagedImage unavailableImage_;
  ManagedImage awayImage_;
  ManagedImage connectedImage_;
  ManagedImage activeAvailableImage_;
  ManagedImage activeOnPhoneImage_;
  ManagedImage voiceMailImage_;
  ManagedImage questionImage_;
  ManagedImage pendingImage_;
  std::vector<ManagedImage> imageList_;
  int statusCode_;
  ManagedImage clickImage_;
  bool clickActionEnabled_;
  bool pressed_;
  RECT statusIconRect_;
};

}  // namespace UI
}  // namespace VRQ
