// The identifiers of the reader and its interfaces. The class registers its
// creator from here, so any program that names the class identifier links
// this file and has the class available.
#include <xml/sax.h>

#include <kernel/registry.h>

#include "SaxXmlReader.h"

const CLSID CLSID_SAXXMLReader30 = {0xCFFBFAC5, 0xB68B, 0x4AED, {0x87, 0x74, 0xD6, 0x38, 0xAA, 0xFD, 0x47, 0x48}};
const CLSID CLSID_SAXXMLReader = {0x079AA557, 0x4A18, 0x424A, {0x8E, 0xEE, 0xE3, 0x9F, 0x0A, 0x8D, 0x41, 0xB9}};
const wchar_t* const kSAXXMLReaderRegistration = L"CLSID\\{079AA557-4A18-424A-8EEE-E39F0A8D41B9}\\InprocServer32";
const IID IID_ISAXXMLReader = {0x9ED2484D, 0x4EF6, 0x4BB3, {0xBE, 0x19, 0x1E, 0xD8, 0x02, 0x72, 0x2F, 0x4D}};
const IID IID_ISAXContentHandler = {0xF40AE63A, 0xEDA8, 0x4B54, {0x9B, 0x1D, 0x3C, 0x0F, 0xB4, 0xE6, 0x6D, 0x4A}};
const IID IID_ISAXErrorHandler = {0x62BF7A60, 0x2497, 0x4187, {0xBC, 0x22, 0xA5, 0x38, 0xA7, 0xCB, 0xFA, 0xAC}};
const IID IID_ISAXLocator = {0xB59286BF, 0xDCAF, 0x4C61, {0x86, 0x9B, 0x23, 0xB2, 0xF1, 0x49, 0xE2, 0xE8}};
const IID IID_ISAXAttributes = {0x3E060A52, 0x0F05, 0x4E18, {0xBB, 0xA0, 0x3D, 0x01, 0x50, 0x71, 0xBA, 0xEB}};

HRESULT CreateSAXXMLReader(REFIID riid, void** ppv) { return ComCreateObject<xmlimpl::SaxXmlReader>(riid, ppv); }

namespace {

HRESULT CreateRegisteredSAXXMLReader(REFIID riid, void** ppv) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kSAXXMLReaderRegistration, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    if (ppv != nullptr) *ppv = nullptr;
    return REGDB_E_CLASSNOTREG;
  }
  RegCloseKey(key);
  return CreateSAXXMLReader(riid, ppv);
}

[[maybe_unused]] const bool s_saxRegistered = SUCCEEDED(CoRegisterClassCreator(CLSID_SAXXMLReader30, &CreateSAXXMLReader));
[[maybe_unused]] const bool s_registeredIndependent =
    SUCCEEDED(CoRegisterClassCreator(CLSID_SAXXMLReader, &CreateRegisteredSAXXMLReader));

}  // namespace
