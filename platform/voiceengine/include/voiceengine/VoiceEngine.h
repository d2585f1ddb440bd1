#pragma once
// Everything a user of the voice engine needs.

#include "voiceengine/GIPSVEBase.h"
#include "voiceengine/GIPSVECodec.h"
#include "voiceengine/GIPSVECommon.h"
#include "voiceengine/GIPSVEDTMF.h"
#include "voiceengine/GIPSVEEncryption.h"
#include "voiceengine/GIPSVEHardware.h"
#include "voiceengine/GIPSVENetwork.h"
#include "voiceengine/GIPSVERTP_RTCP.h"
#include "voiceengine/GIPSVEVQE.h"
#include "voiceengine/GIPSVEVolumeControl.h"
#include "voiceengine/GIPSVoiceEngine.h"
#include "voiceengine/SoundDeviceTable.h"
