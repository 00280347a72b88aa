// Writes the program's critical-value table file: the one-tailed and the
// two-tailed .05 points of W at every pair of table axis positions.
//   make_criticalw_table <path of Hollendt.tbl>

#include "programs/hollendt/tools/criticalw.h"

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <table file>\n", argv[0]);
        return 2;
    }
    using namespace hollendt;
    try {
        WriteFileAtomically(QString::fromLocal8Bit(argv[1]),
                            CriticalValueTablesText(tablemaker::ComputeCriticalValueTables()));
    } catch (const BasicError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error.description()));
        return 1;
    }
    return 0;
}
