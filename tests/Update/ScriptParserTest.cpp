// The update script's parser: block rules, keyword lines, driver lines and
// the messages of its errors, as a table of scripts and what they give.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineLogFixture.h"
#include "Update/ScriptParser.h"
#include "Update/TextHelpers.h"
#include "support/ScopedQuenbyHome.h"

namespace {

using namespace ASUScriptEngine;

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::string::size_type at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class ScriptParser : public UpdateTest::WithEngineLog {
 protected:
  // "~" in the script stands for the per-user data folder, a place an
  // update may write to.
  ParseResult parse(const std::string& text, UpdateScript& script) {
    const std::string path = folder_.write("update.script", replaceAll(text, "~", home_.path()));
    return parseScript(fromUtf8(path), script);
  }

  // The parsed script in short, the data folder written "~" again.
  std::string describe(UpdateScript& script) const {
    std::string out;
    if (!script.icon.empty()) out += "icon=" + toUtf8(script.icon) + " ";
    if (!script.exec.empty()) out += "exec=" + toUtf8(script.exec) + " ";
    if (script.installConfirm) out += "installConfirm ";
    if (script.execConfirm) out += "execConfirm ";
    for (const FileBlock& block : script.blocks) {
      out += "[" + toUtf8(block.fromFolder) + "|" + toUtf8(block.checkpointPath) + "|" + toUtf8(block.toFolder) + "|";
      for (std::size_t i = 0; i < block.files.size(); ++i) out += (i ? "," : "") + toUtf8(block.files[i].name);
      out += "] ";
    }
    for (const NetServiceStep& step : script.netServiceSteps)
      out += std::string(step.install ? "+" : "-") + std::to_string(step.minMajorVersion) + "." +
             std::to_string(step.minMinorVersion) + "," + toUtf8(step.infFile) + "," + std::to_string(step.flags) +
             "," + toUtf8(step.componentId) + " ";
    for (const JarVerifier::Entry& entry : script.archives.entries()) out += "jar=" + toUtf8(entry.path) + " ";
    if (!out.empty()) out.pop_back();
    return replaceAll(out, home_.path(), "~");
  }

  VRQTest::ScopedQuenbyHome home_;
};

struct ParseCase {
  const char* name;
  const char* script;
  ParseResult result;
  const char* parsed;   // describe() of what the script object holds after
  const char* message;  // the logged error ("" for none)
};

const char* const kBlock = "Checkpoint: a.jar\nFrom: /src\nTo: ~/app\n";

TEST_F(ScriptParser, ScriptsAndWhatTheyGive) {
  const ParseCase cases[] = {
      {"an empty file", "", ScriptParsed, "", ""},
      {"lines without a keyword, keywords in other letter case", "# comment\n\nfrom: /src\nCOPY: a.jar\nIcon :x\n",
       ScriptParsed, "", ""},
      {"From: before any Checkpoint:", "\nFrom: /src\n", ScriptError, "",
       "Script error at lineNo: 2. The checkpoint has not been set."},
      {"a whole block", "Checkpoint: a.jar\nFrom: \\src\\upd\nTo: ~\\app\nCopy: lib\\x.dll\nCopy: a.jar\n",
       ScriptParsed, "[/src/upd/|/src/upd/a.jar|~/app/|lib/x.dll,a.jar] jar=/src/upd/a.jar", ""},
      {"Copy: after the line that reached the checkpoint",
       "Checkpoint: a.jar\nFrom: /src\nTo: ~/app\nCopy: a.jar\nCopy: b.txt\n", ScriptError,
       "[/src/|/src/a.jar|~/app/|a.jar] jar=/src/a.jar",
       "Script error at lineNo: 5. The 'from' folder is missing or empty."},
      {"a checkpoint never reached", "Checkpoint: a.jar\nFrom: /src\nTo: ~/app\nCopy: b.txt\n\n# end\n", ScriptError,
       "jar=/src/a.jar",
       "Script error at lineNo: 6. The previous block is not valid. The checkpoint has not been met."},
      {"the checkpoint in capitals, a longer name, either separator",
       "Checkpoint: Sub\\PACK.JAR\nFrom: /src/sub\nTo: ~/app\nCopy: pack.jar.sig\n", ScriptParsed,
       "[/src/sub/|/src/sub/PACK.JAR|~/app/|pack.jar.sig] jar=/src/sub/PACK.JAR", ""},
      {"a second From: under one checkpoint",
       "Checkpoint: a.jar\nFrom: /s1\nTo: ~/x\nCopy: f1\nFrom: /s2\nTo: ~/y\nCopy: a.jar\n", ScriptParsed,
       "[/s1/|/s1/a.jar|~/x/|f1] [/s2/|/s2/a.jar|~/y/|a.jar] jar=/s1/a.jar jar=/s2/a.jar", ""},
      {"From: after From: without files replaces the folder",
       "Checkpoint: a.jar\nFrom: /s1\nFrom: /s2\nTo: ~/x\nCopy: a.jar\n", ScriptParsed,
       "[/s2/|/s2/a.jar|~/x/|a.jar] jar=/s1/a.jar jar=/s2/a.jar", ""},
      {"Checkpoint: in a block with a folder", "Checkpoint: a.jar\nFrom: /src\nCheckpoint: b.jar\n", ScriptError,
       "jar=/src/a.jar",
       "Script error at lineNo: 3. The previous block is not valid. The checkpoint has not been met."},
      {"a second Checkpoint: before From: replaces the first", "Checkpoint: a.jar\nCheckpoint: b.jar\nFrom: /src\n"
                                                                "To: ~/app\nCopy: b.jar\n",
       ScriptParsed, "[/src/|/src/b.jar|~/app/|b.jar] jar=/src/b.jar", ""},
      {"To: without From:", "Checkpoint: a.jar\nTo: ~/app\n", ScriptError, "",
       "Script error at lineNo: 2. The 'from' folder is missing or empty."},
      {"Copy: without To:", "Checkpoint: a.jar\nFrom: /src\nCopy: a.jar\n", ScriptError, "jar=/src/a.jar",
       "Script error at lineNo: 3. The 'to' folder is missing or empty."},
      {"the String: forms; a later line for a key wins",
       "String: Key= Title ,Value=First\nString: Key=Title,Value= Second, really\n", ScriptParsed, "", ""},
      {"String: without Key=", "String: Title,Value=x\n", ScriptError, "",
       "Script error at lineNo: 1   =>Title,Value=x"},
      {"String: without a comma", "String: Key=Title Value=x\n", ScriptError, "",
       "Script error at lineNo: 1   =>Key=Title Value=x"},
      {"String: with a blank key", "String: Key= ,Value=x\n", ScriptError, "", "Script error at lineNo: 1   =>Key= ,Value=x"},
      {"String: whose text does not start with Value=", "String: Key=Title, Value=x\n", ScriptError, "",
       "Script error at lineNo: 1   =>Key=Title, Value=x"},
      {"the confirmation switches", "InstallConfirm: true\nExecConfirm: True\n", ScriptParsed, "installConfirm", ""},
      {"the last switch line wins", "InstallConfirm: true\nInstallConfirm: yes\nExecConfirm: true\n", ScriptParsed,
       "execConfirm", ""},
      {"VerifyJarFile: changes nothing", "VerifyJarFile: /src/a.jar\n", ScriptParsed, "", ""},
      {"Icon: and Exec:", "  Icon:  app.ico \t\nExec: run.sh -x\r\n", ScriptParsed, "icon=app.ico exec=run.sh -x", ""},
      {"the driver lines", "InstallDriver: 6.1,~/drv.inf,0,NetService,ms_drv\nUninstallDriver: 5.0x,old.inf, 7,netservice,c2,extra\n",
       ScriptParsed, "+6.1,~/drv.inf,0,ms_drv -5.0,old.inf,7,c2", ""},
      {"a blank before netservice", "InstallDriver: 6.1,d.inf,0, netservice,id\n", ScriptError, "",
       "Script error at lineNo: 1, Invalid driver type (\" netservice\") in: 6.1,d.inf,0, netservice,id"},
      {"four fields", "InstallDriver: 6.1,d.inf,0,netservice\n", ScriptError, "",
       "Script error at lineNo: 1, Invalid parameter count, missing net service component id in: 6.1,d.inf,0,netservice"},
      {"three fields", "InstallDriver: 6.1,d.inf,0\n", ScriptError, "",
       "Script error at lineNo: 1, Invalid parameter count (3) in: 6.1,d.inf,0"},
      {"no fields", "UninstallDriver:\n", ScriptError, "", "Script error at lineNo: 1, Invalid parameter count (0) in: "},
      {"hexadecimal flags", "InstallDriver: 6.1,d.inf,0x10,netservice,id\n", ScriptError, "",
       "Script error at lineNo: 1, Invalid flags value (\"0x10\") in: 6.1,d.inf,0x10,netservice,id"},
      {"flags past 32 bits", "InstallDriver: 6.1,d.inf,4294967296,netservice,id\n", ScriptError, "",
       "Invalid flags value (\"4294967296\")"},
      {"empty flags", "InstallDriver: 6.1,d.inf,,netservice,id\n", ScriptError, "", "Invalid flags value (\"\")"},
      {"a version without a dot", "InstallDriver: 6,d.inf,0,netservice,id\n", ScriptError, "",
       "Script error at lineNo: 1, Invalid OS version parameter (\"6\") in: 6,d.inf,0,netservice,id"},
      {"a negative version", "InstallDriver: 6.-1,d.inf,0,netservice,id\n", ScriptError, "",
       "Invalid OS version parameter (\"6.-1\")"},
      {"an empty inf file", "InstallDriver: 6.1,,0,netservice,id\n", ScriptError, "",
       "Script error at lineNo: 1, Invalid inf file parameter (\"\") in: 6.1,,0,netservice,id"},
      {"an empty component id", "InstallDriver: 6.1,d.inf,0,netservice,\n", ScriptError, "",
       "Script error at lineNo: 1, Invalid component ID parameter (\"\") in: 6.1,d.inf,0,netservice,"},
      // An unsigned script must not move files out of the block's folders.
      {"Copy: climbing out", "Checkpoint: a.jar\nFrom: /src\nTo: ~/app\nCopy: lib/../../x\n", ScriptError,
       "jar=/src/a.jar", "Script error at lineNo: 4. The file name lib/../../x leaves the block's folders."},
      {"Copy: absolute", "Checkpoint: a.jar\nFrom: /src\nTo: ~/app\nCopy: \\etc\\passwd\n", ScriptError,
       "jar=/src/a.jar", "Script error at lineNo: 4. The file name /etc/passwd leaves the block's folders."},
      {"Copy: with a drive", "Checkpoint: a.jar\nFrom: /src\nTo: ~/app\nCopy: C:x.dll\n", ScriptError,
       "jar=/src/a.jar", "The file name C:x.dll leaves the block's folders."},
      {"Copy: a name with dots that stays", "Checkpoint: a.jar\nFrom: /src\nTo: ~/app\nCopy: ..a/b..\nCopy: a.jar\n",
       ScriptParsed, "[/src/|/src/a.jar|~/app/|..a/b..,a.jar] jar=/src/a.jar", ""},
      {"To: outside the folders an update may change", "Checkpoint: a.jar\nFrom: /src\nTo: /var/tmp/elsewhere\n",
       ScriptError, "jar=/src/a.jar",
       "Script error at lineNo: 3. The 'to' folder /var/tmp/elsewhere/ is outside the folders an update may change."},
      {"To: climbing out of the data folder", "Checkpoint: a.jar\nFrom: /src\nTo: ~/app/../..\n", ScriptError,
       "jar=/src/a.jar", "is outside the folders an update may change."},
      {"To: relative", "Checkpoint: a.jar\nFrom: /src\nTo: app\n", ScriptError, "jar=/src/a.jar",
       "is outside the folders an update may change."},
      {"lines that end in a CR alone", "Checkpoint: a.jar\rFrom: /src\rTo: ~/app\rCopy: x.dll\rCopy: a.jar\r",
       ScriptParsed, "[/src/|/src/a.jar|~/app/|x.dll,a.jar] jar=/src/a.jar", ""},
      {"line ends of every kind count one line each", "\r\n\r\rFrom: /src\n", ScriptError, "",
       "Script error at lineNo: 4. The checkpoint has not been set."},
      {"only CRs", "\r\r\r", ScriptParsed, "", ""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = log();
    UpdateScript script;
    EXPECT_EQ(parse(c.script, script), c.result);
    EXPECT_EQ(describe(script), c.parsed);
    const std::string logged = log().substr(before.size());
    if (*c.message == 0) {
      EXPECT_EQ(logged, "");
    } else {
      EXPECT_NE(logged.find(replaceAll(c.message, "~", home_.path())), std::string::npos) << logged;
      // One line: the first error ends the parse.
      EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
  }
}

TEST_F(ScriptParser, StringLinesFillTheTable) {
  UpdateScript script;
  ASSERT_EQ(parse("String: Key= Title ,Value=First\nString: Key=Title,Value= Second, really\n"
                  "String: Key=Other,Value=gr\xC3\xBC\xC3\x9F\n",
                  script),
            ScriptParsed);
  EXPECT_EQ(script.strings.getString("Title"), L" Second, really");
  EXPECT_EQ(script.strings.getString("Other"), L"gr\u00FC\u00DF");
}

TEST_F(ScriptParser, AMissingScriptIsNotOpenedAndNotLogged) {
  const std::string before = log();
  UpdateScript script;
  EXPECT_EQ(parseScript(w("no-such.script"), script), ScriptNotOpened);
  EXPECT_EQ(parseScript(fromUtf8(folder_.path()), script), ScriptNotOpened);
  EXPECT_EQ(log(), before);
}

TEST_F(ScriptParser, AScriptThatNamesAFolderOutsideWritesNothingThere) {
  VRQTest::ScratchFolder outside;
  UpdateScript script;
  const std::string text = std::string("Checkpoint: a.jar\nFrom: ") + folder_.path() + "\nTo: " + outside.path() +
                           "\nCopy: a.jar\n";
  folder_.write("a.jar", "PK");
  EXPECT_EQ(parse(text, script), ScriptError);
  EXPECT_TRUE(script.blocks.empty());
  EXPECT_FALSE(VRQTest::fileExists(outside.file("a.jar")));
}

TEST(ScriptKeywords, TheLineAndTheValueAreTrimmed) {
  std::string value;
  EXPECT_EQ(matchKeyword(" \tFrom:  /a b \r\n", value), KeywordFrom);
  EXPECT_EQ(value, "/a b");
  EXPECT_EQ(matchKeyword("Copy:", value), KeywordCopy);
  EXPECT_EQ(value, "");
  EXPECT_EQ(matchKeyword("copy: x", value), KeywordNone);
  EXPECT_EQ(matchKeyword("UninstallDriver: x", value), KeywordUninstallDriver);
}

TEST(ScriptCheckpoint, ASubstringIgnoringCaseAndSeparators) {
  EXPECT_TRUE(checkpointReached(L"UPD\\A.JAR", L"a.jar", L"/x/upd/"));
  EXPECT_TRUE(checkpointReached(L"a.jar", L"sub\\a.jar.old", L"/x/"));
  EXPECT_FALSE(checkpointReached(L"b.jar", L"a.jar", L"/x/"));
}

}  // namespace
