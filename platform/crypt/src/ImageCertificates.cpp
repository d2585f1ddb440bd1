/*
 * Reads the certificate table appended to a program file and tells which part of the file is the
 * signed content. The layout is content, then records, then a 16-byte trailer: an 8-byte magic,
 * the table's offset and its length, both little-endian. The two Image functions parse the table
 * afresh on each call and share no state, so an index stays good only while the file is unchanged.
 * signedContent works from a path instead and cuts off everything from the table on.
 */
#include <imagehlp.h>

#include <kernel/errors.h>
#include <kernel/files.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

struct Table {
  std::vector<unsigned char> bytes;
  std::vector<std::size_t> offsets;  // of each record in `bytes`
};

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: 10 01 00 00
// in hex gives 0x110, or 272.
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Moves the caller's file position and does not restore it. A short read counts as failure.
bool readAt(HANDLE file, long long at, void* buffer, DWORD size) {
  LARGE_INTEGER position {};
  position.QuadPart = at;
  DWORD read = 0;
  return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && ReadFile(file, buffer, size, &read, nullptr) &&
         read == size;
}

// FALSE: a table that does not hold together; TRUE with no records: none.
BOOL readTable(HANDLE file, Table& table) {
  LARGE_INTEGER size {};
  if (!GetFileSizeEx(file, &size)) return FALSE;
  // Too short to hold a trailer, which means no certificates and is not an error. A missing magic
  // is treated the same way.
  if (size.QuadPart < 16) return TRUE;
  unsigned char trailer[16];
  if (!readAt(file, size.QuadPart - 16, trailer, 16)) return FALSE;
  if (std::memcmp(trailer, imagesign::kTrailerMagic, 8) != 0) return TRUE;
  const std::uint32_t offset = le32(trailer + 8);
  const std::uint32_t length = le32(trailer + 12);
  // The three parts must fill the file exactly: offset 1000 and length 48 need a file of 1064
  // bytes. The sum is widened first so that it cannot wrap at 32 bits. The 64 MiB limit bounds the
  // allocation below.
  if (static_cast<long long>(offset) + length + 16 != size.QuadPart || length > (64u << 20)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  table.bytes.resize(length);
  if (length > 0 && !readAt(file, offset, table.bytes.data(), length)) return FALSE;
  std::size_t at = 0;
  while (at < table.bytes.size()) {
    if (table.bytes.size() - at < 8) return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    const std::uint32_t recordLength = le32(&table.bytes[at]);
    // A record is at least its 8-byte header, which also lets typeOf read bytes 6 and 7 without a
    // check and keeps the loop moving.
    if (recordLength < 8 || recordLength > table.bytes.size() - at) return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    table.offsets.push_back(at);
    // Records start on 8-byte boundaries, so a length of 13 advances by 16. The last one's padding
    // may be absent; at then passes the end and the loop stops.
    at += (recordLength + 7u) & ~7u;
  }
  return TRUE;
}

WORD typeOf(const Table& table, std::size_t record) {
  const unsigned char* p = &table.bytes[table.offsets[record] + 6];
  return static_cast<WORD>(p[0] | p[1] << 8);
}

}  // namespace

BOOL ImageEnumerateCertificates(HANDLE file, WORD typeFilter, DWORD* certificateCount, DWORD* indices,
                                DWORD indexCount) {
  if (certificateCount == nullptr) return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
  *certificateCount = 0;
  Table table;
  if (!readTable(file, table)) return FALSE;
  for (std::size_t i = 0; i < table.offsets.size(); ++i) {
    if (typeFilter != CERT_SECTION_TYPE_ANY && typeOf(table, i) != typeFilter) continue;
    // The index is the position in the whole table, as ImageGetCertificateData expects. Filtering
    // types A, B, A for A gives 0 and 2. Counting goes on past indexCount, so the caller learns
    // the full number.
    if (indices != nullptr && *certificateCount < indexCount) indices[*certificateCount] = static_cast<DWORD>(i);
    ++*certificateCount;
  }
  return TRUE;
}

BOOL ImageGetCertificateData(HANDLE file, DWORD index, LPWIN_CERTIFICATE certificate, DWORD* requiredLength) {
  if (requiredLength == nullptr) return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
  Table table;
  if (!readTable(file, table)) return FALSE;
  if (index >= table.offsets.size()) return SetLastError(ERROR_NO_MORE_ITEMS), FALSE;
  const unsigned char* record = &table.bytes[table.offsets[index]];
  const DWORD length = le32(record);
  // A null or short buffer gets the needed length, which is the record's own and leaves out
  // padding.
  if (certificate == nullptr || *requiredLength < length) {
    *requiredLength = length;
    return SetLastError(ERROR_INSUFFICIENT_BUFFER), FALSE;
  }
  std::memcpy(certificate, record, length);
  *requiredLength = length;
  return TRUE;
}

namespace imagesign {

// The content is meaningful only when this returns true. A file without the trailer is returned
// whole, and an empty one gives true with no bytes.
bool signedContent(const std::string& path, std::vector<unsigned char>& content) {
  content.clear();
  // In one read: a program is megabytes.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return false;
  content.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()))) return false;
  if (content.size() >= 16 && std::memcmp(&content[content.size() - 16], kTrailerMagic, 8) == 0) {
    const std::uint32_t offset = le32(&content[content.size() - 8]);
    if (offset > content.size() - 16) return false;
    // In the 1064-byte example this keeps the first 1000 bytes.
    content.resize(offset);
  }
  return true;
}

}  // namespace imagesign
