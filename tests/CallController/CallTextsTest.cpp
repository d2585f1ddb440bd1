// Every text key the call controller shows has its text in the string
// table, so no raw key reaches the screen.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// Collects the text before the first '=' of each line that does not start with '#'. Keys are taken
// as written, without trimming, so a blank before the '=' would become part of the key and the
// lookup would miss it. A key listed twice counts once.
std::set<std::string> tableKeys() {
  std::set<std::string> keys;
  std::ifstream in(std::string(QUENBY_RESOURCES_DIR) + "/lang/Strings.en.properties");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    // A blank line has no '=' and drops out here.
    if (eq != std::string::npos && line[0] != '#') keys.insert(line.substr(0, eq));
  }
  return keys;
}

TEST(CallTexts, EveryKeyHasItsText) {
  const std::set<std::string> keys = tableKeys();
  // A table that cannot be opened gives an empty set, not an error; stopping here keeps that from
  // showing up as one failure per key.
  ASSERT_FALSE(keys.empty());
  // The list is written out by hand, so a key is covered only once it is added here. EXPECT lets
  // one run name all the missing keys.
  for (const char* key :
       {"INSESSION_STATUS_TIMEOUT", "INSESSION_STATUS_FINISHED", "INSESSION_STATUS_REQUESTTERMINATED",
        "INSESSION_STATUS_MEDIAERROR", "INSESSION_STATUS_RETRIEVED", "INSESSION_STATUS_TRANSFERRED",
        "INSESSION_STATUS_SESSION_EXPIRES", "INSESSION_STATUS_DECLINED", "INSESSION_STATUS_INVALIDUSER",
        "INSESSION_STATUS_INVALIDDOMAIN", "INSESSION_STATUS_UNAVAILLABLE", "INSESSION_STATUS_CALL_LOG_NOT_EXIST",
        "INSESSION_STATUS_ERROR", "INSESSION_STATUS_AUTHERROR", "INSESSION_STATUS_USERBUSY",
        "INSESSION_STATUS_SERVER_INTERNAL_ERROR", "INSESSION_STATUS_SERVICE_UNAVAILABLE",
        "INSESSION_STATUS_CALLPARK_ERROR_TITLE", "INSESSION_STATUS_CALLPARK_ANOTHER_RETRIEVE",
        "INSESSION_STATUS_CALLPARK_ERROR_CP3", "REGISTRATION_PROBLEM_TITLE",
        "INSESSION_STATUS_FORBIDDEN_INACTIVE_ACCOUNT", "INSESSION_STATUS_FORBIDDEN",
        "INSESSION_STATUS_BUSY_EVERYWHERE", "REDIRECTERROR_TITLE", "INSESSION_STATUS_NOTACCEPTABLEHERE",
        "INSESSION_STATUS_UNSUPPORTEDMEDIA", "INSESSION_STATUS_ACTIVECALLPRESENT", "INSESSION_STATUS_AUTORETRIEVED",
        "CALLVIEW_AUDIO_IN_USE_MSG", "CALLVIEW_AUDIO_IN_USE_TITLE", "CALLVIEW_CONFIG_RUNNING_MSG",
        "CALLVIEW_CONFIG_RUNNING_TITLE", "CALLVIEW_ACTIVATION_FAILED_MSG", "CALLVIEW_ACTIVATION_FAILED_TITLE",
        "CALLVIEW_TRANSFER_FAILED_MSG", "CALLVIEW_TRANSFER_FAILED_TITLE"})
    EXPECT_EQ(keys.count(key), 1u) << key;
}

}  // namespace
