#!/usr/bin/env python3
"""Writes the call sounds of the Standard ring-tone theme into a folder, as
8 kHz mono 16-bit WAV files: ring, ring-back, busy, call done, call waiting
(once and looped), call pickup, transfer received, and the precedence ring,
ring-back, call-waiting and preemption tones (connected and held), and the
client's start-up, reminder-ring, instant-message and sharing sounds. Run at
build time:

    make_call_sounds.py OUTPUT_FOLDER
"""
import math
import os
import struct
import sys

RATE = 8000
LEVEL = 0.3  # of full scale, shared by the tones of a chord


def tone(freqs, seconds):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        v = sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / max(1, len(freqs))
        # 5 ms ramps keep the edges from clicking.
        ramp = min(1.0, i / 40.0, (n - 1 - i) / 40.0)
        out.append(v * LEVEL * ramp)
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(path, samples):
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


SOUNDS = {
    # The ring of an incoming call and the ring-back of an outgoing one.
    "Ringin": tone([440, 480], 1.0) + silence(2.0),
    "Ringback": tone([440, 480], 1.0) + silence(3.0),
    "BusyTone": (tone([480, 620], 0.5) + silence(0.5)) * 3,
    "CallDone": tone([660], 0.15) + tone([550], 0.15) + tone([440], 0.3),
    "CWTone": tone([440], 0.3) + silence(0.1) + tone([440], 0.3),
    "CWToneLoop": tone([440], 0.3) + silence(0.1) + tone([440], 0.3) + silence(5.0),
    "CallPickup": tone([880], 0.12) + silence(0.08) + tone([880], 0.12),
    "XferReceived": tone([523], 0.12) + tone([659], 0.12) + tone([784], 0.2),
    "PrecedenceRingin": (tone([440], 0.25) + tone([660], 0.25)) * 2 + silence(1.5),
    "PrecedenceRingback": (tone([440], 0.25) + tone([660], 0.25)) * 2 + silence(2.5),
    "PrecedenceCWTone": (tone([440], 0.15) + tone([660], 0.15)) * 2,
    "PreemptionTone": tone([440, 620], 1.5),
    # A held call's party hears the preemption in short bursts.
    "PreemptionToneHeld": (tone([440, 620], 0.25) + silence(0.25)) * 3,
    # The sounds of the client rather than of a call: its start, a reminder
    # that calls are forwarded, an instant message and a sharing invitation.
    "Startup": tone([523], 0.12) + tone([659], 0.12) + tone([784], 0.12) + tone([1047], 0.3),
    "ReminderRing": tone([440, 480], 0.5),
    "IncomingIM": tone([988], 0.08) + silence(0.04) + tone([1319], 0.12),
    "IncomingSharing": tone([659], 0.1) + tone([880], 0.15),
}

# The same sounds under the file names a ring-tone theme gives its events,
# so that the Standard folder is a theme the ring-tone preferences offer.
THEME_FILES = {
    "ringin": "Ringin",
    "ringout": "Ringback",
    "busyTone": "BusyTone",
    "clearBack": "CallDone",
    "cWT": "CWTone",
    "cWTBuzz": "CWTone",
    "msgin": "IncomingIM",
    "HHstartup1": "Startup",
    "sharing": "IncomingSharing",
    "done": "XferReceived",
}


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(argv[1], name + ".wav"), samples)
    for name, sound in THEME_FILES.items():
        write(os.path.join(argv[1], name + ".wav"), SOUNDS[sound])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
