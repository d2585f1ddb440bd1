#pragma once
// The class names of the data library, for headers that only point at them.

namespace VRQ {
class VRQDataApi;
namespace Data {
class ASUManager;
class AudioPrefs;
class CallLogger;
class CallsPrefs;
class CallPickupManager;
class ConnectionManager;
class ConnectionPrefs;
class Directory;
class DisplayPrefs;
class EnabledFeaturesHelper;
class FileExchangePrefs;
class ColumnPrefs;
class LDAPPrefs;
class FileCacheManager;
class ForwardedCallManager;
class IMPrefs;
class k700xPrefs;
class LogMessages;
class MeetMePrefs;
class MiscPrefs;
class MSOfficePrefs;
class NetworkPrefs;
class ParkingLotManager;
class PreferencesManager;
class PrefsGroup;
class Sound;
class PresenceAuthorizationForListsPrefs;
class PresencePrefs;
class ProfileDatabase;
class ISecretStore;
class SecretVault;
class ProvisioningManager;
class QuickDialPrefs;
class ConferencePrefs;
class ServicePackage;
class SessionLog;
class SipInstanceManager;
class SipTerminalControlManager;
class SmsManager;
class SmsPrefs;
class SpellCheckManager;
class SystemPrefs;
class TelvoxModeManager;
class TelvoxPrefs;
class TR87SessionEventManager;
class UserIntfPrefs;
class UserPrefs;
class UserSettings;
class UserStatusManager;
class VideoPrefs;
class VoiceMailPrefs;
class AttendedUsersPrefs;
struct CallPickupEntry;
struct LocationSelection;
struct NetworkConfig;
struct PrefsState;
class IServicePackageUpdateHandler;
class ITelvoxModeEventHandler;
}  // namespace Data
}  // namespace VRQ
