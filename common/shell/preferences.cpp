#include "common/shell/preferences.h"

#include "common/shell/shellstate.h"
#include "platform/settingsstore.h"

QString TruthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void ReadPreferences(const SettingsStore& store, const QString& localeSeparator,
                     Preferences& preferences)
{
    const QString trueText = TruthText(true);
    preferences.RunMaximizedSetting =
        TruthText(store.value(PreferenceName::RunMaximized) == trueText);

    preferences.OutlierCheckSetting = store.value(PreferenceName::OutlierCheck);
    preferences.OutlierCheck = preferences.OutlierCheckSetting != TruthText(false);

    preferences.ShowFsSetting = store.value(PreferenceName::ShowFsCheck);
    preferences.ShowSmallFs = preferences.ShowFsSetting == trueText;

    const QString style = store.value(PreferenceName::DecimalStyle);
    preferences.DecimalSeparator =
        (style == QLatin1String(",") || style == QLatin1String(".")) ? style : localeSeparator;

    preferences.LevelLabelsPreference = store.value(PreferenceName::UseLevelLabels) == trueText;
    preferences.LevelLabelsSetting = TruthText(preferences.LevelLabelsPreference);
}
