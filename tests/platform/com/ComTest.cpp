/*
 * Checks the COM runtime as client code uses it: creating objects by class, through a creator
 * function or a factory, the table of running objects, event sinks, apartments, strings and the
 * text form of identifiers. Most object tests share TestObject, whose alive counter shows whether
 * references balance. Registrations are global to the process and use the same class identifier,
 * so each test has to revoke its own and bring the counter back to zero before the next one
 * starts.
 */
#include <gtest/gtest.h>
#include <objbase.h>

#include <thread>

namespace {

const CLSID kTestClass = {0x1C0DE5A1, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
const IID kTestInterface = {0x1C0DE5A1, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};

struct ITest : IUnknown {
  virtual int value() = 0;

 protected:
  // Protected, so nobody can delete an object through the interface and bypass its reference
  // count.
  ~ITest() = default;
};

class TestObject : public ComObject<ITest> {
 public:
  static int alive;
  TestObject() { ++alive; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, kTestInterface); }
  int value() override { return 42; }

 private:
  ~TestObject() override { --alive; }
};
int TestObject::alive = 0;

// The new object starts with one reference, and a successful query adds the caller's. Dropping the
// first leaves the caller as the sole owner, or deletes the object at once if the interface was
// refused.
HRESULT createTestObject(REFIID riid, void** ppv) {
  auto* object = new TestObject;
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

TEST(ComClasses, CreatedByIdentifierWhileRegisteredAndFreedWithTheLastReference) {
  // Starts out non-null, so the check below shows that a failed creation clears the pointer.
  void* result = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, kTestInterface, &result), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(result, nullptr);

  ASSERT_EQ(CoRegisterClassCreator(kTestClass, &createTestObject), S_OK);
  ITest* object = nullptr;
  ASSERT_EQ(
      CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, kTestInterface, reinterpret_cast<void**>(&object)),
      S_OK);
  EXPECT_EQ(object->value(), 42);
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, &result), S_OK);
  EXPECT_EQ(TestObject::alive, 2);
  static_cast<IUnknown*>(result)->Release();
  // A class identifier serves as an interface the object doesn't know. The creator does make an
  // object, but the refused query frees it again, so the count stays at 1 for the one still held.
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, kTestClass, &result), E_NOINTERFACE);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(TestObject::alive, 1);
  EXPECT_EQ(CoCreateInstance(kTestClass, object, CLSCTX_ALL, kTestInterface, &result), CLASS_E_NOAGGREGATION);
  // Release returns the references left, so 0 means this was the last one.
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(TestObject::alive, 0);

  EXPECT_EQ(CoRevokeClassCreator(kTestClass), S_OK);
  EXPECT_EQ(CoRevokeClassCreator(kTestClass), S_FALSE);
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, kTestInterface, &result), REGDB_E_CLASSNOTREG);
}

TEST(ComApartments, FirstInitialisationOfEachThreadIsTheOnlyOk) {
  // The second call's S_FALSE is still a success and needs its own CoUninitialize. Two of each
  // leave the thread as it was found.
  auto twice = [] {
    const HRESULT first = CoInitialize(nullptr);
    const HRESULT second = CoInitialize(nullptr);
    CoUninitialize();
    CoUninitialize();
    return std::make_pair(first, second);
  };
  std::pair<HRESULT, HRESULT> other;
  // Joined before the test's own thread runs the same steps, so other is complete when it is
  // compared.
  std::thread([&] { other = twice(); }).join();
  EXPECT_EQ(twice(), std::make_pair(S_OK, S_FALSE));
  EXPECT_EQ(other, std::make_pair(S_OK, S_FALSE));
}

TEST(ComStrings, KeepTheirLengthAndEmbeddedZeros) {
  BSTR text = SysAllocString(L"skin");
  EXPECT_EQ(SysStringLen(text), 4u);
  EXPECT_STREQ(text, L"skin");
  SysFreeString(text);

  const wchar_t raw[] = {L'a', 0, L'b'};
  // The length is passed in, because a search for the terminator would stop at the zero after the
  // first letter.
  BSTR embedded = SysAllocStringLen(raw, 3);
  EXPECT_EQ(SysStringLen(embedded), 3u);
  EXPECT_EQ(embedded[2], L'b');
  // One past the counted length there is still a terminator, which SysStringLen leaves out.
  EXPECT_EQ(embedded[3], 0);
  SysFreeString(embedded);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  EXPECT_TRUE(FAILED(E_FAIL) && SUCCEEDED(S_FALSE));
  // ERROR_FILE_NOT_FOUND is 2. It lands in the low 16 bits, below the failure bit and facility 7,
  // which gives 0x80070002.
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), static_cast<HRESULT>(0x80070002L));
}

}  // namespace

namespace {

// A factory of test objects that counts what it made.
class TestFactory : public ComObject<IClassFactory> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_IClassFactory); }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // Counted before the object is made, so a query that fails afterwards is counted as well.
    ++made;
    return ComCreateObject<TestObject>(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
  int made = 0;
};

