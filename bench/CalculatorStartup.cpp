// The program's own start-up (app/main.cpp) with the first-paint probe as its only addition.
#include "FirstPaintProbe.h"
#include "main/ProgramStart.h"
#include "main/TMainForm.h"

int main(int, char** argv) {
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    TApplication application(argc, args);
    startProgram();
    reportAtFirstPaint(*MainForm);
    return Application->Run();
}
