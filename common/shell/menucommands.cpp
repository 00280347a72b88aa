/*
 * Carries out two menu commands on the shell's shared state: one changes, stores and applies the
 * maximized preference, the other opens the local help file.
 */
#include "common/shell/menucommands.h"

#include "common/shell/preferences.h"
#include "common/shell/shell.h"
#include "platform/browser.h"

#include <QUrl>
#include <QWidget>

void SwitchRunMaximized(Shell& shell, QWidget* window, bool on)
{
    Preferences& p = shell.preferences;
    p.RunMaximizedSetting = TruthText(on);
    StorePreference(shell.settings(), PreferenceName::RunMaximized, p.RunMaximizedSetting);
    if (on)
        window->showMaximized();
    else
        window->showNormal();
    // Cleared last, so that later resizes lay the controls out again.
    shell.layout.LoadingForm = false;
}

void OpenOnlineInformation(const Shell& shell)
{
    QUrl url = QUrl::fromLocalFile(shell.system.HelpFilePath);
    // Set separately, because fromLocalFile would take a "#" as part of the file name.
    url.setFragment(QStringLiteral("questions"));
    OpenInBrowser(url);
}
