/*
 * Sets up a working view manager for each test and tears it down in a fixed order. The constructor
 * loads the language strings, points the skins at the scratch folder and then builds the manager
 * over them. The kind functions return factories bound to this fixture: the objects they make
 * report to one shared journal, and controllers take their tags from one running counter. The
 * describe functions write skin files into the folder the skins search, and the lookups reach the
 * created objects by view id.
 */
#include "ViewTestFixture.h"

#include <cstdio>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinFilenamesMap.h"

namespace viewtest {

using VRQ::UI::ViewCreation;
using VRQ::UI::ViewKind;

ViewManagerFixture::ViewManagerFixture()
    : defaultAnswer_([this](win::ModalLoop& loop) {
        // The description is kept before the loop is ended, so a test can check afterwards which
        // boxes came up and in what order.
        boxes_.push_back(loop.description);
        loop.end(IDOK);
      }) {
  VRQ::Data::ResourcesManager& strings = VRQ::Data::ResourcesManager::instance();
  strings.setResourcesPath(VRQ::fromUtf8(QUENBY_VIEWS_LANG));
  strings.loadResourceFile(false);
  skins_.setThemeSearchPaths({L"default"});
  // Together with the "default" search path this leads to theme/default/, the folder describe()
  // writes to. The two must stay in step.
  skins_.setThemePath(folder_.wfile("theme") + L"/");
  views_.reset(new VRQ::UI::ViewManager(&host_, skins_));
  // The counter is static and outlives the fixture, so it is set again for each test.
  VRQ::UI::ViewManager::setViewIdCounter(15000);
}

ViewManagerFixture::~ViewManagerFixture() { stopViews(); }

void ViewManagerFixture::stopViews() {
  // A test may stop the views itself; the destructor's later call then finds no manager and
  // returns.
  if (!views_) return;
  // Views go first because a TestView holds a plain pointer to its controller.
  views_->destroyAllViews();
  views_->destroyAllControllers();
  views_.reset();
}

void ViewManagerFixture::describe(unsigned long viewId) {
  const std::wstring file = VRQ::Skin::SkinFilenamesMap::instance().getFilenameFromId(static_cast<int>(viewId));
  folder_.write("theme/default/" + VRQ::toUtf8(file),
                "<skindefinition version='1.0'><toplevelwindow><layout size='200,100'/>"
                "<container><look bgcolor='200,200,200'/></container></toplevelwindow></skindefinition>");
}

void ViewManagerFixture::undescribe(unsigned long viewId) {
  const std::wstring file = VRQ::Skin::SkinFilenamesMap::instance().getFilenameFromId(static_cast<int>(viewId));
  // The result is ignored, so removing a description that was never written is harmless.
  std::remove(folder_.file("theme/default/" + VRQ::toUtf8(file)).c_str());
}

ViewKind ViewManagerFixture::windowKind(bool many, bool reuse) {
  ViewKind kind;
  kind.many = many;
  kind.reuse = reuse;
  // The factories capture this fixture, so a kind must not be used after it is gone. Tags run 1,
  // 2, 3 in order of creation and identify controllers in the journal.
  kind.makeController = [this](const ViewCreation&) { return new TestController(journal_, nextTag_++); };
  kind.makeView = [this](const ViewCreation& c) { return new TestView(journal_, c.controller); };
  return kind;
}

ViewKind ViewManagerFixture::paneKind() {
  // Only the view factory is replaced below; the controller factory and both flags come from
  // windowKind.
  ViewKind kind = windowKind(false, true);
  kind.makeView = [this](const ViewCreation& c) { return new FloatingPane(journal_, static_cast<int>(c.viewId)); };
  return kind;
}

ViewKind ViewManagerFixture::dialogKind() {
  ViewKind kind;
  kind.makeController = [this](const ViewCreation&) { return new TestController(journal_, nextTag_++); };
  kind.makeView = [this](const ViewCreation& c) {
    return new TestDialog(journal_, static_cast<int>(c.viewId), c.parentWindow);
  };
  return kind;
}

void ViewManagerFixture::writeTheme(const std::string& name, const std::string& size, bool callDock) {
  folder_.write("themes/" + name + ".tcf", "[skininfo]\r\ntitle=" + name + "\r\nsubfolder=" + name +
                                               "\r\nversion=0.1\r\ncalldock=" + (callDock ? "1" : "0") + "\r\n");
  for (const char* file : {"callLogs.xml", "makeCall.xml"})
    folder_.write("themes/" + name + "/default/" + file,
                  "<skindefinition version='1.0'><toplevelwindow><layout size='" + size +
                      "'/><container><look bgcolor='1,2,3'/></container></toplevelwindow></skindefinition>");
  folder_.write("themes/" + name + "/default/fonts.xml", "<skindefinition version='1.0'></skindefinition>");
  folder_.write("themes/" + name + "/default/properties.xml", "<skindefinition version='1.0'></skindefinition>");
}

CRect ViewManagerFixture::clientOf(unsigned long id) {
  CRect r;
  // The view must exist and also be a CWnd, since the cast result is used unchecked.
  dynamic_cast<CWnd*>(views_->getView(id))->GetClientRect(&r);
  return r;
}

TestController* ViewManagerFixture::controllerOf(unsigned long id) {
  // Gives null when the controller is of another type.
  return dynamic_cast<TestController*>(views_->getController(id));
}

}  // namespace viewtest
