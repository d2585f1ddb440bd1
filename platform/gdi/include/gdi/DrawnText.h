#pragma once
// The text drawn onto surfaces, for tests that read what a person would see.
// Every run of text drawn (TextOut, ExtTextOut, each line of DrawText) goes to
// the recorder when one is set. A program started with QUENBY_DRAWN_TEXT
// naming a file starts with a recorder that appends each run to that file as
// one UTF-8 line, so a test in another process can scan what it showed.

namespace gdi {

using DrawnTextRecorder = void (*)(const wchar_t* text, int count);

// Null removes the recorder. Runs may be drawn on any thread.
void setDrawnTextRecorder(DrawnTextRecorder recorder);

// Called by the text drawing itself.
void recordDrawnText(const wchar_t* text, int count);

}  // namespace gdi
