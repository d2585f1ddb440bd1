#pragma once
// The certificate table of a program file. ELF has none, so the platform's
// form is a table appended to the file: WIN_CERTIFICATE records (an 8-byte
// header, then a DER PKCS #7 signed-data over the SHA-256 digest of the file
// before the table, each padded to 8 bytes), followed by a 16-byte trailer:
// "QNBYSIGN", the table's offset and its size (32-bit little-endian). The
// loader never reads past the program's own segments, so a program so
// signed runs unchanged.

#include <kernel/base.h>

#include <string>
#include <vector>

struct WIN_CERTIFICATE {
  DWORD dwLength;  // the whole record, header included
  WORD wRevision;
  WORD wCertificateType;
  BYTE bCertificate[1];
};
typedef WIN_CERTIFICATE* LPWIN_CERTIFICATE;

#define WIN_CERT_REVISION_2_0 0x0200
#define WIN_CERT_TYPE_PKCS_SIGNED_DATA 0x0002
#define CERT_SECTION_TYPE_ANY 0x00FF

// The number of records of `typeFilter` (CERT_SECTION_TYPE_ANY for all); a
// file without a table has none. FALSE for a table that does not hold
// together.
BOOL ImageEnumerateCertificates(HANDLE file, WORD typeFilter, DWORD* certificateCount, DWORD* indices,
                                DWORD indexCount);
// Record `index`; with `certificate` null or too small, the size it needs.
BOOL ImageGetCertificateData(HANDLE file, DWORD index, LPWIN_CERTIFICATE certificate, DWORD* requiredLength);

namespace imagesign {

const char kTrailerMagic[9] = "QNBYSIGN";

// The bytes a program's signatures cover: the file before its table.
bool signedContent(const std::string& path, std::vector<unsigned char>& content);

}  // namespace imagesign
