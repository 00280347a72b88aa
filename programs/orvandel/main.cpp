// Orvandel: the probability of at least one Type I error among K
// independent significance tests, and the per-test level that holds it at a
// chosen value.

#include "common/shell/smallprogram.h"
#include "programs/orvandel/orvandelprogram.h"

int main(int argc, char** argv)
{
    orvandel::OrvandelProgram program;
    return RunSmallProgram(argc, argv, program);
}
