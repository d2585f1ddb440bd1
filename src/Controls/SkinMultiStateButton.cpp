#include "Controls/SkinMultiStateButton.h"

#include <oleacc.h>

#include "Controls/ComponentExceptions.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinMultiStateButton, SkinButton)
  ON_WM_TIMER()
  ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

SkinMultiStateButton::SkinMultiStateButton()
    : sequencePosition_(0), repeatCount_(-1), sequenceRunning_(false), currentState_(0), stateCount_(0) {}

SkinMultiStateButton::~SkinMultiStateButton() = default;

void SkinMultiStateButton::create(CWnd*, int) {}

void SkinMultiStateButton::create(CWnd* parent, int id, unsigned int stateCount) {
  stateCount_ = stateCount;
  SkinButton::create(parent, id);
}

void SkinMultiStateButton::setState(unsigned int state) {
  if (state >= stateCount_) {
    VRQ_THROW_INFO(StateOutOfBoundsException("State out of bounds"), "state=" << state << " count=" << stateCount_);
  }
  image_.unload();
  currentState_ = state;
  // The pictures were loaded with the skin: copying a handle decodes nothing.
  if (state < stateImages_.size() && stateImages_[state].isLoaded())
    image_ = stateImages_[state];
  else if (!stateImages_.empty() && stateImages_.front().isLoaded())
    image_ = stateImages_.front();
  if (state < stateTexts_.size())
    text_ = stateTexts_[state];
  else if (!stateTexts_.empty())
    text_ = stateTexts_.front();
  if (m_hWnd == nullptr) return;
  SetWindowText(text_.c_str());
  Invalidate(FALSE);
}

void SkinMultiStateButton::startSequence(const unsigned int* states, std::size_t count, unsigned int interval,
                                         int repeatCount) {
  if (repeatCount == 0 || count == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    if (states[i] >= stateCount_) {
      VRQ_THROW_INFO(StateOutOfBoundsException("State out of bounds"),
                     "state=" << states[i] << " count=" << stateCount_);
    }
  }
  sequence_.assign(states, states + count);
  repeatCount_ = repeatCount;
  sequencePosition_ = 0;
  sequenceInterval_ = interval;
  // Without a window there is nothing to step (and no timer to own).
  sequenceRunning_ = m_hWnd != nullptr;
  // A new sequence starts its first interval now, even over a running one.
  if (stepping_ && m_hWnd != nullptr) KillTimer(SEQUENCE_TIMER);
  stepping_ = false;
  syncSequenceTimer();
}

void SkinMultiStateButton::stopSequence() {
  sequenceRunning_ = false;
  syncSequenceTimer();
}

void SkinMultiStateButton::syncSequenceTimer() {
  bool seen = false;
  if (sequenceRunning_ && m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0) {
    CRect area;
    GetClientRect(&area);
    seen = !area.IsRectEmpty();
  }
  if (seen && !stepping_) {
    stepping_ = SetTimer(SEQUENCE_TIMER, sequenceInterval_, nullptr) != 0;
    if (!stepping_) sequenceRunning_ = false;
  } else if (!seen && stepping_) {
    if (m_hWnd != nullptr) KillTimer(SEQUENCE_TIMER);
    stepping_ = false;
  }
}

void SkinMultiStateButton::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  SkinButton::OnWindowPosChanged(lpwndpos);
  syncSequenceTimer();
}

void SkinMultiStateButton::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == SEQUENCE_TIMER && !sequence_.empty()) {
    const std::size_t n = sequence_.size();
    setState(sequence_[sequencePosition_ % n]);
    if (repeatCount_ != -1) {
      if (sequencePosition_ == n - 1) --repeatCount_;
      if (repeatCount_ == 0) stopSequence();
    }
    sequencePosition_ = static_cast<unsigned int>((sequencePosition_ + 1) % n);
  }
  Default();
}

std::vector<std::wstring> SkinMultiStateButton::readTexts(const std::wstring& value) {
  std::vector<std::wstring> items;
  Skin::PropertyMarshaller::unmarshalProperty(value, items);
  if (items.size() > stateCount_) {
    VRQ_THROW_INFO(InvalidPropertyValueException("To many strings specified"), "count=" << items.size());
  }
  for (std::wstring& item : items) item = Data::ResourcesManager::instance().getString(item);
  return items;
}

void SkinMultiStateButton::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const auto refused = [](SkinMultiStateButton&, PropertyValue name, PropertyValue) {
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property not handled by SkinMultiStateButton"),
                   "name=" << name);
  };
  static const PropertyTable<SkinMultiStateButton> table{
      {L"stateimages",
       [](SkinMultiStateButton& s, PropertyValue name, PropertyValue value) {
         const std::vector<std::wstring> lines = readLineList(value);
         if (lines.size() > s.stateCount_) {
           VRQ_THROW_INFO(InvalidPropertyValueException("To many images specified"), "count=" << lines.size());
         }
         appendImageList(s.stateImages_, name, value, ImageTrace::Equals);
         s.makeOwnerDrawn();
         s.setState(s.currentState_);
       }},
      {L"statetexts",
       [](SkinMultiStateButton& s, PropertyValue, PropertyValue value) {
         const std::vector<std::wstring> texts = s.readTexts(value);
         s.stateTexts_.insert(s.stateTexts_.end(), texts.begin(), texts.end());
         s.setState(s.currentState_);
       }},
      {L"statetooltips",
       [](SkinMultiStateButton& s, PropertyValue, PropertyValue value) {
         // Each theme brings its own tool tips: a new list replaces the old one.
         s.stateToolTips_ = s.readTexts(value);
       }},
      {L"stateaccnames",
       [](SkinMultiStateButton& s, PropertyValue, PropertyValue value) { s.stateAccNames_ = s.readTexts(value); }},
      {L"image", refused},
      {L"mouseoverimage", refused},
      {L"clickedimage", refused},
      {L"disabledimage", refused},
      {L"text", refused},
  };
  if (!table.dispatch(*this, name, value)) SkinButton::setProperty(name, value);
}

void SkinMultiStateButton::getProperty(const std::wstring& name, std::wstring& value) {
  static const PropertyTable<SkinMultiStateButton, PropertyResult> table{
      {L"tooltip",
       [](SkinMultiStateButton& s, const std::wstring& name, PropertyResult value) {
         // A state without a tip of its own shows the button's.
         if (s.currentState_ < s.stateToolTips_.size())
           value = s.stateToolTips_[s.currentState_];
         else
           s.SkinButton::getProperty(name, value);
       }},
  };
  if (!table.dispatch(*this, name, value)) SkinButton::getProperty(name, value);
}

void SkinMultiStateButton::resetProperties() {
  SkinButton::resetProperties();
  stateTexts_.clear();
  stateImages_.clear();
  // Tool tips of the previous theme would otherwise outlive it.
  stateToolTips_.clear();
}

void SkinMultiStateButton::doneSkinning() {
  // Hover and pressed looks the skin leaves out follow its normal look, as
  // on a push button; otherwise a light text would turn dark under the mouse.
  SkinButton::doneSkinning();
  setState(currentState_);
}

HRESULT SkinMultiStateButton::get_accName(VARIANT varChild, BSTR* pszName) {
  if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF && pszName != nullptr &&
      currentState_ < stateAccNames_.size() && !stateAccNames_[currentState_].empty()) {
    *pszName = SysAllocString(stateAccNames_[currentState_].c_str());
    return S_OK;
  }
  return SkinButton::get_accName(varChild, pszName);
}

}  // namespace UI
}  // namespace VRQ
