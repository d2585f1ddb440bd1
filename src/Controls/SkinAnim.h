#pragma once
// The skin's frame animation: a child window that shows its images one
// after the other on a window timer, starting again after the last.

#include <afxwin.h>

#include <string>
#include <vector>

#include "Controls/SkinLeafControl.h"
#include "ImageEngine/ManagedImage.h"

namespace VRQ {
namespace UI {

class SkinAnim : public SkinLeafControl<CWnd> {
 public:
  // The window timer that steps the frames.
  static const UINT_PTR kTimerId = 1;

  SkinAnim();
  ~SkinAnim() override;

  // ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;

  // Creates the window as child `id` of `parent`; with autoStart the frames
  // start stepping every 100 ms. Throws CreateSkinAnimException.
  void create(CWnd* parent, int id, bool autoStart);
  // (Re)starts the timer with the interval.
  void startAnim(int interval);

  int getCurrentFrame() const { return currentFrame_; }
  size_t getFrameCount() const { return stateImages_.size(); }
  int getAnimInterval() const { return animInterval_; }

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  bool autoStart_ = false;
  int currentFrame_ = 0;
  std::vector<ManagedImage> stateImages_;
  int animInterval_ = 100;
};

}  // namespace UI
}  // namespace VRQ
