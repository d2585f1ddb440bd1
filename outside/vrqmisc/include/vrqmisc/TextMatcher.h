#pragma once
// What the search boxes match: a typed text found anywhere in a field, case
// and the accents of Latin letters ignored ("zoe" finds "Zoë"); a leading
// "+" and the client ini's replacement for it (dialled "00" for "+") find
// each other. Plain text throughout: no character of the typed text has a
// meaning of its own.

#include <string>
#include <vector>

namespace VRQ {
namespace Data {

// Lower case; Latin-1 capitals the same in any locale.
std::wstring foldCase(const std::wstring& text);

class TextMatcher {
 public:
  explicit TextMatcher(const std::wstring& text);
  bool isEmpty() const { return forms_.empty(); }
  // Found in the field at `from` or later.
  bool matches(const std::wstring& field, std::size_t from = 0) const;

 private:
  std::vector<std::wstring> forms_;
};

// The phone number of an address or a typed number with the client ini's
// replacement in place of a leading "+": what two numbers compare by.
std::wstring comparableNumber(const std::wstring& number);

// The fields a contact search looks in, as a bit set.
enum SearchField : unsigned {
  SearchName = 1,        // first name, last name, or both as "first last"
  SearchPhone = 2,       // every phone number, compared by its digits
  SearchSipAddress = 4,  // the SIP address, its scheme left out
  SearchFirstName = 8,
  SearchLastName = 16,
  SearchNickname = 32,
  SearchAllFields = 63,
};

// What a searched entry shows; null or empty fields never match.
struct SearchableEntry {
  const std::wstring* nickname = nullptr;
  const std::wstring* firstName = nullptr;
  const std::wstring* lastName = nullptr;
  const std::wstring* sipAddress = nullptr;
  std::vector<const std::wstring*> phones;
};

// One search over contacts, for the personal directory and the global
// address books alike:
// - an empty text finds every entry, whatever the fields;
// - otherwise an entry is found when the text is contained in one of the
//   chosen fields, compared as TextMatcher compares (case and accents
//   ignored); no field chosen finds nothing;
// - SIP addresses: the scheme ("sip:", "sips:", "tel:") of both the text and
//   the address is left out;
// - phones: only a text made of digits, blanks, dashes, dots, brackets,
//   slashes and a leading "+" is a number; its digits must be contained in
//   the digits of a number, a leading "+" and the client ini's replacement
//   for it counting as equal.
class FieldMatcher {
 public:
  FieldMatcher(const std::wstring& text, unsigned fields);
  bool matches(const SearchableEntry& entry) const;

 private:
  bool matchesNumber(const std::wstring& number) const;

  unsigned fields_;
  bool everything_;
  bool spansNames_;
  TextMatcher text_;
  TextMatcher sipText_;
  std::vector<std::wstring> digitForms_;  // empty: the text is no number
};

}  // namespace Data
}  // namespace VRQ
