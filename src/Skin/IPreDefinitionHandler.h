#pragma once
// The receiver of component pre-definitions of a skin description.

#include <string>

namespace VRQ {
namespace Skin {

class IPreDefinitionHandler {
 public:
  virtual void onComponentPreDefinition(const std::wstring& name, const std::wstring& type,
                                        const std::wstring& comment) = 0;

 protected:
  ~IPreDefinitionHandler() = default;
};

}  // namespace Skin
}  // namespace VRQ
