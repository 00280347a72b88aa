#pragma once
// The operating-system services the shell asks for. On this platform the
// decimal separator is the program's own (every conversion reads it; the
// user's system settings are never touched), the operating-system family is
// "NT", NumLock is left as the user has it, and the word processor is the
// Word stand-in.

#include <QString>

class Shell;
struct SystemState;

// The decimal separator of the user's locale.
QString GetLocaleDecimalSeparator();
// Sets the process's decimal separator; an empty text changes nothing.
void SetDecimalSeparator(const QString& separator);

// The operating-system family, also kept in `WindowsPlatform`.
QString GetWindowsPlatform(SystemState& system);

// NumLock is never forced, so nothing is restored at exit.
void ForceNumLockOn(SystemState& system);
void RestoreNumLock(const SystemState& system);

// `WordVersion` from the Word stand-in.
void DetectWordVersion(SystemState& system);

// The printer set-up dialog on the helper window's common dialog. A cancel is
// silent; any other failure shows "Error #" and its number.
void ShowPrinterSetup(Shell& shell);

// `WordDocumentDir` := the folder part of `WordDocument`, ending in "/";
// unchanged when the path has no folder part.
void WordDocumentFolder(SystemState& system);
