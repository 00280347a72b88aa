#pragma once
// What the programs ask of the installed word processor before any document
// is written: its version, and whether a session of it is open.

// The version the Word stand-in reports. The environment variable
// WORD_VERSION chooses one: 2, 6, 7, 8, 9 or above, or -1 for none; any
// other text, or none, gives the newest object-model version.
constexpr int kNewestWordVersion = 16;
int ReportedWordVersion();

// The version that stands for no Word found, and the one a program records
// when it writes to none of the versions older than those it supports; the
// latter hides the Word commands of the windows.
constexpr int kNoWord = -1;
constexpr int kWordNotOffered = 0;

// How a document reaches a version of Word: by DDE strings (Word 2), by the
// Word.Basic object (Word 6 and 7), by the Word.Application object (Word 8
// and later), or not at all.
enum class WordInterface { None, Dde, WordBasicObject, Application };
WordInterface WordInterfaceOf(int version);

// Whether the stand-in holds a document session of this run. Sessions are
// opened by the document output and ended by closing Word.
bool WordSessionOpen();
void setWordSessionOpen(bool open);
