#pragma once
// Contacts from a comma-separated file as address books and spreadsheet
// programs write them (RFC 4180): fields in double quotes may hold commas,
// line breaks and doubled quotes; records end with CR LF, LF or CR. UTF-8
// with or without a byte-order mark, UTF-16 with one; other bytes that are
// no UTF-8 are read as Latin-1 (the code page such programs write).
//
// A first row in which some cell names a column ("First Name", "e-mail",
// "Mobile Phone", ... in any case and order) is a header, and its columns
// are read by name; unknown columns are skipped. Without such a row the
// columns are, in order: nickname, last name, first name, SIP address,
// e-mail address, business, home, mobile, pager and fax number. Blank
// records are skipped; a contact without nickname is named after its first
// and last name, else its e-mail address.
//
// Bad input is refused as a whole with a reason: a file over kMaxFileBytes,
// a field over kMaxFieldChars characters, more than kMaxRecords records, a
// quote left open, control bytes (a binary file) or a UTF-16 file of an odd
// length.

#include <cstddef>
#include <string>
#include <vector>

#include "vrqimport/ImportContactsApi.h"

namespace VRQ {
namespace ImportContacts {

constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;
constexpr std::size_t kMaxFieldChars = 4096;
constexpr std::size_t kMaxRecords = 20000;

enum class CsvResult {
  Read,
  NoFile,        // no path was given
  OpenFailed,    // missing, unreadable or no regular file
  Empty,         // no contact in it
  Invalid,       // no text, or not CSV
  TooLarge,      // over kMaxFileBytes
  FieldTooLong,  // a field over kMaxFieldChars
  TooManyRows,   // over kMaxRecords records
};

// The user's text for a result (empty for Read).
std::wstring csvResultText(CsvResult result);

// Reads the bytes of a file; `contacts` is filled only on Read.
CsvResult readCsvContacts(const std::string& bytes, std::vector<ImportedContact>& contacts);
// Reads the file at `path` (UTF-8).
CsvResult readCsvFile(const std::string& path, std::vector<ImportedContact>& contacts);

}  // namespace ImportContacts
}  // namespace VRQ
