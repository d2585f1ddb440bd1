#pragma once
// Whether a chat-room name or password may go to the chat server, and a
// usable room name made out of any text. They only compute: the caller shows
// the message that belongs to a refusal.

#include <string>

namespace VRQ {

// Callers switch on these values; 6 and 14 are not used.
using ChatNameValidationResult = unsigned int;
enum : ChatNameValidationResult {
  ChatName_HasBlank = 0,
  ChatName_Empty = 1,
  ChatName_BadCharacter = 2,
  ChatName_NoLetterStart = 3,
  ChatName_TooLong = 4,
  ChatName_TooShort = 5,
  ChatPassword_HasBlank = 7,
  ChatPassword_Empty = 8,
  ChatPassword_BadCharacter = 9,
  ChatPassword_NoLetterStart = 10,
  ChatPassword_TooLong = 11,
  ChatPassword_TooShort = 12,
  ChatPassword_NotConfirmed = 13,
  ChatName_Valid = 15,
};

// Letters and digits are those of the global locale at the time of the call.
// The name is not trimmed: callers that take typed text trim it first.
ChatNameValidationResult validateChatroomName(const std::wstring& name);
ChatNameValidationResult validateChatroomPassword(const std::wstring& password, const std::wstring& confirmation);
// Keeps ASCII letters, digits and "." only, drops what does not start with a
// letter and cuts to 20 characters; true when something is left. The minimum
// length is not enforced here.
bool convertToValidChatroomName(std::wstring& name);

}  // namespace VRQ
