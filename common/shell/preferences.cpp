/*
 * Turns stored preference texts into the values the program works with, and writes single choices
 * back. Reading never fails on odd text: each preference has its own fallback.
 */
#include "common/shell/preferences.h"

#include "common/shell/shellstate.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

QString TruthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void ReadRunMaximized(const SettingsStore& store, Preferences& preferences)
{
    // Any text other than "True" becomes "False", so the setting holds one of these two.
    preferences.RunMaximizedSetting = TruthText(store.value(PreferenceName::RunMaximized) == TruthText(true));
}

void ReadPreferences(const SettingsStore& store, const QString& localeSeparator,
                     Preferences& preferences)
{
    const QString trueText = TruthText(true);
    ReadRunMaximized(store, preferences);

    preferences.OutlierCheckSetting = store.value(PreferenceName::OutlierCheck);
    // On unless the text is exactly "False", whereas ShowSmallFs below is off unless it is exactly
    // "True". An empty text thus gives true here and false there.
    preferences.OutlierCheck = preferences.OutlierCheckSetting != TruthText(false);

    preferences.ShowFsSetting = store.value(PreferenceName::ShowFsCheck);
    preferences.ShowSmallFs = preferences.ShowFsSetting == trueText;

    const QString style = store.value(PreferenceName::DecimalStyle);
    // Only a comma or a point is accepted; any other text, such as ";", gives the locale's
    // separator.
    preferences.DecimalSeparator =
        (style == QLatin1String(",") || style == QLatin1String(".")) ? style : localeSeparator;

    preferences.LevelLabelsPreference = store.value(PreferenceName::UseLevelLabels) == trueText;
    preferences.LevelLabelsSetting = TruthText(preferences.LevelLabelsPreference);
}

// Does not touch Preferences: the caller sets the value there itself, which is why the choice
// holds for the session when storing fails. Only BasicError is handled; other exceptions pass to
// the caller.
void StorePreference(SettingsStore& store, const QString& name, const QString& text)
{
    try {
        store.setValue(name, text);
    } catch (const BasicError& error) {
        prompter().MsgBox(QStringLiteral("The program ran into a minor problem attempting to "
                                         "store your choice (")
                              + error.description()
                              + QStringLiteral(").  The choice holds until you close the "
                                               "program."),
                          MsgBoxStyle::OKOnly, QStringLiteral("Error in Saving!"));
    }
}
