#pragma once
// Setup's own failures, each thrown with an empty message and its class name,
// and those of the wizard's pages that could not be built, thrown with a
// message that names the page.

#include "Misc/VRQException.h"

namespace VRQ {
namespace Setup {

VRQ_DECLARE_EXCEPTION(MsiUnableToParseParametersException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateTempPathException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(ExtractBinaryException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(UnzipBinaryException, ::VRQ::VRQException);

VRQ_DECLARE_EXCEPTION(CreateWelcomeDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateLicenseDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateReadmeDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateDestFolderDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateAdditionalTasksDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateReadyToInstallDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateInstallProgressDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CompleteDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(FailedDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateMaintenanceWelcomeDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateMaintenanceChoiceDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateReadyToRepairDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateRepairProgressDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(RepairCompleteDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(RepairFailedDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateReadyToRemoveDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateRemoveProgressDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(RemoveCompleteDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(RemoveFailedDialogException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateSelectUsersDialogException, ::VRQ::VRQException);

}  // namespace Setup
}  // namespace VRQ
