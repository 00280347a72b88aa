#pragma once
// A data file chosen for opening that the recent-files list records with a
// design other than the current one: the check, and the question whether
// to give the data a new name or attach the current design to the file.

class QString;
struct RecentFile;
struct RecentFileList;

// Whether the list holds `path` with a design other than `current`.
bool ListedWithOtherDesign(const RecentFileList& recent, const QString& path, const RecentFile& current);

// "File naming conflict!": Yes gives the data a new name, No attaches the
// current design to the file's name, Cancel stops. Returns the answer.
int AskFileNamingConflict();
