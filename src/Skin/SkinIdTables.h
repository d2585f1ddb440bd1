#pragma once
// The fixed rows behind StringIdMap and SkinFilenamesMap, from what
// tools/extract_skin_tables.py writes (the control rows from ControlIds.def),
// and the client's own rows read after them.

#include <cstddef>

namespace VRQ {
namespace Skin {

struct ControlIdRow {
  const wchar_t* name;  // as the skin descriptions write it, mixed case
  int id;
};

struct SkinFileRow {
  int viewId;
  const wchar_t* filename;
};

// In insertion order: by id, and configWizardCancelButton before
// audioWizardCancelButton, which share 6138.
extern const ControlIdRow controlIdRows[];
extern const std::size_t controlIdRowCount;

extern const SkinFileRow skinFileRows[];
extern const std::size_t skinFileRowCount;

// Written by hand (OwnSkinRows.cpp), never by the generator.
extern const ControlIdRow ownControlIdRows[];
extern const std::size_t ownControlIdRowCount;
extern const SkinFileRow ownSkinFileRows[];
extern const std::size_t ownSkinFileRowCount;

}  // namespace Skin
}  // namespace VRQ
