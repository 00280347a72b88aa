/*
 * Passes progress reports from long work to whichever receiver is installed at the moment.
 */
#include "platform/workprogress.h"

namespace {

WorkProgress* installedProgress = nullptr;

}  // namespace

void ReportWorkProgress(qint64 done, qint64 total)
{
    if (installedProgress)
        installedProgress->report(done, total);
}

// Remembering the previous receiver lets scopes nest, provided they end in reverse order.
WorkProgressScope::WorkProgressScope(WorkProgress& progress) : previous_(installedProgress)
{
    installedProgress = &progress;
}

WorkProgressScope::~WorkProgressScope()
{
    installedProgress = previous_;
}
