#pragma once
// Long work on the window's thread (a large table printed or written into a
// document) says how far it has come between its pieces. The window that
// runs the work installs a WorkProgress for its time: the window shows the
// progress, repaints, takes a click on its Cancel button and gives the work
// up by throwing BasicError 32755 (the error of a cancelled dialog, which
// every command ends silently) from the report. With none installed a
// report does nothing, so that the same work runs unwatched elsewhere.

#include <QtGlobal>

class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // `done` of `total` pieces of the work's current stage; a stage begins
    // with a report of none done. May throw BasicError 32755.
    virtual void report(qint64 done, qint64 total) = 0;
};

// Reports to the installed WorkProgress, if any.
void ReportWorkProgress(qint64 done, qint64 total);

// Installs `progress` for the scope's life.
class WorkProgressScope {
public:
    explicit WorkProgressScope(WorkProgress& progress);
    ~WorkProgressScope();
    WorkProgressScope(const WorkProgressScope&) = delete;
    WorkProgressScope& operator=(const WorkProgressScope&) = delete;

private:
    WorkProgress* previous_;
};
