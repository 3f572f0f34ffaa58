#include "framework/StandardStreams.h"
#include "main/ProgramStart.h"

int main(int, char** argv) {
    keepStandardStreamsSafe();
    // The program takes no command line: Qt sees the program name only.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    TApplication application(argc, args);
    startProgram();
    return Application->Run();
}
