#pragma once
// What the programs ask of the installed word processor before any document
// is written: its version, and whether a session of it is open.

// The version the Word stand-in reports. The environment variable
// WORD_VERSION chooses one: 2, 6, 7, 8, 9 or above, or -1 for none; any
// other text, or none, gives the newest object-model version.
constexpr int kNewestWordVersion = 16;
int ReportedWordVersion();

// Whether the stand-in holds a document session of this run. Sessions are
// opened by the document output and ended by closing Word.
bool WordSessionOpen();
void setWordSessionOpen(bool open);
