#pragma once
// One reference to a component object, let go when the holder goes; and a
// string handed out by a component, freed the same way. For the controls
// that talk to the browser's document.

#include <com/oleauto.h>
#include <com/unknown.h>

#include <string>

namespace VRQ {
namespace UI {

template <class T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() { reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  // Where a call that hands out a reference puts it; what was held goes first.
  T** out() {
    reset();
    return &p_;
  }
  void** outVoid() { return reinterpret_cast<void**>(out()); }
  // Asks `from` for `iid`; a null `from` answers E_NOINTERFACE.
  template <class U>
  HRESULT queryFrom(U* from, REFIID iid) {
    if (from == nullptr) {
      reset();
      return E_NOINTERFACE;
    }
    return from->QueryInterface(iid, outVoid());
  }
  void reset() {
    if (p_ != nullptr) p_->Release();
    p_ = nullptr;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

class ComString {
 public:
  ComString() = default;
  ~ComString() { SysFreeString(s_); }
  ComString(const ComString&) = delete;
  ComString& operator=(const ComString&) = delete;

  BSTR* out() {
    SysFreeString(s_);
    s_ = nullptr;
    return &s_;
  }
  bool isNull() const { return s_ == nullptr; }
  std::wstring str() const { return s_ != nullptr ? std::wstring(s_, SysStringLen(s_)) : std::wstring(); }

 private:
  BSTR s_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
