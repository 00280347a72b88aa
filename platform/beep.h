#pragma once
// The system beep that answers a refused key. Headless runs cannot hear it,
// so every beep is also counted for the program's own checks.

// Sounds the beep and counts it.
void Beep();
// The beeps sounded so far in this run.
int beepCount();
