#pragma once
// Self-wiping wide strings for passwords, PINs and keys: every buffer that held
// the characters is overwritten before it goes back to the heap, including the
// ones a growing string leaves behind and the string's own inline buffer.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace VRQ {

void secureWipe(void* p, std::size_t bytes) noexcept;

template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() noexcept = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    // As std::allocator: a count whose bytes overflow is refused, not wrapped.
    if (n > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    secureWipe(p, n * sizeof(T));
    ::operator delete(p);
  }
  template <class U>
  bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const WipingAllocator<U>&) const noexcept { return false; }
};

using WipedWString = std::basic_string<wchar_t, std::char_traits<wchar_t>, WipingAllocator<wchar_t>>;
using WipedString = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

// A wide string wiped when it is destroyed, cleared or assigned over. Copies are
// wiped too; a moved-from value is left empty and wiped.
class SelfCleanWString {
 public:
  SelfCleanWString() = default;
  SelfCleanWString(const wchar_t* text);
  SelfCleanWString(const wchar_t* text, std::size_t length);
  // The caller's std::wstring is not wiped: callers that read a secret into one
  // should wipe it themselves (wipeString below).
  explicit SelfCleanWString(const std::wstring& text);
  SelfCleanWString(const SelfCleanWString& other);
  SelfCleanWString(SelfCleanWString&& other) noexcept;
  SelfCleanWString& operator=(const SelfCleanWString& other);
  SelfCleanWString& operator=(SelfCleanWString&& other) noexcept;
  ~SelfCleanWString();

  const wchar_t* c_str() const { return text_.c_str(); }
  std::size_t size() const { return text_.size(); }
  std::size_t length() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  const WipedWString& str() const { return text_; }

  void assign(const wchar_t* text, std::size_t length);
  void append(const wchar_t* text, std::size_t length);
  void clear();

  // UTF-8 for the wire, in a string that wipes itself too.
  WipedString toUtf8() const;

  bool operator==(const SelfCleanWString& other) const { return text_ == other.text_; }
  bool operator!=(const SelfCleanWString& other) const { return !(*this == other); }

 private:
  void wipe() noexcept;
  WipedWString text_;
};

// The protected password store of a record: holds its characters masked in
// memory, so that a dump of the heap does not show them as text; `get` gives a
// self-wiping copy.
class SecureWString {
 public:
  SecureWString() = default;
  SecureWString(const SecureWString& other) = default;
  SecureWString& operator=(const SecureWString& other) = default;
  ~SecureWString() = default;

  void set(const SelfCleanWString& value);
  void set(const wchar_t* text, std::size_t length);
  SelfCleanWString get() const;
  std::size_t size() const { return masked_.size(); }
  bool empty() const { return masked_.empty(); }
  void clear() { masked_.clear(); }

 private:
  WipedWString masked_;
};

// Overwrites an ordinary string's characters (for secrets that had to pass
// through one, such as a control's text).
void wipeString(std::wstring& text) noexcept;
void wipeString(std::string& text) noexcept;

}  // namespace VRQ
