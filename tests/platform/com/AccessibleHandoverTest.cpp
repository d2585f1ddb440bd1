// Objects handed over as WM_GETOBJECT answers, and variants that own what
// they hold.

#include <gtest/gtest.h>
#include <objbase.h>
#include <oleacc.h>

namespace {

// Counts its living instances, so a test can see when the last reference goes. The destructor is
// private: only Release may end an object.
class Counted : public ComObject<IEnumVARIANT> {
 public:
  static int alive;
  Counted() { ++alive; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_IEnumVARIANT); }
  HRESULT Next(ULONG, VARIANT*, ULONG*) override { return S_FALSE; }
  HRESULT Skip(ULONG) override { return S_FALSE; }
  HRESULT Reset() override { return S_OK; }
  HRESULT Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

 private:
  ~Counted() override { --alive; }
};
int Counted::alive = 0;

TEST(AccessibleHandover, AnAnswerHoldsTheObjectUntilRedeemedOnce) {
  auto* object = new Counted;
  const LRESULT answer = LresultFromObject(IID_IEnumVARIANT, 0, object);
  // Failure codes are negative as an LRESULT, so a usable answer is greater than zero.
  ASSERT_GT(answer, 0);
  object->Release();
  EXPECT_EQ(1, Counted::alive) << "the answer keeps it";

  void* got = nullptr;
  EXPECT_EQ(S_OK, ObjectFromLresult(answer, IID_IUnknown, 0, &got));
  ASSERT_EQ(static_cast<IUnknown*>(object), got);
  // The answer carries one reference and gives it away when redeemed. A second attempt must fail
  // and also clear the pointer.
  EXPECT_EQ(E_INVALIDARG, ObjectFromLresult(answer, IID_IUnknown, 0, &got)) << "used up";
  EXPECT_EQ(nullptr, got);
  // Gives back the redeemed reference; got holds the same address.
  static_cast<IUnknown*>(object)->Release();
  EXPECT_EQ(0, Counted::alive);

  auto* other = new Counted;
  EXPECT_EQ(E_NOINTERFACE, LresultFromObject(IID_IAccessible, 0, other));
  EXPECT_EQ(E_INVALIDARG, LresultFromObject(IID_IUnknown, 0, nullptr));
  // Neither refused call may keep a reference, or the next test would count 2 objects where it
  // expects 1.
  other->Release();
}

TEST(AccessibleHandover, ClearingAVariantFreesItsStringOrReference) {
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(VT_EMPTY, v.vt);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(L"name");
  EXPECT_EQ(S_OK, VariantClear(&v));
  EXPECT_EQ(VT_EMPTY, v.vt);

  v.vt = VT_UNKNOWN;
  v.punkVal = new Counted;
  EXPECT_EQ(1, Counted::alive);
  // The variant took over the reference from new, so clearing it deletes the object.
  VariantClear(&v);
  EXPECT_EQ(0, Counted::alive);
}

}  // namespace
