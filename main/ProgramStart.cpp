#include "ProgramStart.h"

#include "ProgramTitle.h"
#include "TMainForm.h"

void startProgram(LayoutFaces faces) {
    Application->Initialize(faces);
    Application->SetTitle(kProgramTitle);
    // The desktop gives the window its entry's name, icon and dock item by this name.
    Application->SetDesktopEntry(QStringLiteral(PIPECALC_APP_ID));
    Application->CreateForm(MainForm);
}
