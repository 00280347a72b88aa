// Glaswick: n independent random orderings of the integers 1 to K.

#include "common/shell/smallprogram.h"
#include "programs/glaswick/glaswickprogram.h"

int main(int argc, char** argv)
{
    glaswick::GlaswickProgram program;
    return RunSmallProgram(argc, argv, program);
}
