#include "Controls/SkinAnim.h"

#include "Controls/ChildBounds.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/MemDC.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

namespace {
const int kDefaultInterval = 100;
}

BEGIN_MESSAGE_MAP(SkinAnim, CWnd)
  ON_WM_TIMER()
  ON_WM_PAINT()
END_MESSAGE_MAP()

SkinAnim::SkinAnim() = default;

SkinAnim::~SkinAnim() = default;

void SkinAnim::create(CWnd* parent, int id, bool autoStart) {
  VRQ_TRACE_FUNCTION_ARGS("parent=" << parent << " id=" << id << " autoStart=" << autoStart);
  if (!parent || !Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP, CRect(0, 0, 0, 0), parent,
                         static_cast<UINT>(id))) {
    VRQ_THROW(CreateSkinAnimException("Error creating SkinAnim."));
  }
  resetProperties();
  autoStart_ = autoStart;
  if (autoStart_) startAnim(kDefaultInterval);
}

void SkinAnim::startAnim(int interval) {
  animInterval_ = interval;
  SetTimer(kTimerId, static_cast<UINT>(interval), nullptr);
}

void SkinAnim::getProperty(const std::wstring&, std::wstring& value) { value.clear(); }

void SkinAnim::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinAnim> table{
      {L"stateimages", [](SkinAnim& s, PropertyValue name,
                          PropertyValue value) { appendImageList(s.stateImages_, name, value, ImageTrace::Equals); }},
      {L"animinterval",
       [](SkinAnim& s, PropertyValue, PropertyValue value) {
         const int interval = readInteger(value, s.animInterval_);
         if (s.autoStart_) s.startAnim(interval);
       }},
  };
  if (!table.dispatch(*this, name, value))
    VRQ_THROW_INFO(InvalidPropertyNameException("Invalid property for SkinAnim"),
                   "name=" << name << ", value:" << value);
}

void SkinAnim::resetProperties() {
  animInterval_ = kDefaultInterval;
  stateImages_.clear();
}

void SkinAnim::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinAnim bounds."), "width=" << width << " height=" << height);
  }
  moveChildIfChanged(*this, x, y, width, height);
}

COLORREF SkinAnim::getBackgroundColor() { return GetSysColor(COLOR_BTNFACE); }

void SkinAnim::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerId && !stateImages_.empty()) {
    ++currentFrame_;
    if (currentFrame_ < 0 || currentFrame_ >= static_cast<int>(stateImages_.size())) currentFrame_ = 0;
    if (stateImages_[static_cast<size_t>(currentFrame_)].isLoaded()) Invalidate(FALSE);
  }
  Default();
}

void SkinAnim::OnPaint() {
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinAnim::OnPaint(): Could not create MemDC");
    return;
  }
  RECT client;
  GetClientRect(&client);
  const COLORREF background = getBackgroundColor();
  dc.FillSolidRect(&client, background);
  if (currentFrame_ >= 0 && currentFrame_ < static_cast<int>(stateImages_.size())) {
    ManagedImage& frame = stateImages_[static_cast<size_t>(currentFrame_)];
    if (frame.isLoaded()) frame.draw(&dc, &client, background, 0, AlignmentPair(0, 0));
  }
}

}  // namespace UI
}  // namespace VRQ
