/*
 * Hands out the two tooltip delay bounds as a pair under one lock, and stores the display settings
 * as a batch, with at most one notification sent for the whole batch.
 */
#include "vrqdata/DisplayPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void DisplayPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  displayPrefsHandlers_.callHandlers(&IDisplayPrefsHandler::onDisplayPrefsChanged);
}

void DisplayPrefs::getMinMaxToolTipsDelay(int& minimum, int& maximum) const {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  minimum = minToolTipsDelay_;
  maximum = maxToolTipsDelay_;
}

void DisplayPrefs::setMinMaxToolTipsDelay(int minimum, int maximum) {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  minToolTipsDelay_ = minimum;
  maxToolTipsDelay_ = maximum;
}

void DisplayPrefs::setDisplayPrefsValues(bool startInTray, bool alwaysOnTop, int toolTipsDelay) {
  bool changed = setStartInTrayQuietly(startInTray);
  // The |= does not short-circuit, so each quiet setter runs even after an earlier one reported a
  // change; with || the later values would not be stored.
  changed |= setAlwaysOnTopQuietly(alwaysOnTop);
  changed |= setToolTipsDelayQuietly(toolTipsDelay);
  if (changed) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
