#!/usr/bin/env python3
"""Writes Setup's wizard skins (the frame "PropertySheet.xml", the twenty
page skins and "fonts.xml") and draws their two pictures (the side banner of
the welcome and result pages, the header strip of the inner pages) into
Setup's default theme folder. Run it after changing a page's layout:

    tools/setup_wizard_skins.py resources/setup/default
"""

import math
import os
import sys

from skin_images import arc, coverage, over, png, shaded

WIDTH, HEIGHT = 499, 346
BAND = 312          # the button band starts here
BANNER = (164, BAND)
HEADER = (WIDTH, 58)
INK = "32,48,96"
TEXT = "0,0,0"
GREY = "96,104,120"
WHITE = "255,255,255"
BAND_BG = "240,242,247"
FACE = "Tahoma"

# Page id, skin file, skin name, kind ("outer": banner, "inner": header),
# the forward button's text key, and the page's own elements.
PAGES = []


def page(id, skin_file, name, kind, forward, body, header=None):
    PAGES.append(dict(id=id, file=skin_file, name=name, kind=kind, forward=forward, body=body, header=header))


def text(key, x, y, w, h, size=11, style=None, colour=TEXT, multiline=False):
    s = f'textstyle="{style}" ' if style else ""
    m = ' multiline="true"' if multiline else ""
    return (f'    <static type="text">\n      <look text="{key}" textfont="{FACE}" textsize="{size}" {s}'
            f'textcolor="{colour}" transparent="true"{m}/>\n      <layout location="{x},{y}" size="{w},{h}"/>\n'
            f'    </static>\n')


def control(name, x, y, w, h, key=None, extra="", colour=TEXT):
    t = f'text="{key}" ' if key else ""
    c = f' textcolor="{colour}"' if colour else ""
    return (f'    <component id="{name}">\n      <look {t}textfont="{FACE}" textsize="11"{c}{extra}/>\n'
            f'      <layout location="{x},{y}" size="{w},{h}"/>\n    </component>\n')


def outer(title, *texts):
    """The welcome and result pages' texts beside the banner."""
    out = text(title, 180, 20, 300, 44, size=14, style="bold", colour=INK, multiline=True)
    y = 76
    for key, h in texts:
        out += text(key, 180, y, 300, h, multiline=True)
        y += h + 10
    return out


def inner(header, subheader):
    return (text(header, 16, 10, 400, 18, size=12, style="bold", colour=INK) +
            text(subheader, 28, 30, 400, 24, colour=GREY, multiline=True))


page(101, "WelcomeDialog.xml", "welcomePage", "outer", "INSTALLER_NEXT",
     outer("INSTALLER_WELCOME", ("WELCOME_TEXT", 48)) + text("WELCOME_LEGALWARNING", 180, 250, 300, 40, size=10,
                                                                   colour=GREY, multiline=True))
page(102, "LicenseDialog.xml", "licensePage", "inner", "INSTALLER_NEXT",
     control("licenseLicenseRichEdit", 16, 70, 467, 170, colour=None) +
     control("licenseAcceptRadioButton", 16, 250, 467, 20, "LICENSE_ACCEPT", ' bgcolor="255,255,255"') +
     control("licenseDeclineRadioButton", 16, 274, 467, 20, "LICENSE_DECLINE", ' bgcolor="255,255,255"'),
     ("LICENSE_HEADER", "LICENSE_SUBHEADER"))
page(103, "ReadmeDialog.xml", "readmePage", "inner", "INSTALLER_NEXT",
     control("readmeReadMeRichEdit", 16, 70, 467, 226, colour=None),
     ("README_HEADER", "README_SUBHEADER"))
page(104, "DestFolderDialog.xml", "destFolderPage", "inner", "INSTALLER_NEXT",
     text("DESTFOLDER_INSTALLTO", 16, 84, 360, 18) +
     control("destFolderDestinationEdit", 16, 106, 370, 22, colour=None) +
     control("destFolderChangeButton", 396, 106, 87, 22, "DESTFOLDER_CHANGE",
             ' bgcolor="226,230,240" hoverbgcolor="210,216,232" clickbgcolor="196,204,224"', INK),
     ("DESTFOLDER_HEADER", "DESTFOLDER_SUBHEADER"))
page(120, "SelectUsersDialog.xml", "selectUsersPage", "inner", "INSTALLER_NEXT",
     text("SELECTUSERS_LINE1", 16, 84, 460, 18) +
     control("selectUsersCurrentRadioButton", 32, 112, 440, 20, "SELECTUSERS_CURRENT", ' bgcolor="255,255,255"') +
     control("selectUsersAllRadioButton", 32, 138, 440, 20, "SELECTUSERS_ALL", ' bgcolor="255,255,255"'),
     ("SELECTUSERS_HEADER", "SELECTUSERS_SUBHEADER"))
