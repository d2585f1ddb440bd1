/*
 * Writes three linked skin descriptions into a scratch folder and returns the event lines that
 * parsing main.xml should give. The XML and the expected list mirror each other, so an element
 * added to one needs its lines at the same place in the other.
 */
#include "SkinFixtures.h"

#include "support/ScratchFolder.h"

namespace skintest {

std::vector<std::string> writeEveryElementFixture(const VRQTest::ScratchFolder& folder) {
  folder.write("fragment.xml",
               "<skindefinition version='1.0'><container id='Fragment'><component id='inner'/></container>"
               "</skindefinition>");
  folder.write("pane.xml", "<skindefinition version='1.0'><container id='PaneBody'/></skindefinition>");
  // The mixed case is deliberate input: ids, types and attribute names come out in lower case
  // (OkButton gives okbutton, Text gives text), and so does the property value Arial. Look values
  // such as IDS_OK and the predef comment keep their case.
  folder.write("main.xml",
               "<?xml version='1.0' encoding='UTF-8'?>\n"
               "<skindefinition version='1.0'>\n"
               "  <predefs>\n"
               "    <predef name='OkButton' type='SkinButton,2' comment='The OK button'/>\n"
               "  </predefs>\n"
               "  <properties alias='Title'>\n"
               "    <property name='TextFont' value='Arial'/>\n"
               "  </properties>\n"
               "  <toplevelwindow>\n"
               "    <look background='Back.PNG'/>\n"
               "    <container id='Main'>\n"
               "      <component id='OkButton'>\n"
               "        <look Text='IDS_OK' image='ok.png'/>\n"
               "        <layout location='10, 20'/>\n"
               "      </component>\n"
               "      <static type='Text'><look text='Hello'/></static>\n"
               "      <container><include file='fragment.xml'/></container>\n"
               "      <subwindow id='Pane'/>\n"
               "    </container>\n"
               "    <viewcontainer id='Dock' view='Chat'><layout size='1,2'/></viewcontainer>\n"
               "  </toplevelwindow>\n"
               "</skindefinition>\n");
  // Each look attribute gives its preprocess line and then its look line before the next attribute
  // starts, while layout attributes have no preprocess step. An include has no closing line: after
  // the inner component, the first /container closes Fragment and the second closes the container
  // around the include. A sub-window is wrapped in a component of the same id, so it opens with
  // two lines and closes with two in reverse order.
  return {"predef okbutton skinbutton,2 The OK button",
          "properties title",
          "property textfont=arial",
          "/properties",
          "toplevelwindow",
          "preprocess background=Back.PNG",
          "look background=Back.PNG",
          "container main",
          "component okbutton",
          "preprocess text=IDS_OK",
          "look text=IDS_OK",
          "preprocess image=ok.png",
          "look image=ok.png",
          "layout location=10, 20",
          "/component",
          "static text",
          "preprocess text=Hello",
          "look text=Hello",
          "/static",
          "container",
          "include fragment.xml",
          "container fragment",
          "component inner",
          "/component",
          "/container",
          "/container",
          "component pane",
          "subwindow pane",
          "container panebody",
          "/container",
          "/subwindow",
          "/component",
          "/container",
          "viewcontainer dock chat",
          "layout size=1,2",
          "/viewcontainer",
          "/toplevelwindow"};
}

}  // namespace skintest