TEST(ComClassObjects, AFactoryServesCreationUntilRevokedAndASingleUseOneOnce) {
  for (DWORD flags : {DWORD{REGCLS_MULTIPLEUSE}, DWORD{REGCLS_SINGLEUSE}}) {
    SCOPED_TRACE(flags);
    auto* factory = new TestFactory;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, CoRegisterClassObject(kTestClass, factory, CLSCTX_LOCAL_SERVER, flags, &cookie));
    EXPECT_NE(0u, cookie);
    for (int i = 0; i < 2; ++i) {
      ITest* made = nullptr;
      const HRESULT hr = CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, kTestInterface, reinterpret_cast<void**>(&made));
      // Of the two attempts, a multiple-use factory serves both and a single-use one only the
      // first.
      const bool served = flags == REGCLS_MULTIPLEUSE || i == 0;
      EXPECT_EQ(served ? S_OK : REGDB_E_CLASSNOTREG, hr);
      if (made != nullptr) made->Release();
    }
    EXPECT_EQ(flags == REGCLS_MULTIPLEUSE ? 2 : 1, factory->made);
    // The single use has already removed its registration, so that cookie is no longer valid.
    EXPECT_EQ(flags == REGCLS_MULTIPLEUSE ? S_OK : E_INVALIDARG, CoRevokeClassObject(cookie));
    // The test keeps its own reference until here, because it reads made after the registration
    // may have let go of the factory.
    factory->Release();
    EXPECT_EQ(0, TestObject::alive);
  }
}

TEST(ComRunningObjects, AnObjectIsFoundByItsClassWhileRegisteredAndHeldStrongly) {
  auto* object = new TestObject;
  IUnknown* found = nullptr;
  EXPECT_EQ(MK_E_UNAVAILABLE, GetActiveObject(kTestClass, nullptr, &found));
  DWORD cookie = 0;
  ASSERT_EQ(S_OK, RegisterActiveObject(object, kTestClass, ACTIVEOBJECT_STRONG, &cookie));
  object->Release();  // the table's reference keeps it
  EXPECT_EQ(1, TestObject::alive);
  ASSERT_EQ(S_OK, GetActiveObject(kTestClass, nullptr, &found));
  EXPECT_EQ(static_cast<IUnknown*>(object), found);
  // GetActiveObject handed out a reference of its own. Without this release the object would
  // outlive its revocation, and the count below would be 1.
  found->Release();
  EXPECT_EQ(S_OK, RevokeActiveObject(cookie, nullptr));
  EXPECT_EQ(0, TestObject::alive);
  EXPECT_EQ(E_INVALIDARG, RevokeActiveObject(cookie, nullptr));
  EXPECT_EQ(MK_E_UNAVAILABLE, GetActiveObject(kTestClass, nullptr, &found));
}

TEST(ComConnections, SinksAreKeptInAdviseOrderUntilUnadvised) {
  win::ConnectionSinks sinks;
  auto* a = new TestObject;
  auto* b = new TestObject;
  // Set to 7 so that the 0 expected later shows that a refused advise overwrites the cookie.
  DWORD first = 0, second = 0, refused = 7;
  EXPECT_EQ(S_OK, sinks.advise(a, kTestInterface, &first));
  EXPECT_EQ(S_OK, sinks.advise(b, kTestInterface, &second));
  EXPECT_EQ(CONNECT_E_CANNOTCONNECT, sinks.advise(a, IID_IDispatch, &refused));
  EXPECT_EQ(0u, refused);
  EXPECT_NE(first, second);
  // The sinks hold their own references, so both objects live on and their addresses can still be
  // compared below.
  a->Release();
  b->Release();
  std::vector<IUnknown*> now = sinks.snapshot();
  ASSERT_EQ(2u, now.size());
  EXPECT_EQ(static_cast<IUnknown*>(a), now[0]);
  EXPECT_EQ(static_cast<IUnknown*>(b), now[1]);
  // The snapshot adds a reference to each sink it returns, which its caller must release. Only
  // then can unadvise bring the count down to 1.
  for (IUnknown* s : now) s->Release();
  EXPECT_EQ(S_OK, sinks.unadvise(first));
  EXPECT_EQ(CONNECT_E_NOCONNECTION, sinks.unadvise(first));
  EXPECT_EQ(1, TestObject::alive);
  sinks.clear();
  EXPECT_EQ(0, TestObject::alive);
}

// The text is written in upper case with braces, and reading it accepts lower case too.
TEST(ComClassIds, TextFormsReadBackAndMalformedOnesAreRefused) {
  EXPECT_EQ(L"{1C0DE5A1-0001-4000-8000-000000000001}", win::guidText(kTestClass));
  GUID read{};
  EXPECT_TRUE(win::guidFromText(L"{1c0de5a1-0001-4000-8000-000000000001}", &read));
  EXPECT_EQ(kTestClass, read);
  // In turn: empty, without braces, a letter that is no hexadecimal digit, one digit too many, and
  // a plus sign in place of a hyphen.
  for (const wchar_t* bad : {L"", L"1C0DE5A1-0001-4000-8000-000000000001", L"{1C0DE5A1-0001-4000-8000-00000000000G}",
                             L"{1C0DE5A1-0001-4000-8000-0000000000011}", L"{1C0DE5A1+0001-4000-8000-000000000001}"})
    EXPECT_FALSE(win::guidFromText(bad, &read)) << bad;
}

}  // namespace
