#pragma once
// A file image whose picture is downloaded from a URL. Until a download has
// brought a picture (or when it fails) the control shows a default image.
// Each URL is one UrlImageSetter job; a new URL or the end of the control
// cancels the job before it can touch the control.

#include <string>

#include "ImageEngine/ManagedImage.h"
#include "Controls/SkinFileImage.h"

namespace VRQ {

class ActionQueue;
class IAuthenticator;

namespace UI {

class UrlImageSetter;

class SkinUrlImage : public SkinFileImage {
 public:
  // Downloads are handed over on `uiThreadActionQueue`; `authenticator` is
  // passed to every transfer.
  SkinUrlImage(ActionQueue* uiThreadActionQueue, IAuthenticator* authenticator);
  ~SkinUrlImage() override;

  // A non-empty text that is no URL throws InvalidURLPathException and
  // keeps the running download; an empty one empties the picture only.
  virtual void setUrlImage(const std::wstring& url);
  virtual void setDefaultImage(const std::wstring& filename);
  virtual void setDefaultStyle(int style);
  virtual int getDefaultStyle();

  // Load failures are logged, not thrown.
  void setImage(const std::wstring& filename) override;
  bool drawImage(CDC* dc) override;

  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;

 private:
  friend class UrlImageSetter;
  SkinUrlImage(const SkinUrlImage&) = delete;
  SkinUrlImage& operator=(const SkinUrlImage&) = delete;

  // The finished download's file: loaded, then deleted.
  void setDownloadedImage(const std::wstring& localPath);

  ManagedImage defaultImage_;
  int defaultStyle_;
  ActionQueue* uiThreadActionQueue_;
  UrlImageSetter* setter_;
  IAuthenticator* authenticator_;
  // Set while setImage runs for a finished download, so that only that
  // file, never one named by the skin, is deleted.
  std::wstring downloadedFile_;
};

}  // namespace UI
}  // namespace VRQ
