#pragma once
// The root of every component interface. Objects delete themselves when their
// last reference goes, so interfaces are never deleted through.

#include <com/guid.h>
#include <com/hresult.h>

extern const IID IID_IUnknown;

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