# The optional components come last, their heading a component of the page's:
# a package without them has the page hide both, leaving no gap.
page(105, "AddTasksDialog.xml", "addTasksPage", "inner", "INSTALLER_NEXT",
     text("ADDTASKS_WINDOWHEADER", 16, 70, 460, 18, style="bold", colour=INK) +
     text("ADDTASKS_ADDITIONAL", 16, 96, 460, 16, colour=GREY) +
     control("addTasksDesktopIconCheckbox", 32, 114, 440, 20, "ADDTASKS_DESKTOPICON", ' bgcolor="255,255,255"') +
     text("ADDTASKS_AUTOSTART", 16, 146, 460, 16, colour=GREY) +
     control("addTasksLaunchAtStartupCheckbox", 32, 164, 440, 20, "ADDTASKS_LAUNCHATSTARTUP",
             ' bgcolor="255,255,255"') +
     control("addTasksOptionalHeading", 16, 196, 460, 16, "ADDTASKS_OPTIONAL", ' transparent="true"', GREY) +
     control("addTasksOutlookAddinCheckbox", 32, 214, 440, 20, "ADDTASKS_OUTLOOKADDIN", ' bgcolor="255,255,255"'),
     ("ADDTASKS_HEADER", "ADDTASKS_SUBHEADER"))
page(106, "ReadyToInstallDialog.xml", "readyToInstallPage", "inner", "INSTALLER_INSTALL",
     text("READYTOINSTALL_TEXT", 16, 70, 467, 44, multiline=True) +
     control("readyToInstallInfoEdit", 16, 122, 467, 174, extra=' bgcolor="248,249,252" multiline="true"'),
     ("READYTOINSTALL_HEADER", "READYTOINSTALL_SUBHEADER"))


def progress_body(prefix, pleasewait):
    return (text(pleasewait, 16, 76, 467, 36, multiline=True) +
            control(prefix + "StatusText", 16, 128, 467, 36, None, ' bgcolor="255,255,255" multiline="true"') +
            control(prefix + "ProgressBar", 16, 172, 467, 18, extra=' color="44,110,200" bgcolor="232,236,244"'))


page(107, "InstallProgressDialog.xml", "installProgressPage", "inner", "INSTALLER_NEXT",
     progress_body("installProgress", "INSTALLPROGRESS_PLEASEWAIT"),
     ("INSTALLPROGRESS_HEADER", "INSTALLPROGRESS_SUBHEADER"))
page(108, "CompleteDialog.xml", "completePage", "outer", "INSTALLER_FINISH",
     outer("COMPLETE_HEADER", ("COMPLETE_SUBHEADER", 48)) +
     control("completeLaunchCheckbox", 180, 150, 300, 20, "COMPLETE_LAUNCH", ' bgcolor="255,255,255"') +
     control("completeReadmeCheckbox", 180, 176, 300, 20, "COMPLETE_README", ' bgcolor="255,255,255"'))
FAILED = [("FAILED_SUBHEADER", 32), ("FAILED_SUBSUBHEADER", 48), ("FAILED_SUBSUBSUBHEADER", 18)]
page(109, "FailedDialog.xml", "failedPage", "outer", "INSTALLER_FINISH", outer("COMPLETE_HEADER", *FAILED))
page(110, "MaintenanceWelcomeDialog.xml", "maintenanceWelcomePage", "outer", "INSTALLER_NEXT",
     outer("INSTALLER_WELCOME", ("MAINTENANCEWELCOME_TEXT", 48)))
# The two choices one after the other in the skin, their descriptions after
# them: a text between them would end their group, which the arrow keys
# move in.
page(111, "MaintenanceChoiceDialog.xml", "maintenanceChoicePage", "inner", "INSTALLER_NEXT",
     control("maintenanceChoiceRepairRadioButton", 16, 80, 460, 20, "MAINTENANCECHOICE_REPAIR_LABEL",
             ' textstyle="bold" bgcolor="255,255,255"') +
     control("maintenanceChoiceRemoveRadioButton", 16, 150, 460, 20, "MAINTENANCECHOICE_REMOVE_LABEL",
             ' textstyle="bold" bgcolor="255,255,255"') +
     text("MAINTENANCECHOICE_REPAIR_DESCRIPTION", 40, 102, 440, 32, multiline=True) +
     text("MAINTENANCECHOICE_REMOVE_DESCRIPTION", 40, 172, 440, 32, multiline=True),
     ("MAINTENANCECHOICE_HEADER", "MAINTENANCECHOICE_SUBHEADER"))
page(112, "ReadyToRepairDialog.xml", "readyToRepairPage", "inner", "INSTALLER_REPAIR",
     text("READYTOREPAIR_TEXT", 16, 70, 467, 44, multiline=True) +
     control("readyToRepairInfoEdit", 16, 122, 467, 174, colour=None),
     ("READYTOREPAIR_HEADER", "READYTOREPAIR_SUBHEADER"))
