#include "Skin/SkinDomDocumentPtr.h"

#include <xml/dom.h>

#include <utility>

namespace VRQ {
namespace Skin {

SkinDomDocumentPtr::SkinDomDocumentPtr(IXMLDOMDocument* document) : document_(document) {
  if (document_ != nullptr) {
    document_->AddRef();
  }
}

SkinDomDocumentPtr::SkinDomDocumentPtr(const SkinDomDocumentPtr& other) : SkinDomDocumentPtr(other.document_) {}

SkinDomDocumentPtr& SkinDomDocumentPtr::operator=(const SkinDomDocumentPtr& other) {
  SkinDomDocumentPtr copy(other);
  std::swap(document_, copy.document_);
  return *this;
}

SkinDomDocumentPtr::~SkinDomDocumentPtr() {
  if (document_ != nullptr) {
    document_->Release();
  }
}

}  // namespace Skin
}  // namespace VRQ
