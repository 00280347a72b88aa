#include "platform/workprogress.h"

namespace {

WorkProgress* installed = nullptr;

}  // namespace

void ReportWorkProgress(qint64 done, qint64 total)
{
    if (installed)
        installed->report(done, total);
}

WorkProgressScope::WorkProgressScope(WorkProgress& progress) : previous_(installed)
{
    installed = &progress;
}

WorkProgressScope::~WorkProgressScope()
{
    installed = previous_;
}
