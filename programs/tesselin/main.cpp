// Tesselin: functional measurement.

#include "common/shell/programmain.h"
#include "programs/tesselin/tesselinstartwindow.h"
#include "programs/tesselin/tesselinprogram.h"

// Keeps the program's state alive in main while RunProgram runs, because the callback that starts
// Tesselin and returns its start window captures it by reference.
int main(int argc, char** argv)
{
    tesselin::TesselinProgram program;
    return RunProgram(argc, argv, QStringLiteral("Tesselin"), [&](const QString& folder) {
        tesselin::Main(program, folder);
        return static_cast<QWidget*>(program.startWindow.data());
    });
}
