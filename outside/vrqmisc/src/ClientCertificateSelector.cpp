/*
 * Answers a client certificate request without showing a window: the title is traced and a fixed
 * result goes into the record.
 */
#include "vrqmisc/ClientCertificateSelector.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/SSLEvent.h"

namespace VRQ {

void ClientCertificateSelector::select(HWND /*owner*/, SSLClientCertRequestEvent* request, const std::wstring& title) {
  VRQ_TRACE(DbgMsg::EntryId, "title=" + toUtf8(title));
  if (request == nullptr) return;
  request->selectionResult = 5;
}

}  // namespace VRQ
