// libFuzzer driver: any bytes as the settings file of a program of each
// recent-files layout, read as at start-up. The first byte chooses the
// layout: "T" subjects over time (three between factors, as Quendle), "G"
// groups (300 groups, as Darrowin), "L" groups with their design type (as
// Lisketh), "B" crossed factors (eight, as
// Brimmeck), anything else crossed factors (six, as Tesselin); the rest is
// the file. Every entry the list keeps must be a design the program's
// questions accept, and nothing may be made from a count before it is
// checked: run under an allocation cap (ASAN_OPTIONS=max_allocation_size_mb),
// a count out of reach that is allocated from ends the run.

#include "fuzz/settingsinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    RecordLayout layout = RecordLayout::Factorial;
    int most = 6;
    switch (data[0]) {
    case 'T': layout = RecordLayout::SubjectsOverTime; most = 3; break;
    case 'G': layout = RecordLayout::Groups; most = 300; break;
    case 'L': layout = RecordLayout::GroupsWithDesignType; most = 300; break;
    case 'B': most = 8; break;
    default: break;
    }
    return settingsinput::readSettingsFile(data + 1, size - 1, QStringLiteral("Recent_Setup"), most,
                                           layout);
}
