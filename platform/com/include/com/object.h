#pragma once
// Reference counting for objects of the platform's own classes that expose a
// single interface (besides IUnknown). The object starts with the creator's
// reference and deletes itself when the last one goes.

#include <com/unknown.h>

#include <atomic>

template <class Interface>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG left = --count_;
    if (left == 0) {
      delete this;
    }
    return left;
  }

 protected:
  virtual ~ComObject() = default;

  // The usual answer for an object with one interface besides IUnknown.
  HRESULT answerQuery(REFIID riid, void** ppv, REFIID own) {
    if (ppv == nullptr) {
      return E_POINTER;
    }
    if (riid == IID_IUnknown || riid == own) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  std::atomic<ULONG> count_{1};
};

// Makes a new object and asks it for `riid`: the body of a class creator.
template <class Object>
HRESULT ComCreateObject(REFIID riid, void** ppv) {
  if (ppv == nullptr) {
    return E_POINTER;
  }
  auto* object = new Object;
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}
