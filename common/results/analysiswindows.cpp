/*
 * Shows an engine error in a message box, falling back on the standard text for its number when
 * the error carries no description of its own.
 */
#include "common/results/analysiswindows.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

void ReportEngineError(const BasicError& error, const QString& title)
{
    const QString text = error.description().isEmpty() ? BasicError::standardText(error.number())
                                                       : error.description();
    prompter().MsgBox(QStringLiteral("Error #") + Str(error.number()) + QStringLiteral(": ") + text,
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, title);
}