page(113, "RepairProgressDialog.xml", "repairProgressPage", "inner", "INSTALLER_NEXT",
     progress_body("repairProgress", "REPAIRPROGRESS_PLEASEWAIT"),
     ("REPAIRPROGRESS_HEADER", "REPAIRPROGRESS_SUBHEADER"))
page(114, "RepairCompleteDialog.xml", "repairCompletePage", "outer", "INSTALLER_FINISH",
     outer("REPAIRCOMPLETE_HEADER", ("REPAIRCOMPLETE_SUBHEADER", 48)))
page(115, "RepairFailedDialog.xml", "repairFailedPage", "outer", "INSTALLER_FINISH", outer("COMPLETE_HEADER", *FAILED))
page(116, "ReadyToRemoveDialog.xml", "readyToRemovePage", "inner", "INSTALLER_REMOVE",
     text("READYTOREMOVE_TEXT", 16, 76, 467, 60, multiline=True),
     ("READYTOREMOVE_HEADER", "READYTOREMOVE_SUBHEADER"))
page(117, "RemoveProgressDialog.xml", "removeProgressPage", "inner", "INSTALLER_NEXT",
     progress_body("removeProgress", "REMOVEPROGRESS_PLEASEWAIT"),
     ("REMOVEPROGRESS_HEADER", "REMOVEPROGRESS_SUBHEADER"))
page(118, "RemoveCompleteDialog.xml", "removeCompletePage", "outer", "INSTALLER_FINISH",
     outer("REMOVECOMPLETE_HEADER", ("REMOVECOMPLETE_SUBHEADER", 48)))
page(119, "RemoveFailedDialog.xml", "removeFailedPage", "outer", "INSTALLER_FINISH",
     outer("COMPLETE_HEADER", ("REMOVEFAILED_SUBHEADER", 32), ("REMOVEFAILED_SUBSUBHEADER", 48),
           ("REMOVEFAILED_SUBSUBSUBHEADER", 18)))

# The forward button's skin name where it is not "...NextButton".
FORWARD = {108: "FinishButton", 109: "FinishButton", 114: "FinishButton", 115: "FinishButton", 118: "FinishButton",
           119: "FinishButton", 112: "InstallButton", 116: "RemoveButton"}
PLAIN = ' bgcolor="226,230,240" hoverbgcolor="210,216,232" clickbgcolor="196,204,224"'
STRONG = ' textstyle="bold" bgcolor="44,82,160" hoverbgcolor="60,102,186" clickbgcolor="32,60,124"'


def buttons(p):
    prefix = p["name"][:-len("Page")]
    forward = prefix + FORWARD.get(p["id"], "NextButton")
    return (f'    <static type="rectangle">\n      <look bgcolor="196,204,224"/>\n'
            f'      <layout location="0,{BAND}" size="{WIDTH},1"/>\n    </static>\n'
            f'    <static type="rectangle">\n      <look bgcolor="{BAND_BG}"/>\n'
            f'      <layout location="0,{BAND + 1}" size="{WIDTH},{HEIGHT - BAND - 1}"/>\n    </static>\n' +
            control(prefix + "BackButton", 236, BAND + 9, 80, 22, "INSTALLER_BACK", PLAIN, INK) +
            control(forward, 320, BAND + 9, 80, 22, p["forward"], STRONG, WHITE) +
            control(prefix + "CancelButton", 408, BAND + 9, 80, 22, "INSTALLER_CANCEL", PLAIN, INK)), (
                prefix + "BackButton", forward, prefix + "CancelButton")


TYPES = {"Button": "SkinButton", "RadioButton": "SkinRadioButton", "Checkbox": "SkinCheckbox",
         "RichEdit": "SkinRichEdit", "Edit": "SkinEdit", "ProgressBar": "SkinProgressBar", "StatusText": "SkinStatic"}


def type_of(name):
    for ending, kind in TYPES.items():
        if name.endswith(ending):
            return kind
    return "SkinStatic"


def page_skin(p):
    band, names = buttons(p)
    body = p["body"]
    import re
    names = list(names) + re.findall(r'<component id="([a-zA-Z]+)"', body)
    predefs = "".join(f'  <predef name="{n}" type="{type_of(n)}" comment="page {p["id"]}"/>\n' for n in names)
    if p["kind"] == "outer":
        background = (f'    <static type="bitmap">\n      <look image="setup-banner.png"/>\n'
                      f'      <layout location="0,0" size="{BANNER[0]},{BANNER[1]}"/>\n    </static>\n')
    else:
        background = (f'    <static type="bitmap">\n      <look image="setup-header.png"/>\n'
                      f'      <layout location="0,0" size="{HEADER[0]},{HEADER[1]}"/>\n    </static>\n' +
                      inner(*p["header"]))
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- Setup\'s page {p["id"]}; written by '
            f'tools/setup_wizard_skins.py. -->\n<skindefinition version="1.0">\n{predefs}'
            f'  <look bgcolor="255,255,255"/>\n  <container>\n    <look bgcolor="255,255,255"/>\n'
            f'    <layout location="0,0" size="{WIDTH},{HEIGHT}"/>\n{background}{body}{band}'
            f'  </container>\n</skindefinition>\n')


