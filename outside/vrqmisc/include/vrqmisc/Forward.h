#pragma once
// The class names of the misc library, for headers that only point at them.

namespace VRQ {
class IpConnectivityManager;
class SSLEvent;
class SSLCertificateAlertEvent;
class SSLClientCertRequestEvent;
class WinInetSecurityManager;
class SelfCleanWString;
class SecureWString;
namespace Data {
class KeswinIni;
class RingtoneIni;
struct DistinctiveTone;
class ProfilesManager;
}  // namespace Data
}  // namespace VRQ
