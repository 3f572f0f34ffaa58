#include "ProgramStart.h"

#include "ProgramTitle.h"
#include "TMainForm.h"

void startProgram(LayoutFaces faces) {
    Application->Initialize(faces);
    Application->SetTitle(kProgramTitle);
    Application->CreateForm(MainForm);
}
