#pragma once
// The wizard's pages by id: also their view ids and their windows' control
// ids inside the frame, whose own view id is 100.

namespace VRQ {
namespace Setup {
namespace Dialogs {
enum Enum {
  PropertySheet = 100,
  Welcome = 101,
  License = 102,
  Readme = 103,
  DestFolder = 104,
  AdditionalTasks = 105,
  ReadyToInstall = 106,
  InstallProgress = 107,
  Complete = 108,
  Failed = 109,
  MaintenanceWelcome = 110,
  MaintenanceChoice = 111,
  ReadyToRepair = 112,
  RepairProgress = 113,
  RepairComplete = 114,
  RepairFailed = 115,
  ReadyToRemove = 116,
  RemoveProgress = 117,
  RemoveComplete = 118,
  RemoveFailed = 119,
  SelectUsers = 120
};
}  // namespace Dialogs
}  // namespace Setup
}  // namespace VRQ
