#pragma once
// The frame skinview shows: a skinned frame whose caption buttons are made
// and whose closing ends the program's message loop.

#include "UI/Components/SkinFrameWnd.h"

class SkinViewWindow : public VRQ::UI::SkinFrameWnd {
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
