#pragma once
// A count of the changes of the process's string tables: a text looked up
// while it shows one value stands as long as it does (a window skinned again
// and again shows the same texts until a table is loaded or cleared).

namespace VRQ {
namespace Data {

unsigned stringTablesGeneration();

}  // namespace Data
}  // namespace VRQ
