#pragma once
// The exceptions of skinned components and top-level windows. Recoverable
// skinning errors derive from Skin::SkinningException, so the skin manager
// reports them and reads on; failures to create a window derive from
// VRQException directly, through ComponentException for controls. They sit
// beside the skin engine because its property reader throws them too; the
// components include them as "Controls/ComponentExceptions.h".

#include "Skin/SkinningException.h"

namespace VRQ {
namespace UI {

// setProperty or setLayoutProperty got a name the component does not know.
VRQ_DECLARE_EXCEPTION(InvalidPropertyNameException, VRQ::Skin::SkinningException);
// A property value that does not parse or is not allowed.
VRQ_DECLARE_EXCEPTION(InvalidPropertyValueException, VRQ::Skin::SkinningException);
// setBounds with a negative width or height.
VRQ_DECLARE_EXCEPTION(InvalidBoundsException, VRQ::Skin::SkinningException);
// A layout operation on a component that places no children.
VRQ_DECLARE_EXCEPTION(NotAContainerException, VRQ::Skin::SkinningException);
// A layout property for an id that is not a child of the container.
VRQ_DECLARE_EXCEPTION(NotAChildException, VRQ::Skin::SkinningException);
// createStatic with a type no static has.
VRQ_DECLARE_EXCEPTION(InvalidStaticTypeException, VRQ::Skin::SkinningException);

// An id that names no descendant component.
VRQ_DECLARE_EXCEPTION(InvalidIDException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSkinFrameWndException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSkinDialogException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSkinDockClientException, VRQ::VRQException);

// Base of the failures of single controls.
VRQ_DECLARE_EXCEPTION(ComponentException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSkinStaticException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinSplitterException, CreateSkinStaticException);
VRQ_DECLARE_EXCEPTION(CreateSkinContainerException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinCollapsibleException, CreateSkinContainerException);
VRQ_DECLARE_EXCEPTION(CreateSkinButtonException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinAnimException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinFileImageException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinGroupBoxException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinComboBoxException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinDynamicTaskListException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinDynamicMenuException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinMenuException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinListBoxException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinEditException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinRichEditException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinPropertySetException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateSkinCheckboxException, ComponentException);
VRQ_DECLARE_EXCEPTION(CreateStatusControlException, ComponentException);
// An image URL that cannot be used.
VRQ_DECLARE_EXCEPTION(InvalidURLPathException, ComponentException);
// A multi-state button was given a state index it does not have.
VRQ_DECLARE_EXCEPTION(StateOutOfBoundsException, ComponentException);

}  // namespace UI
}  // namespace VRQ
