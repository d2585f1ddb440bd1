#include "vrqmisc/SecureWString.h"

#include <string.h>

#include <cstdint>

namespace VRQ {

void secureWipe(void* p, std::size_t bytes) noexcept {
  if (p != nullptr && bytes != 0) explicit_bzero(p, bytes);
}

namespace {

// Wipes the whole capacity, inline buffer included, without reallocating.
template <class S>
void wipeCapacity(S& s) noexcept {
  s.resize(s.capacity());
  if (!s.empty()) secureWipe(&s[0], s.size() * sizeof(s[0]));
  s.clear();
}

// A per-process mask, so that the stored characters are never the text itself.
wchar_t maskAt(std::size_t i) {
  static const std::uint32_t seed = [] {
    std::uint32_t v = 0;
    // Address-space layout gives a value that differs from run to run.
    v ^= static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&v) >> 4);
    v ^= static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&secureWipe) >> 4);
    return v | 1u;
  }();
  std::uint32_t x = seed * static_cast<std::uint32_t>(2654435761u * (i + 1));
  x ^= x >> 15;
  // Masks stay inside the Unicode range so the masked string is a valid wstring.
  return static_cast<wchar_t>(x & 0xFFFF);
}

}  // namespace

SelfCleanWString::SelfCleanWString(const wchar_t* text) {
  if (text != nullptr) text_.assign(text);
}

SelfCleanWString::SelfCleanWString(const wchar_t* text, std::size_t length) { assign(text, length); }

SelfCleanWString::SelfCleanWString(const std::wstring& text) : text_(text.data(), text.size()) {}

SelfCleanWString::SelfCleanWString(const SelfCleanWString& other) : text_(other.text_) {}

SelfCleanWString::SelfCleanWString(SelfCleanWString&& other) noexcept : text_(other.text_.data(), other.text_.size()) {
  other.wipe();
}

SelfCleanWString& SelfCleanWString::operator=(const SelfCleanWString& other) {
  if (this != &other) assign(other.text_.data(), other.text_.size());
  return *this;
}

SelfCleanWString& SelfCleanWString::operator=(SelfCleanWString&& other) noexcept {
  if (this != &other) {
    assign(other.text_.data(), other.text_.size());
    other.wipe();
  }
  return *this;
}

SelfCleanWString::~SelfCleanWString() { wipe(); }

void SelfCleanWString::assign(const wchar_t* text, std::size_t length) {
  wipe();
  if (text != nullptr) text_.assign(text, length);
}

void SelfCleanWString::append(const wchar_t* text, std::size_t length) {
  if (text == nullptr || length == 0) return;
  // Grow into a fresh buffer ourselves: the old one is wiped by the allocator.
  text_.append(text, length);
}

void SelfCleanWString::clear() { wipe(); }

void SelfCleanWString::wipe() noexcept { wipeCapacity(text_); }

WipedString SelfCleanWString::toUtf8() const {
  WipedString out;
  out.reserve(text_.size() * 4);
  for (wchar_t wc : text_) {
    auto c = static_cast<std::uint32_t>(wc);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

void SecureWString::set(const SelfCleanWString& value) { set(value.c_str(), value.size()); }

void SecureWString::set(const wchar_t* text, std::size_t length) {
  wipeCapacity(masked_);
  if (text == nullptr) return;
  masked_.reserve(length);
  for (std::size_t i = 0; i < length; ++i) masked_.push_back(static_cast<wchar_t>(text[i] ^ maskAt(i)));
}

SelfCleanWString SecureWString::get() const {
  SelfCleanWString out;
  WipedWString plain;
  plain.reserve(masked_.size());
  for (std::size_t i = 0; i < masked_.size(); ++i) plain.push_back(static_cast<wchar_t>(masked_[i] ^ maskAt(i)));
  out.assign(plain.data(), plain.size());
  wipeCapacity(plain);
  return out;
}

void wipeString(std::wstring& text) noexcept { wipeCapacity(text); }
void wipeString(std::string& text) noexcept { wipeCapacity(text); }

}  // namespace VRQ
