#pragma once
// A counted reference on a skin description's document. Copies hold their
// own reference.

struct IXMLDOMDocument;

namespace VRQ {
namespace Skin {

class SkinDomDocumentPtr {
 public:
  // Takes a reference when the document is not null.
  explicit SkinDomDocumentPtr(IXMLDOMDocument* document = nullptr);
  SkinDomDocumentPtr(const SkinDomDocumentPtr& other);
  SkinDomDocumentPtr& operator=(const SkinDomDocumentPtr& other);
  ~SkinDomDocumentPtr();

  IXMLDOMDocument* get() const { return document_; }

 private:
  IXMLDOMDocument* document_;
};

}  // namespace Skin
}  // namespace VRQ