FRAME_ORDER = ["welcomePage", "licensePage", "readmePage", "destFolderPage", "selectUsersPage", "addTasksPage",
               "readyToInstallPage", "installProgressPage", "completePage", "failedPage", "maintenanceWelcomePage",
               "maintenanceChoicePage", "readyToRepairPage", "repairProgressPage", "repairCompletePage",
               "repairFailedPage", "readyToRemovePage", "removeProgressPage", "removeCompletePage",
               "removeFailedPage"]


def frame_skin():
    predefs = "".join(f'  <predef name="{n}" type="SkinSubView" comment="a page"/>\n' for n in FRAME_ORDER)
    subs = "".join(f'    <component id="{n}">\n      <layout location="0,0" size="{WIDTH},{HEIGHT}"/>\n'
                   f'      <subwindow id="{n}"/>\n    </component>\n' for n in FRAME_ORDER)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- Setup\'s wizard frame: the twenty pages on top of each '
            f'other, one shown at a time; written by tools/setup_wizard_skins.py. -->\n<skindefinition version="1.0">\n'
            f'{predefs}  <toplevelwindow>\n    <look title="INSTALLER_TITLE" bgcolor="255,255,255"/>\n'
            f'    <layout size="{WIDTH},{HEIGHT}" minsize="{WIDTH},{HEIGHT}" maxsize="{WIDTH},{HEIGHT}"/>\n{subs}'
            f'  </toplevelwindow>\n</skindefinition>\n')


FONTS = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Setup's fonts: one property set per named font. -->
<skindefinition version="1.0">
  <properties alias="defaultfont">
    <property name="textfont" value="Tahoma"/>
    <property name="textsize" value="11"/>
  </properties>
  <properties alias="titlefont">
    <property name="textfont" value="Tahoma"/>
    <property name="textsize" value="14"/>
    <property name="textstyle" value="bold"/>
  </properties>
</skindefinition>
"""


def mark(px, py, cx, cy, scale):
    """The product mark: a dot with two waves going out to the upper right."""
    d = [math.hypot((px - cx) / scale + 10, (py - cy) / scale - 10) - 6]
    for r in (18, 30):
        d.append(arc((px - cx) / scale + cx, (py - cy) / scale + cy, cx - 10, cy + 10, r, 5, 85) - 3)
    return min(d) * scale


def banner_pixel(px, py):
    w, h = BANNER
    t = py / h
    colour = tuple(round(a + (b - a) * t) for a, b in zip((26, 46, 104), (52, 110, 190)))
    pixel = colour + (255,)
    # Soft rings from the lower left, a quiet pattern behind the mark.
    for r in (150, 190, 230):
        ring = abs(math.hypot(px + 20, py - h - 10) - r) - 1.2
        pixel = over((255, 255, 255), 0.10 * coverage(ring), pixel)
    m = coverage(mark(px, py, 82, 92, 1.2))
    pixel = over((255, 255, 255), m, pixel)
    if px > w - 3:
        pixel = over((44, 170, 190), 1.0, pixel)
    return pixel


def header_pixel(px, py):
    w, h = HEADER
    # White under the header's texts, fading to blue towards the mark.
    t = max(0.0, (px - 420) / (w - 420))
    pixel = tuple(round(a + (b - a) * t) for a, b in zip((255, 255, 255), (226, 234, 248))) + (255,)
    pixel = over((44, 82, 160), coverage(mark(px, py, w - 44, 28, 0.55)), pixel)
    if py > h - 2:
        pixel = over((44, 170, 190), 1.0, pixel)
    return pixel


def main(folder):
    os.makedirs(folder, exist_ok=True)

    def write(name, content):
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(os.path.join(folder, name), mode) as f:
            f.write(content)

    write("PropertySheet.xml", frame_skin())
    for p in PAGES:
        write(p["file"], page_skin(p))
    write("fonts.xml", FONTS)
    write("setup-banner.png", png(BANNER[0], BANNER[1], shaded(BANNER[0], BANNER[1], banner_pixel)))
    write("setup-header.png", png(HEADER[0], HEADER[1], shaded(HEADER[0], HEADER[1], header_pixel)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/setup/default")
