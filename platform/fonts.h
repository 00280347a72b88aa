#pragma once
// The interface fonts the windows name ("MS Sans Serif", "Arial",
// "Courier New") stand for installed fonts of the same metrics where the
// system's font configuration has no alias of its own.

void InstallFontSubstitutes();
