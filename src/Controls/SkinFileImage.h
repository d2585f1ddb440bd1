#pragma once
// A skinned control that shows one image file, drawn off screen through the
// image engine with drawing styles, an alignment and a background colour or
// the parent's background. It can also let its parent paint it into the
// parent's own background (composite painting).

#include <afxwin.h>

#include <string>

#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/ICompositable.h"
#include "Controls/SkinLeafControl.h"
#include "ImageEngine/AlignRect.h"

namespace VRQ {

class IFileImage;

namespace UI {

class SkinFileImage : public SkinLeafControl<CWnd>, public ICompositable {
 public:
  // Takes `image` over; without one the image comes from the shared cache.
  explicit SkinFileImage(IFileImage* image = nullptr);
  ~SkinFileImage() override;

  // The colour as set, whether or not the control is transparent (the
  // component face's getBackgroundColor answers "none" when it is).
  virtual COLORREF getStoredBackgroundColor();
  // Throws CreateSkinFileImageException.
  virtual void create(CWnd* parent, int id);
  // An empty name unloads the image; a load failure escapes as
  // UnableToLoadImageException.
  virtual void setImage(const std::wstring& filename);
  virtual std::wstring getImage();
  virtual SIZE getImageSize();
  virtual void setBackgroundColor(COLORREF color);
  virtual void setAlignment(const AlignmentPair& align);
  virtual AlignmentPair getAlignment();
  virtual void setDrawingStyle(int style);
  virtual int getDrawingStyle();
  virtual void setToolTip(const std::wstring& toolTip);
  virtual std::wstring getToolTip();
  // Draws the image over the DC's client rectangle; false when there is no
  // image to draw.
  virtual bool drawImage(CDC* dc);

  // Skin::ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;

  // ICompositable
  bool isComposite() override;
  void paintComposite(CDC* dc, const RECT* rect) override;

 protected:
  IFileImage* image() { return image_; }
  // Bound to the control by create; derived controls hand it the font names.
  DefaultControlPropertyHandler& propertyHandler() { return propertyHandler_; }
  bool isTransparent() const { return transparent_; }
  // Draws the image into `rect` as drawImage does into the client area.
  bool drawImageInto(CDC* dc, const RECT& rect);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  SkinFileImage(const SkinFileImage&) = delete;
  SkinFileImage& operator=(const SkinFileImage&) = delete;

  // Background, then image, over the client rectangle `client`.
  void paintClient(CDC* dc, const RECT& client);
  // Paints the client area off screen and copies it to `target` at (0, 0)
  // (WM_PRINT).
  bool paintBuffered(CDC* target);

  int drawingStyle_;
  int verticalAlignment_;
  int horizontalAlignment_;
  COLORREF backgroundColor_;
  bool transparent_;
  bool composite_;
  DefaultControlPropertyHandler propertyHandler_;
  IFileImage* image_;
};

}  // namespace UI
}  // namespace VRQ
