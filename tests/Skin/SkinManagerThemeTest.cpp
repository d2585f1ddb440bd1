/*
 * Drives a skin manager over theme files in a scratch folder and checks what a fake window is told
 * to build. Descriptions go to disk, skin() turns them into lines of one shared log, and the tests
 * compare those lines in order. The manager keeps recordings and found paths from one skinning to
 * the next, so several tests rewrite or delete a file between two calls to tell a replay from a
 * fresh reading. Errors gather in the listener or come out as exceptions. The last test reads the
 * installed default theme instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SkinEventRecorder.h"
#include "SkinManagerFixture.h"
#include "ImageEngine/ImageManager.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinningException.h"
#include "Skin/TcfReader.h"
#include "support/CaptureLogger.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using VRQ::Skin::SkinDescriptionException;
using VRQ::Skin::SkinDescriptionNotFoundException;
using VRQ::Skin::SkinManager;

namespace skintest {
namespace {

class SkinManagerThemeTest : public SkinManagerFixture {
 protected:
  // The main description: one control "ok" with the given look attributes.
  void okWindow(const std::string& look) {
    // `look` is pasted in unescaped, so it has to be well-formed attribute text. The look lines
    // reach the log through a control named "ok", which the test registers with control() before
    // it skins.
    describe("main.xml", "<predef name='ok' type='t' comment=''/><container><component id='ok'><look " + look +
                             "/></component></container>");
  }

  // An alias that no file defined throws SkinDescriptionException here, so tests can also use this
  // helper inside EXPECT_THROW.
  SkinManager::PropertySet set(const std::wstring& alias) { return manager_.getPropertySet(alias); }
};

TEST_F(SkinManagerThemeTest, ResolveFilePathSearchesTheFoldersInOrder) {
  const std::wstring theme = themePath();
  themeFile("en/both.xml");
  themeFile("default/both.xml");
  themeFile("default/only.xml");
  themeFile("default/Mixed.PNG");
  const std::string outside = folder_.write("elsewhere/full.xml", "");
  // Both folders hold both.xml, so "en" wins; only.xml falls through to "default". A name found
  // nowhere still gets a path, in the last folder searched. mixed.png matches Mixed.PNG in spite
  // of its case and takes the spelling on disk, and a full path comes back unchanged.
  const struct {
    std::wstring name;
    std::wstring resolved;
  } cases[] = {
      {L"both.xml", theme + L"en/both.xml"},
      {L"only.xml", theme + L"default/only.xml"},
      {L"none.xml", theme + L"default/none.xml"},
      {L"mixed.png", theme + L"default/Mixed.PNG"},
      {VRQ::fromUtf8(outside), VRQ::fromUtf8(outside)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.resolved, manager_.resolveFilePath(c.name)) << narrow(c.name);
}

// Names found once are not searched for again on disk until the theme or its
// folders change: a file that appears or goes meanwhile changes nothing.
TEST_F(SkinManagerThemeTest, ResolvedPathsAreRememberedUntilTheThemeOrItsFoldersChange) {
  const std::wstring theme = themePath();
  themeFile("default/row.png");
  EXPECT_EQ(theme + L"default/row.png", manager_.resolveFilePath(L"row.png"));
  // No late.png exists yet, so this is the fallback path in the last folder. The file written
  // there below has the same path, which is why the answer stays equal once it appears.
  EXPECT_EQ(theme + L"default/late.png", manager_.resolveFilePath(L"late.png"));
  themeFile("en/row.png");
  themeFile("default/late.png");
  removeThemeFile("default/row.png");
  EXPECT_EQ(theme + L"default/row.png", manager_.resolveFilePath(L"row.png")) << "remembered";
  EXPECT_EQ(theme + L"default/late.png", manager_.resolveFilePath(L"late.png"));

  // Folder names without a path count from the theme folder. Setting them is enough to drop the
  // remembered names: default/row.png is deleted by now, and the new search finds the copy in
  // "en".
  manager_.setThemeSearchPaths({L"en", L"default"});
  EXPECT_EQ(theme + L"en/row.png", manager_.resolveFilePath(L"row.png")) << "new folders: searched again";

  const std::string other = folder_.write("other/default/row.png", "");
  // Cutting the known tail off the written file's full path leaves the theme folder with its
  // closing slash, as in ".../other/default/row.png" to ".../other/". The slash is needed because
  // the folder names are appended directly to the theme path.
  const std::wstring otherTheme = VRQ::fromUtf8(other.substr(0, other.size() - std::string("default/row.png").size()));
  manager_.setThemePath(otherTheme);
  EXPECT_EQ(otherTheme + L"default/row.png", manager_.resolveFilePath(L"row.png")) << "another theme";
  manager_.setThemePath(theme);
  EXPECT_EQ(theme + L"en/row.png", manager_.resolveFilePath(L"row.png")) << "back: searched again";
}

TEST_F(SkinManagerThemeTest, ResolveFilePathWithoutSearchFoldersGivesNothing) {
  manager_.setThemeSearchPaths({});
  // The capture has to exist before the call whose message it is to hold.
  VRQTest::ScopedCapture capture;
  EXPECT_EQ(L"", manager_.resolveFilePath(L"main.xml"));
  EXPECT_TRUE(capture.logger().contains("Assertion failed: \"searchPaths_.size() > 0\" : Empty search path vector!"));
  // The empty path is no special case for a skinning: it ends like any other description that
  // cannot be found.
  EXPECT_THROW(skin(), SkinDescriptionNotFoundException);
}

TEST_F(SkinManagerThemeTest, ImagePropertiesAreResolvedOverTheThemeFolders) {
  control(6001, "ok");
  themeFile("en/a.bmp");
  themeFile("default/b.bmp");
  themeFile("default/x.png");
  // One attribute for each way a value is treated. `image` is a single name, `stateimages` a
  // comma-separated list whose entries are searched for one by one and joined with line breaks,
  // and an empty `imagelist` becomes the last search folder itself. `bgcolor` stays as written
  // even though its value is the name of an existing file, because the property's name decides,
  // not its value.
  okWindow("image='x.png' stateimages='a.bmp, b.bmp' imagelist='' bgcolor='x.png'");
  skin();
  const std::string theme = narrow(themePath());
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main",
                                "look ok: image=" + theme + "default/x.png",
                                "look ok: stateimages=" + theme + "en/a.bmp\n" + theme + "default/b.bmp",
                                "look ok: imagelist=" + theme + "default/", "look ok: bgcolor=x.png", "done ok",
                                "done main", "done window"));

  // A replay keeps the paths resolved at the reading, until the cache goes.
  themeFile("en/b.bmp");
  std::wstring stateImages;
  manager_.skinWindow(&window_, kWindowId);
  window_.control("ok")->getProperty(L"stateimages", stateImages);
  EXPECT_EQ(VRQ::fromUtf8(theme + "en/a.bmp\n" + theme + "default/b.bmp"), stateImages);
  // With the recording gone the description is read again and b.bmp is searched for anew. The copy
  // just written to "en" now comes before the one in "default", while a.bmp resolves as before.
  manager_.clearCache();
  manager_.skinWindow(&window_, kWindowId);
  window_.control("ok")->getProperty(L"stateimages", stateImages);
  EXPECT_EQ(VRQ::fromUtf8(theme + "en/a.bmp\n" + theme + "en/b.bmp"), stateImages);
}

// A 1 by 1 pixel 24-bit bitmap file.
std::string tinyBitmap() {
  const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
                                 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
                                 0x10, 0x20, 0x30, 0};                                       // one row
  // The length is passed along because the data contains zero bytes, and a string built from the
  // pointer alone would end at the first of them.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(SkinManagerThemeTest, CacheWindowPreloadsTheImagesItResolves) {
  // This image manager is shared by the whole process, so the test asks for images by their full
  // paths in its own scratch folder.
  VRQ::UI::ImageManager& images = VRQ::UI::ImageManager::instance();
  const std::wstring pic = VRQ::fromUtf8(themeFile("en/pic.bmp", tinyBitmap()));
  const std::wstring one = VRQ::fromUtf8(themeFile("default/one.bmp", tinyBitmap()));
  // The file exists, so its name resolves, but its content cannot be loaded. That separates a
  // failed load from a failed search: cacheWindow still succeeds, and the failure is just logged.
  const std::wstring bad = VRQ::fromUtf8(themeFile("default/bad.bmp", "not an image"));
  const std::wstring later = VRQ::fromUtf8(themeFile("default/later.bmp", tinyBitmap()));
  const std::wstring other = VRQ::fromUtf8(themeFile("default/other.bmp", tinyBitmap()));
  control(6001, "ok");
  okWindow("image='pic.bmp' stateimages='one.bmp, bad.bmp'");
  describe("later.xml", "<container><look image='later.bmp'/></container>");
  describe("other.xml", "<container><look image='other.bmp'/></container>");
  // The listener names the description file for a window id. These two ids give the cases below
  // descriptions and images of their own, untouched by the first reading.
  listener_.files[7001] = L"later.xml";
  listener_.files[7002] = L"other.xml";

  VRQTest::ScopedCapture capture;
  EXPECT_TRUE(manager_.cacheWindow(kWindowId, true));
  EXPECT_TRUE(images.isLoaded(pic));
  EXPECT_TRUE(images.isLoaded(one));
  EXPECT_FALSE(images.isLoaded(bad));
  EXPECT_TRUE(capture.logger().contains("Unable to cache image: " + narrow(bad)));

  // The failed image keeps its resolved path in the recording.
  skin();
  std::wstring stateImages;
  window_.control("ok")->getProperty(L"stateimages", stateImages);
  EXPECT_EQ(one + L"\n" + bad, stateImages);

  // Only a reading for cacheWindow with pre-loading loads images.
  EXPECT_TRUE(manager_.cacheWindow(7001, false));
  // The call before this one already recorded the window without loading images. This one finds
  // that recording and reads nothing, so asking for pre-loading now comes too late for later.bmp.
  EXPECT_TRUE(manager_.cacheWindow(7001, true));
  EXPECT_FALSE(images.isLoaded(later));
  FakeTopLevelWindow otherWindow(log_);
  manager_.skinWindow(&otherWindow, 7002);
  EXPECT_FALSE(images.isLoaded(other));
}

TEST_F(SkinManagerThemeTest, ThemeAndFileNamesWithAccentsAreRead) {
  // "Thème" and "pièce.xml" in UTF-8, as the file system holds them.
  const std::string theme = "Th\xC3\xA8me";
  // The literal is split because a hex escape takes in every hex digit that follows: written in
  // one piece, the "c" and "e" of "ce.xml" would become part of \xA8. The "m" in the theme's name
  // is no hex digit, so that literal needs no split.
  const std::string part = "pi\xC3\xA8" "ce.xml";
  // This theme lies beside "theme/", where describe() does not write, so the files are written
  // directly and bring their own root element. They name no encoding, which XML reads as UTF-8, so
  // the accented include name matches the bytes of the file name.
  folder_.write(theme + "/default/main.xml",
                "<skindefinition version='1.0'><container><include file='" + part +
                    "'/></container></skindefinition>");
  folder_.write(theme + "/default/" + part,
                "<skindefinition version='1.0'><container><look bgcolor='9,9,9'/></container></skindefinition>");
  folder_.write(theme + "/default/fonts.xml",
                "<skindefinition version='1.0'><properties alias='f'><property name='textfont' value='Tahoma'/>"
                "</properties></skindefinition>");
  manager_.setThemePath(VRQ::fromUtf8(folder_.file(theme)) + L"/");
  ASSERT_NO_THROW(manager_.loadFonts());
  // The font name is written as Tahoma and comes back in lower case.
  EXPECT_EQ(L"tahoma", manager_.getPropertySetStr(manager_.getPropertySet(L"f"), L"textfont"));
  ASSERT_NO_THROW(skin());
  EXPECT_THAT(listener_.errors, IsEmpty());
  // The one bgcolor stands in the included part, so finding it in the log shows that the accented
  // include was found and read.
  EXPECT_THAT(log_, Contains(HasSubstr("bgcolor")));
}

TEST_F(SkinManagerThemeTest, ASecondSkinningReplaysWithoutReadingAFile) {
  control(6001, "ok");
  control(6002, "pane");
  listener_.files[6002] = L"pane.xml";
  describe("pane.xml", "<static type='text'><look text='in pane'/></static>");
  describe("part.xml", "<container><look bgcolor='9,9,9'/></container>");
  describe("main.xml",
           "<predef name='ok' type='t' comment=''/><predef name='pane' type='t' comment=''/>"
           "<container><component id='ok'><look text='Hi'/></component><include file='part.xml'/>"
           "<subwindow id='pane'/></container>");
  skin();
  // Both windows write to the same log, so the first run is copied before log_ is cleared.
  const CallLog first = log_;
  ASSERT_THAT(listener_.errors, IsEmpty());
  // The listener is asked for the window's file and then for the sub-window's. The include gives
  // its file name in the description itself and causes no request.
  EXPECT_THAT(listener_.fileRequests, ElementsAre(kWindowId, 6002));

  // With all three files gone, any attempt to read a description again would fail instead of
  // passing unnoticed.
  for (const char* file : {"default/main.xml", "default/part.xml", "default/pane.xml"}) removeThemeFile(file);
  log_.clear();
  listener_.fileRequests.clear();
  FakeTopLevelWindow again(log_);
  again.addControl(6001, "ok");
  again.addControl(6002, "pane");
  manager_.skinWindow(&again, kWindowId);
  // The lines can be equal because the pane's static stands alone. With several statics in a row a
  // replay makes them in another order than the first reading does, as the next test shows.
  EXPECT_EQ(first, log_);
  // No description is named again: the sub-window's was recorded in line.
  EXPECT_THAT(listener_.fileRequests, IsEmpty());
}

TEST_F(SkinManagerThemeTest, AReplayMakesAContainersStaticsFirstAndThenGivesEachItsOwnPropertiesInTheirOrder) {
  control(6001, "ok");
  describe("main.xml",
           "<predef name='ok' type='t' comment=''/><container>"
           "<static type='text'><look text='a' textcolor='1,1,1'/><layout location='1,2' size='3,4'/></static>"
           "<static type='line'><look tooltip='b'/><layout size='5,6'/></static>"
           "<component id='ok'><look text='Hi'/></component></container>");
  skin();
  ASSERT_THAT(listener_.errors, IsEmpty());
  // The first reading takes the statics one after the other: static1 is made, placed under its
  // parent and given its properties before static2 exists. The "done" lines follow at the end, the
  // children before the container and the container before the window.
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "createStatic text -> static1",
                                "setParent static1 under main", "look static1: text=a",
                                "look static1: textcolor=1,1,1", "layout main: location=1,2 for static1",
                                "layout main: size=3,4 for static1", "createStatic line -> static2",
                                "setParent static2 under main", "look static2: tooltip=b",
                                "layout main: size=5,6 for static2", "setParent ok under main", "look ok: text=Hi",
                                "done static1", "done static2", "done ok", "done main", "done window"));

  // The replay makes both statics before dressing them, and dresses them
  // before the next element; a property refused on the way is reported as
  // the event's error and the properties after it still arrive.
  log_.clear();
  FakeTopLevelWindow again(log_);
  again.addControl(6001, "ok");
  // Nothing refused this property while the recording was made, so the error arises in the replay.
  // Compared with the first run, the expected lines lack the textcolor line, but static1 still
  // gets its location and size.
  again.refusedByStatics.insert(L"textcolor");
  manager_.skinWindow(&again, kWindowId);
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "createStatic text -> static1",
                                "setParent static1 under main", "createStatic line -> static2",
                                "setParent static2 under main", "look static1: text=a",
                                "layout main: location=1,2 for static1", "layout main: size=3,4 for static1",
                                "look static2: tooltip=b", "layout main: size=5,6 for static2",
                                "setParent ok under main", "look ok: text=Hi", "done static1", "done static2",
                                "done ok", "done main", "done window"));
  ASSERT_THAT(listener_.errors, SizeIs(1));
  EXPECT_EQ(VRQ::Skin::ParseErrorType::Recoverable, listener_.errors[0].second);

  // The error dropped the recording: the description is read again.
  removeThemeFile("default/main.xml");
  FakeTopLevelWindow third(log_);
  third.addControl(6001, "ok");
  // The exception is the proof that the file was wanted again: a kept recording would have
  // replayed without it.
  EXPECT_THROW(manager_.skinWindow(&third, kWindowId), SkinDescriptionNotFoundException);
}

// A replayed static whose layout is one plain location and one plain size
// gives both to a parent that takes them at once, as read when recorded; any
// other layout, and a parent that takes only texts, get the texts.
TEST_F(SkinManagerThemeTest, AReplayGivesAStaticsPlainPlaceAtOnceToAParentThatTakesIt) {
  // The first static is plain although its size and location come in two layout elements with a
  // look between them, and although its location is negative. The second lacks a location, the
  // third adds an anchor, and the fourth has a space after the comma, so these three stay texts.
  describe("main.xml",
           "<container>"
           "<static type='text'><layout size='30,4'/><look text='a'/><layout location='-1,2'/></static>"
           "<static type='text'><layout size='5,6'/></static>"
           "<static type='text'><layout location='1,2' size='3,4' anchor='left'/></static>"
           "<static type='text'><layout location='7, 8' size='9,10'/></static></container>");
  skin();
  ASSERT_THAT(listener_.errors, IsEmpty());
  const std::vector<std::string> texts = {
      "layout main: size=30,4 for static1", "layout main: location=-1,2 for static1",
      "layout main: size=5,6 for static2",  "layout main: location=1,2 for static3",
      "layout main: size=3,4 for static3",  "layout main: anchor=left for static3",
      "layout main: location=7, 8 for static4", "layout main: size=9,10 for static4"};
  // Keeps the lines that tell a parent about layout, in either form, and leaves out those about
  // making and dressing statics. Called with position 0, rfind matches at the start of a line and
  // nowhere else.
  auto layouts = [this] {
    std::vector<std::string> given;
    for (const std::string& line : log_)
      if (line.rfind("layout ", 0) == 0 || line.rfind("place ", 0) == 0) given.push_back(line);
    return given;
  };
  EXPECT_EQ(layouts(), texts) << "the first reading gives texts";

  log_.clear();
  FakeTopLevelWindow taking(log_);
  taking.containersTakePlaces = true;
  manager_.skinWindow(&taking, kWindowId);
  // The two texts of static1 become one call, "-1,2 30x4", with the location first although the
  // size was written first. The others arrive as the same texts as in the first reading.
  EXPECT_THAT(layouts(), ElementsAre("place main: -1,2 30x4 for static1", "layout main: size=5,6 for static2",
                                     "layout main: location=1,2 for static3", "layout main: size=3,4 for static3",
                                     "layout main: anchor=left for static3",
                                     "layout main: location=7, 8 for static4", "layout main: size=9,10 for static4"));

  log_.clear();
  // This window replays the same recording without taking places. It gets size=30,4 before
  // location=-1,2, so the recording must keep the written texts and their order beside the numbers
  // read from them.
  FakeTopLevelWindow textsOnly(log_);
  manager_.skinWindow(&textsOnly, kWindowId);
  EXPECT_EQ(layouts(), texts);
  EXPECT_THAT(listener_.errors, IsEmpty());
}

TEST_F(SkinManagerThemeTest, CacheWindowRecordsAheadOfTheFirstSkinning) {
  control(6001, "ok");
  okWindow("text='Hi'");
  // No window takes part here: the id leads to the description, and the events are stored for
  // later.
  EXPECT_TRUE(manager_.cacheWindow(kWindowId, false));
  EXPECT_THAT(log_, IsEmpty()) << "recording builds nothing";
  removeThemeFile("default/main.xml");
  EXPECT_TRUE(manager_.cacheWindow(kWindowId, true)) << "a recorded window is not read again";
  skin();
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main", "look ok: text=Hi",
                                "done ok", "done main", "done window"));

  VRQTest::ScopedCapture capture;
  // No file is set for this id. Unlike skinWindow, which throws when a description is missing,
  // cacheWindow logs the failure and returns false.
  EXPECT_FALSE(manager_.cacheWindow(4242, false));
  EXPECT_TRUE(capture.logger().contains("Unable to parse the skin file for cacheing, filename="));
  // themeFile() is used because describe() would put the text inside a complete root. Here the
  // root and the container have to stay open, so that the file exists but cannot be parsed.
  themeFile("default/broken.xml", "<skindefinition version='1.0'><container>");
  listener_.files[4243] = L"broken.xml";
  EXPECT_FALSE(manager_.cacheWindow(4243, false));
}

TEST_F(SkinManagerThemeTest, AParseErrorDropsTheRecording) {
  control(6001, "ok").refusedProperties.insert(L"tooltip");
  okWindow("tooltip='no' text='Hi'");
  skin();
  ASSERT_THAT(listener_.errors, SizeIs(1));
  EXPECT_EQ(VRQ::Skin::ParseErrorType::Recoverable, listener_.errors[0].second);
  // An error met while reading carries its place in the file. Skinning goes on past it, since it
  // is recoverable.
  EXPECT_TRUE(listener_.errors[0].first.valid);

  // Read again, so the corrected description is what the window gets.
  okWindow("text='Corrected'");
  log_.clear();
  skin();
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main", "look ok: text=Corrected",
                                "done ok", "done main", "done window"));
  // The listener's list is not cleared in between, so a size of one means that the second reading
  // added no error.
  EXPECT_THAT(listener_.errors, SizeIs(1));
}

TEST_F(SkinManagerThemeTest, AnErrorDuringAReplayDropsTheRecording) {
  // The reference is kept so that the control can start refusing a property after a skinning
  // without errors has been recorded.
  FakeSkinControl& ok = control(6001, "ok");
  okWindow("tooltip='x' text='Hi'");
  skin();
  ASSERT_THAT(listener_.errors, IsEmpty());
  ok.refusedProperties.insert(L"tooltip");
  // This is the replay, and it meets the refusal. Rewriting the file afterwards would change
  // nothing if the recording were still there, so "Corrected" in the log shows that the error
  // dropped it.
  skin();
  EXPECT_THAT(listener_.errors, SizeIs(1));
  okWindow("text='Corrected'");
  log_.clear();
  skin();
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main", "look ok: text=Corrected",
                                "done ok", "done main", "done window"));
}

TEST_F(SkinManagerThemeTest, AMissingOrBrokenDescriptionIsNotFound) {
  control(6001, "ok");
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(skin(), SkinDescriptionNotFoundException);
  EXPECT_TRUE(capture.logger().contains(
      "Throwing SkinDescriptionNotFoundException(\"Skin description not found\") :  filename: main.xml"));

  // A file that exists but does not parse ends in the same exception as a missing one. The logged
  // text tells them apart, with "parsing failed" before the file name.
  themeFile("default/main.xml", "<skindefinition version='1.0'><container>");
  EXPECT_THROW(skin(), SkinDescriptionNotFoundException);
  EXPECT_TRUE(capture.logger().contains(
      "Throwing SkinDescriptionNotFoundException(\"Skin description not found\") :  parsing failed, filename: "
      "main.xml"));

  // The two failures must leave nothing behind under this window's id: once the description is
  // valid, the next skinning reads it and gives the full six lines, from createMainContainer to
  // "done window".
  okWindow("text='Hi'");
  log_.clear();
  skin();
  EXPECT_THAT(log_, SizeIs(6));
}

TEST_F(SkinManagerThemeTest, WithoutCachingAMissingDescriptionIsOnlyLogged) {
  manager_.setUseCaching(false);
  VRQTest::ScopedCapture capture;
  skin();
  EXPECT_TRUE(capture.logger().contains("Parsing failed for file main.xml"));
  // Even with nothing built the window is told that skinning has ended, and no exception reaches
  // the caller.
  EXPECT_THAT(log_, ElementsAre("done window"));

  control(6001, "ok");
  okWindow("text='Hi'");
  skin();
  // The skinning before this one succeeded. With caching on, it would have been replayed after the
  // file went; here the next call has to read the file and finds none.
  removeThemeFile("default/main.xml");
  log_.clear();
  skin();
  EXPECT_THAT(log_, ElementsAre("done window")) << "nothing was recorded";
}

TEST_F(SkinManagerThemeTest, PropertySetsMergeKeepingTheFirstValue) {
  // The second "font" set is merged into the first: size stays 10 rather than 12, and color is
  // added. "inner" stands inside "outer" but becomes a set of its own, and when it ends the
  // properties go to "outer" again, which is how z gets there after x.
  describe("fonts.xml",
           "<properties alias='font'><property name='size' value='10'/></properties>"
           "<properties alias='font'><property name='size' value='12'/><property name='color' value='1'/>"
           "</properties>"
           "<properties alias='outer'><property name='x' value='1'/>"
           "<properties alias='inner'><property name='y' value='2'/></properties>"
           "<property name='z' value='3'/></properties>");
  manager_.loadFonts();
  EXPECT_EQ((SkinManager::PropertySet{{L"color", L"1"}, {L"size", L"10"}}), set(L"font"));
  EXPECT_EQ((SkinManager::PropertySet{{L"x", L"1"}, {L"z", L"3"}}), set(L"outer"));
  EXPECT_EQ((SkinManager::PropertySet{{L"y", L"2"}}), set(L"inner"));
  // A name missing from a set gives an empty string, whereas a missing set throws.
  EXPECT_EQ(L"", SkinManager::getPropertySetStr(set(L"font"), L"missing"));
  EXPECT_EQ(L"10", SkinManager::getPropertySetStr(set(L"font"), L"size"));
  EXPECT_THAT(listener_.errors, IsEmpty());
}

TEST_F(SkinManagerThemeTest, UnknownSetsAndStrayPropertiesAreRefused) {
  VRQTest::ScopedCapture capture;
  // The exception is caught by hand because its text is checked as well as its type. FAIL() covers
  // the case where nothing is thrown.
  try {
    manager_.getPropertySet(L"nothing");
    FAIL() << "no set named nothing";
  } catch (const SkinDescriptionException& e) {
    EXPECT_STREQ("Unknown propertySet defined.", e.what());
  }

  control(6001, "ok");
  // Two mistakes in one description: a property outside any set, and a look that names an unknown
  // set. Each is reported as one error, and the `text` after the unknown set still reaches the
  // control.
  describe("main.xml",
           "<predef name='ok' type='t' comment=''/><property name='a' value='b'/>"
           "<container><component id='ok'><look propertyset='nothing' text='Hi'/></component></container>");
  skin();
  EXPECT_THAT(listener_.errors, SizeIs(2));
  EXPECT_TRUE(capture.logger().contains(
      "Throwing SkinDescriptionException(\"No current properties defined.\") : name: a, value: b"));
  EXPECT_TRUE(capture.logger().contains(
      "Throwing SkinDescriptionException(\"Unknown propertySet defined.\") :  property name: nothing"));
  EXPECT_THAT(log_, ElementsAre("createMainContainer -> main", "setParent ok under main", "look ok: text=Hi",
                                "done ok", "done main", "done window"));
}

class RecordingThemeChange : public SkinManager::IThemeChange {
 public:
  explicit RecordingThemeChange(SkinManager& manager) : manager_(manager) {}
  // Asks the manager for its path at the moment of the call instead of storing a name, so the
  // notes show whether listeners are told before or after the new path is set.
  void onThemeChange() override { seen.push_back(manager_.getThemePath()); }
  std::vector<std::wstring> seen;

 private:
  SkinManager& manager_;
};

TEST_F(SkinManagerThemeTest, AThemeChangeReadsTheNewThemesFiles) {
  control(6001, "ok");
  for (const std::string theme : {"blue", "green"}) {
    // Both files of a theme define "font": this one gives textfont, properties.xml adds textsize,
    // and the loaded set holds both. Each theme also has a panel set under its own name, which
    // shows later whether the other theme's sets have gone.
    describe("fonts.xml", "<properties alias='font'><property name='textfont' value='" + theme + "face'/></properties>",
             theme + "/default");
    describe("properties.xml",
             "<properties alias='" + theme + "panel'><property name='bgcolor' value='1,1,1'/></properties>"
             "<properties alias='font'><property name='textsize' value='9'/></properties>",
             theme + "/default");
    describe("main.xml",
             "<predef name='ok' type='t' comment=''/><container><component id='ok'><look text='" + theme +
                 "'/></component></container>",
             theme + "/default");
  }
  RecordingThemeChange listener(manager_);
  manager_.themeChangeHandlers.add(&listener);
  const std::wstring blue = themePath() + L"blue/";
  const std::wstring green = themePath() + L"green/";
  std::wstring text;

  // As the view manager sets a theme up, and then changes it.
  manager_.setThemeSearchPaths({L"default"});
  manager_.setThemePath(blue);
  // The order matters: loadFonts starts the sets afresh and loadStyleProperties adds to what is
  // there. The other way round the panel set would be lost, as the end of this test shows.
  manager_.loadFonts();
  manager_.loadStyleProperties();
  EXPECT_EQ((SkinManager::PropertySet{{L"textfont", L"blueface"}, {L"textsize", L"9"}}), set(L"font"));
  skin();
  window_.control("ok")->getProperty(L"text", text);
  EXPECT_EQ(L"blue", text);

  manager_.setThemeSearchPaths({L"default"});
  manager_.setThemePath(green);
  // Both themes use the same window id and the same main.xml, so the recording made for blue has
  // to go before the window is skinned for green.
  manager_.clearCache();
  manager_.loadFonts();
  manager_.loadStyleProperties();
  EXPECT_EQ((SkinManager::PropertySet{{L"textfont", L"greenface"}, {L"textsize", L"9"}}), set(L"font"));
  EXPECT_THROW(set(L"bluepanel"), SkinDescriptionException);
  EXPECT_EQ(1u, set(L"greenpanel").size());
  skin();
  window_.control("ok")->getProperty(L"text", text);
  EXPECT_EQ(L"green", text);
  // Listeners heard of each change while the old folder was still set.
  EXPECT_THAT(listener.seen, ElementsAre(themePath(), blue));

  // The style sets do not survive a later reading of the fonts.
  manager_.loadStyleProperties();
  manager_.loadFonts();
  EXPECT_THROW(set(L"greenpanel"), SkinDescriptionException);
  // The manager belongs to the fixture and outlives this local listener, so the listener is taken
  // off before it goes out of scope.
  manager_.themeChangeHandlers.remove(&listener);
}

TEST(DefaultThemeDescriptions, ReadWithoutErrors) {
  FakeSkinListener listener;
  SkinManager manager;
  // Set before anything is loaded, so that errors from both property files are collected and the
  // check for none covers them.
  manager.setEventListener(&listener);
  manager.setThemeSearchPaths({L"en", L"default"});
  VRQ::Skin::TcfReader themes;
  themes.populateThemes(VRQ::getInstallationPath() + L"/skins");
  manager.setThemePath(themes.getThemeInfo(L"Quenby").getPath());
  manager.loadFonts();
  manager.loadStyleProperties();
  EXPECT_THAT(listener.errors, IsEmpty());
  EXPECT_EQ(L"tahoma", SkinManager::getPropertySetStr(manager.getPropertySet(L"defaultfont"), L"textfont"));
  EXPECT_EQ(L"bold", SkinManager::getPropertySetStr(manager.getPropertySet(L"boldfont"), L"textstyle"));
  // Checks that the set exists and has content without fixing its values, which leaves the theme's
  // look free to change.
  EXPECT_FALSE(manager.getPropertySet(L"windowbackground").empty());
}

}  // namespace
}  // namespace skintest
