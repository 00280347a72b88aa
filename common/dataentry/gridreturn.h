#pragma once
// The way back from the transformation and screening dialogs to the data
// grid: the grid shows the working scores again and the dialog closes.

class DataEntry;
class QWidget;

// Finished: the grid shows the working scores (transformed or screened).
// Revert: the accepted scores go back into the cell array, no
// transformation is in force any more, and the grid shows them.
// Either way the dialog is unloaded and the grid window shown again.
// `switching` marks the windows as switching while the grid comes back.
void ReturnToDataGrid(DataEntry& dataEntry, QWidget* dialog, bool revert, bool switching = true);
