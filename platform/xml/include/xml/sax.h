#pragma once
// A streaming XML reader in the SAX2 shape: the reader walks a document once
// and calls a content handler for its parts and an error handler for its
// faults. Texts are handed over as pointer and length; the pointers are valid
// only during the call (they are zero-terminated as well).
//
// The reader reads local files only. It never loads a DTD or an external
// entity, and never touches the network. An exception thrown by a handler
// stops the reader and leaves parseURL/parseBuffer as it was thrown.

#include <objbase.h>

#include <cstddef>

extern const CLSID CLSID_SAXXMLReader30;
// The version-independent class: answered while the registry store holds
// its registration (HKEY_CLASSES_ROOT "CLSID\\{...}\\InprocServer32"), which a
// new store has, as a machine with MSXML 3 would.
extern const CLSID CLSID_SAXXMLReader;
extern const wchar_t* const kSAXXMLReaderRegistration;
extern const IID IID_ISAXXMLReader;
extern const IID IID_ISAXContentHandler;
extern const IID IID_ISAXErrorHandler;
extern const IID IID_ISAXLocator;
extern const IID IID_ISAXAttributes;

// Failure codes of the reader besides the system's: a document that is not
// well-formed gives a code of this facility with the underlying error number.
#define SAX_E_XML(code) ((HRESULT)(0x80048000L | ((code)&0x7FFF)))
#define SAX_E_STOPPED ((HRESULT)0x80047FFFL)

// Position of the reader in the document being read; 1-based.
struct ISAXLocator : IUnknown {
  virtual HRESULT getColumnNumber(int* pnColumn) = 0;
  virtual HRESULT getLineNumber(int* pnLine) = 0;
  // The file name given to parseURL (or the id given to parseBuffer).
  virtual HRESULT getSystemId(const wchar_t** ppwchSystemId) = 0;

 protected:
  ~ISAXLocator() = default;
};

// The attributes of the element being started, in document order.
struct ISAXAttributes : IUnknown {
  virtual HRESULT getLength(int* pnLength) = 0;
  virtual HRESULT getURI(int nIndex, const wchar_t** ppwchUri, int* pcchUri) = 0;
  virtual HRESULT getLocalName(int nIndex, const wchar_t** ppwchLocalName, int* pcchLocalName) = 0;
  virtual HRESULT getQName(int nIndex, const wchar_t** ppwchQName, int* pcchQName) = 0;
  virtual HRESULT getValue(int nIndex, const wchar_t** ppwchValue, int* pcchValue) = 0;
  // E_INVALIDARG when no attribute has that namespace URI and local name.
  virtual HRESULT getValueFromName(const wchar_t* pwchUri, int cchUri, const wchar_t* pwchLocalName, int cchLocalName,
                                   const wchar_t** ppwchValue, int* pcchValue) = 0;

 protected:
  ~ISAXAttributes() = default;
};

struct ISAXContentHandler : IUnknown {
  virtual HRESULT putDocumentLocator(ISAXLocator* pLocator) = 0;
  virtual HRESULT startDocument() = 0;
  virtual HRESULT endDocument() = 0;
  virtual HRESULT startPrefixMapping(const wchar_t* pwchPrefix, int cchPrefix, const wchar_t* pwchUri, int cchUri) = 0;
  virtual HRESULT endPrefixMapping(const wchar_t* pwchPrefix, int cchPrefix) = 0;
  virtual HRESULT startElement(const wchar_t* pwchNamespaceUri, int cchNamespaceUri, const wchar_t* pwchLocalName,
                               int cchLocalName, const wchar_t* pwchRawName, int cchRawName,
                               ISAXAttributes* pAttributes) = 0;
  virtual HRESULT endElement(const wchar_t* pwchNamespaceUri, int cchNamespaceUri, const wchar_t* pwchLocalName,
                             int cchLocalName, const wchar_t* pwchRawName, int cchRawName) = 0;
  virtual HRESULT characters(const wchar_t* pwchChars, int cchChars) = 0;
  virtual HRESULT ignorableWhitespace(const wchar_t* pwchChars, int cchChars) = 0;
  virtual HRESULT processingInstruction(const wchar_t* pwchTarget, int cchTarget, const wchar_t* pwchData,
                                        int cchData) = 0;
  virtual HRESULT skippedEntity(const wchar_t* pwchName, int cchName) = 0;

 protected:
  ~ISAXContentHandler() = default;
};

// A failed result from error or fatalError stops the reader. After a fatal
// error the reader stops whatever the handler answers.
struct ISAXErrorHandler : IUnknown {
  virtual HRESULT error(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) = 0;
  virtual HRESULT fatalError(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) = 0;
  virtual HRESULT ignorableWarning(ISAXLocator* pLocator, const wchar_t* pwchErrorMessage, HRESULT errCode) = 0;

 protected:
  ~ISAXErrorHandler() = default;
};

struct ISAXXMLReader : IUnknown {
  // The reader keeps a reference on each handler until it is replaced or the
  // reader goes; null removes the handler.
  virtual HRESULT putContentHandler(ISAXContentHandler* pHandler) = 0;
  virtual HRESULT getContentHandler(ISAXContentHandler** ppHandler) = 0;
  virtual HRESULT putErrorHandler(ISAXErrorHandler* pHandler) = 0;
  virtual HRESULT getErrorHandler(ISAXErrorHandler** ppHandler) = 0;
  // Reads the local file of that path. S_OK when the whole document was read
  // without error; otherwise the failure of the first error reported (a file
  // that cannot be opened is a fatal error with the system's error code).
  virtual HRESULT parseURL(const wchar_t* pwchUrl) = 0;
  // Reads a document held in memory; `pwchSystemId` names it in positions.
  virtual HRESULT parseBuffer(const char* data, std::size_t size, const wchar_t* pwchSystemId) = 0;

 protected:
  ~ISAXXMLReader() = default;
};

// The creator registered for CLSID_SAXXMLReader30.
HRESULT CreateSAXXMLReader(REFIID riid, void** ppv);
