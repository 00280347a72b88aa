#include "platform/programapplication.h"

#include "platform/basicerror.h"
#include "platform/fontconfiguration.h"
#include "platform/fontscaledstyle.h"
#include "platform/prompter.h"

#include <exception>

namespace {

// The number of a fault that carries none of its own.
constexpr int kInternalError = 51;

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Where no loader reads the font configuration beside the start, it is
    // read here, before any window measures a text.
    LoadFontConfigurationUnlessLoading();
    setStyle(new FontScaledStyle);
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const BasicError& error) {
        ShowRunTimeError(error.number(), error.description());
    } catch (const std::exception& error) {
        ShowRunTimeError(kInternalError, QStringLiteral("Internal error: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowRunTimeError(kInternalError, QStringLiteral("Internal error"));
    }
    return false;
}

void ShowRunTimeError(int number, const QString& text)
{
    prompter().MsgBox(QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(text),
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, QApplication::applicationName());
}
