// The data grid's commands that lead on to other windows or back to the
// start: the design specification, Restart, the transformation and
// screening dialogs, the plots and tables, printing, and help.

#include "common/dataentry/datascreen.h"
#include "common/dataentry/dataentry.h"
#include "common/dataentry/form2.h"
#include "common/dataentry/transformer.h"
#include "common/shell/exitroutine.h"
#include "common/shell/shell.h"
#include "common/shell/systemservices.h"
#include "platform/helpwindow.h"

#include <QPushButton>

void Form2::AnovaButton_Click()
{
    const DataEntryLinks& links = dataEntry_.links;
    if (!links.showDesignSpecification)
        return;
    if (shell_.results.EnablePlotsOnReturn) {
        shell_.results.EnablePlotsOnReturn = false;
        if (links.resetDesignSpecification)
            links.resetDesignSpecification();
    }
    Graphs->setEnabled(false);
    Tables->setEnabled(false);
    hide();
    links.showDesignSpecification();
}

void Form2::CancelButton_Click()
{
    ProblemFlags& flags = shell_.flags;
    flags.ExitRequested = false;
    if (shell_.PromptSaveChanges)
        shell_.PromptSaveChanges();
    if (flags.ExitCancelled) {
        flags.ExitCancelled = false;
        return;
    }
    ResetProblem(shell_);
    if (dataEntry_.links.showStartWindow)
        dataEntry_.links.showStartWindow();
}

void Form2::ContentsItem_Click()
{
    WinHelp(this, shell_.system.HelpFilePath, HelpCommand::HELP_CONTENTS);
}

void Form2::SearchItem_Click()
{
    WinHelp(this, shell_.system.HelpFilePath, HelpCommand::HELP_PARTIALKEY, QString());
}

void Form2::HowtoItem_Click()
{
    WinHelp(this, shell_.system.HelpFilePath, HelpCommand::HELP_HELPONHELP);
}

void Form2::Graphs_Click()
{
    if (dataEntry_.links.showPlots)
        dataEntry_.links.showPlots();
}

void Form2::Tables_Click()
{
    if (dataEntry_.links.showTables)
        dataEntry_.links.showTables();
}

void Form2::Transform_Click()
{
    AnovaButton->setFocus();
    hide();
    (new Transformer(dataEntry_))->show();
}

void Form2::DatascreenButton_Click()
{
    AnovaButton->setFocus();
    hide();
    (new Datascreen(dataEntry_))->show();
}

void Form2::printsetup_Click()
{
    ShowPrinterSetup(shell_);
}

void Form2::PrintItem_Click()
{
    if (dataEntry_.links.printData)
        dataEntry_.links.printData();
}

void Form2::NewWinword_Click()
{
    if (dataEntry_.links.newWordDocument)
        dataEntry_.links.newWordDocument();
}

void Form2::ExistingWinword_Click()
{
    if (dataEntry_.links.existingWordDocument)
        dataEntry_.links.existingWordDocument();
}

// The right button released over a button shows the button's help topic.
void Form2::Button_MouseUp(QPushButton* button)
{
    int topic = 0;
    if (button == DataOK)
        topic = 40;
    else if (button == Transform)
        topic = 50;
    else if (button == Graphs)
        topic = 460;
    else if (button == DatascreenButton)
        topic = 900;
    if (topic)
        ShowWhatsThisTopic(button, shell_.system.HelpFilePath, topic);
}
