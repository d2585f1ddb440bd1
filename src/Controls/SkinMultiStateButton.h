#pragma once
// A push button with a fixed number of states, each with its own picture,
// text, tool tip and accessible name. The owner shows a state with setState
// or lets the button step through a sequence of states on its timer, which
// is how a button blinks (a waiting voice mail, a new call). It paints as
// the push button does: the state's picture is the button's normal picture.

#include <cstddef>
#include <string>
#include <vector>

#include "ImageEngine/ManagedImage.h"
#include "Controls/SkinButton.h"

namespace VRQ {
namespace UI {

class SkinMultiStateButton : public SkinButton {
 public:
  // The window timer that steps the sequence.
  static const UINT_PTR SEQUENCE_TIMER = 1;

  SkinMultiStateButton();
  ~SkinMultiStateButton() override;

  // A multi-state button needs its number of states: this makes no window.
  void create(CWnd* parent, int id) override;
  // Throws CreateSkinButtonException as the push button does.
  virtual void create(CWnd* parent, int id, unsigned int stateCount);

  // Throws StateOutOfBoundsException for a state it does not have.
  void setState(unsigned int state);
  unsigned int getState() const { return currentState_; }
  unsigned int getStateCount() const { return stateCount_; }
  bool isStateOutOfBounds(unsigned int state) const { return state >= stateCount_; }

  // Shows states[0], states[1], ... one every `interval` ms, the first one
  // interval from now; the whole sequence `repeatCount` times (-1: until
  // stopped), ending on its last state. A repeat count of 0 does nothing;
  // a state out of bounds throws StateOutOfBoundsException. The sequence
  // steps only while the button is shown with an area: a blink nobody can
  // see would wake the thread at every step. Hidden, it keeps its place and
  // goes on from there once shown.
  template <std::size_t N>
  void startSequence(const unsigned int (&states)[N], unsigned int interval, int repeatCount) {
    startSequence(states, N, interval, repeatCount);
  }
  // The current state stays.
  void stopSequence();
  bool isSequenceRunning() const { return sequenceRunning_; }
  // Whether the sequence's timer is set (the sequence runs and can be seen).
  bool isSequenceStepping() const { return stepping_; }

  // Skin::ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  // stateimages, statetexts, statetooltips, stateaccnames; the push
  // button's single picture and text properties are refused.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;

  HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  DECLARE_MESSAGE_MAP()

 private:
  void startSequence(const unsigned int* states, std::size_t count, unsigned int interval, int repeatCount);
  // Each item of a string list, looked up as a text key.
  std::vector<std::wstring> readTexts(const std::wstring& value);
  // Sets or kills the sequence's timer to match whether it can be seen.
  void syncSequenceTimer();

  std::vector<unsigned int> sequence_;
  unsigned int sequencePosition_;
  int repeatCount_;
  bool sequenceRunning_;
  unsigned int sequenceInterval_ = 0;
  bool stepping_ = false;  // the sequence's window timer is set
  unsigned int currentState_;
  unsigned int stateCount_;
  std::vector<ManagedImage> stateImages_;
  std::vector<std::wstring> stateTexts_;
  std::vector<std::wstring> stateToolTips_;
  std::vector<std::wstring> stateAccNames_;
};

}  // namespace UI
}  // namespace VRQ
