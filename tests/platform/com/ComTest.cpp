#include <gtest/gtest.h>
#include <objbase.h>

#include <thread>

namespace {

const CLSID kTestClass = {0x1C0DE5A1, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
const IID kTestInterface = {0x1C0DE5A1, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};

struct ITest : IUnknown {
  virtual int value() = 0;

 protected:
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

HRESULT createTestObject(REFIID riid, void** ppv) {
  auto* object = new TestObject;
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

TEST(ComClasses, CreatedByIdentifierWhileRegisteredAndFreedWithTheLastReference) {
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
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, kTestClass, &result), E_NOINTERFACE);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(TestObject::alive, 1);
  EXPECT_EQ(CoCreateInstance(kTestClass, object, CLSCTX_ALL, kTestInterface, &result), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(TestObject::alive, 0);

  EXPECT_EQ(CoRevokeClassCreator(kTestClass), S_OK);
  EXPECT_EQ(CoRevokeClassCreator(kTestClass), S_FALSE);
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, kTestInterface, &result), REGDB_E_CLASSNOTREG);
}

TEST(ComApartments, FirstInitialisationOfEachThreadIsTheOnlyOk) {
  auto twice = [] {
    const HRESULT first = CoInitialize(nullptr);
    const HRESULT second = CoInitialize(nullptr);
    CoUninitialize();
    CoUninitialize();
    return std::make_pair(first, second);
  };
  std::pair<HRESULT, HRESULT> other;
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
  BSTR embedded = SysAllocStringLen(raw, 3);
  EXPECT_EQ(SysStringLen(embedded), 3u);
  EXPECT_EQ(embedded[2], L'b');
  EXPECT_EQ(embedded[3], 0);
  SysFreeString(embedded);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  EXPECT_TRUE(FAILED(E_FAIL) && SUCCEEDED(S_FALSE));
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), static_cast<HRESULT>(0x80070002L));
}

}  // namespace
