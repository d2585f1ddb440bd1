#include "Controls/SkinPropertySet.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ComponentExceptions.h"

namespace VRQ {
namespace UI {

SkinPropertySet::SkinPropertySet() = default;

SkinPropertySet::~SkinPropertySet() = default;

void SkinPropertySet::create(CWnd* parentWnd, int propertySetID) {
  VRQ_TRACE_FUNCTION_ARGS("parentWnd=" << static_cast<const void*>(parentWnd) << " propertySetID=" << propertySetID);
  if (!Create(nullptr, L"SkinPropertySet", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parentWnd,
              static_cast<UINT>(propertySetID))) {
    VRQ_THROW(CreateSkinPropertySetException("Error creating SkinPropertySet."));
  }
  resetProperties();
}

void SkinPropertySet::getProperty(const std::wstring& name, std::wstring& value) {
  VRQ_ASSERT(IsWindow(GetSafeHwnd()));
  value.clear();
  if (name.empty()) return;
  auto found = properties_.find(name);
  if (found != properties_.end()) value = found->second;
}

void SkinPropertySet::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_ASSERT(IsWindow(GetSafeHwnd()));
  if (!name.empty()) properties_[name] = value;
}

void SkinPropertySet::resetProperties() {
  VRQ_ASSERT(IsWindow(GetSafeHwnd()));
  properties_.clear();
}

void SkinPropertySet::setBounds(int, int, int width, int height) {
  VRQ_TRACE_FUNCTION_ARGS(" width=" << width << " height=" << height);
}

void SkinPropertySet::getBounds(int& x, int& y, int& width, int& height) { x = y = width = height = 0; }

}  // namespace UI
}  // namespace VRQ
