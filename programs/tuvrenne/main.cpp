// Tuvrenne: random Latin squares of size 3 to 50.

#include "common/shell/smallprogram.h"
#include "programs/tuvrenne/tuvrenneprogram.h"

int main(int argc, char** argv)
{
    tuvrenne::TuvrenneProgram program;
    return RunSmallProgram(argc, argv, program);
}
