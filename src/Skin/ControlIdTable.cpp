// The skin's control names beside their ids, from the one list the code's
// names come from too.
#include "Skin/SkinIdTables.h"

namespace VRQ {
namespace Skin {

const ControlIdRow controlIdRows[] = {
#define VRQ_CONTROL_ID(name, id) {L## #name, id},
#include "Skin/ControlIds.def"
#undef VRQ_CONTROL_ID
};
const std::size_t controlIdRowCount = sizeof(controlIdRows) / sizeof(controlIdRows[0]);

}  // namespace Skin
}  // namespace VRQ
