#pragma once
// The preferences kept in the settings store, read once at start-up and
// written back by the start window's menu whenever one is switched.

#include <QString>

class SettingsStore;
struct Preferences;

// The stored value names. Values are the texts "True" and "False", and ","
// or "." for the decimal style.
namespace PreferenceName {
inline const QString RunMaximized = QStringLiteral("Run_Maximized");
inline const QString OutlierCheck = QStringLiteral("OutlierCheck");
inline const QString ShowFsCheck = QStringLiteral("ShowFsCheck");
inline const QString DecimalStyle = QStringLiteral("Change_Decimal_Style");
inline const QString UseLevelLabels = QStringLiteral("Use_Level_Labels");
}  // namespace PreferenceName

// Reads Run Maximized: "True" only for the exact stored text "True".
void ReadRunMaximized(const SettingsStore& store, Preferences& preferences);

// Reads the five preferences. Comparisons are exact: only "True" turns a
// switch on ("true" does not), only "False" turns the outlier check off, and
// only "," or "." chooses a decimal separator, else `localeSeparator` holds.
void ReadPreferences(const SettingsStore& store, const QString& localeSeparator,
                     Preferences& preferences);

// "True" or "False".
QString TruthText(bool value);

// Writes one preference. When the store cannot be written the user is told
// ("Error in Saving!") that the choice holds only until the program ends.
void StorePreference(SettingsStore& store, const QString& name, const QString& text);
