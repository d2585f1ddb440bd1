#pragma once
// A whiteboard holding one shape of every kind, as the other party sends
// them, for the pictures of the window; a click at kOvalClick selects the
// outline oval.

namespace VRQTest {

const char* const kEveryKindLines[] = {
    "<Line name=\"comm_final#1\" color=\"-16776961\" width=\"3\" startx=\"0.04\" starty=\"0.05\" endx=\"0.4\" "
    "endy=\"0.3\"/>",
    "<Rectangle name=\"comm_final#2\" color=\"-65536\" width=\"2\" startx=\"0.5\" starty=\"0.05\" endx=\"0.8\" "
    "endy=\"0.3\"/>",
    "<SolidRect name=\"comm_final#3\" color=\"-16744448\" startx=\"0.84\" starty=\"0.05\" endx=\"0.98\" "
    "endy=\"0.25\"/>",
    "<Oval name=\"comm_final#4\" color=\"-8388480\" width=\"2\" startx=\"0.04\" starty=\"0.4\" endx=\"0.3\" "
    "endy=\"0.7\"/>",
    "<Blob name=\"comm_final#5\" color=\"-14336\" startx=\"0.34\" starty=\"0.4\" endx=\"0.5\" endy=\"0.65\"/>",
    "<Polygon name=\"comm_final#6\" color=\"-16777088\" width=\"2\" px0=\"0.6\" py0=\"0.4\" px1=\"0.8\" "
    "py1=\"0.45\" px2=\"0.7\" py2=\"0.7\"/>",
    "<SolidPoly name=\"comm_final#7\" color=\"-16744320\" px0=\"0.82\" py0=\"0.45\" px1=\"0.98\" py1=\"0.5\" "
    "px2=\"0.9\" py2=\"0.75\" px3=\"0.84\" py3=\"0.7\"/>",
    "<Text name=\"comm_final#8\" color=\"-16777216\" startx=\"0.06\" starty=\"0.8\" endx=\"0.3\" endy=\"0.85\" "
    "string=\"Hello &quot;team&quot;\"/>",
};

constexpr int kOvalClickX = 85;
constexpr int kOvalClickY = 201;

}  // namespace VRQTest
