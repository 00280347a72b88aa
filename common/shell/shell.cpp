#include "common/shell/shell.h"

#include "common/shell/hiddenhelperwindow.h"
#include "platform/settingsstore.h"

Shell::Shell(ProgramProfile p, ShellProgram& program) : profile(std::move(p)), program_(program) {}

Shell::~Shell()
{
    // Windows still loaded when the shell goes (a test that ends without an
    // exit), or unloaded but not yet deleted, must not outlive the state
    // they point into.
    windows.deleteAll();
}

SettingsStore& Shell::settings()
{
    if (!settings_)
        settings_ = std::make_unique<SettingsStore>(profile.settingsApplication);
    return *settings_;
}

void Shell::loadHelperWindow()
{
    if (helperWindow_)
        return;
    helperWindow_ = new HiddenHelperWindow(*this);
}

QIcon Shell::icon() const
{
    return helperWindow_ ? helperWindow_->windowIcon() : QIcon();
}

ProportionalLayout::Design Shell::windowDesign(double widthTwips, double heightTwips, bool centred,
                                               QStringList noFont) const
{
    ProportionalLayout::Design design;
    design.widthTwips = widthTwips;
    design.heightTwips = heightTwips;
    design.centred = centred;
    design.icon = icon();
    design.noFont = std::move(noFont);
    design.runMaximized = preferences.RunMaximizedSetting;
    return design;
}
