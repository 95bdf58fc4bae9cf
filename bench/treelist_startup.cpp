// The program's own start-up, ended at the first expose of its window.
#include "ExposeProbe.h"
#include "ui/Unit3.h"
#include "vcl/TApplication.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    installExposeProbe();
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(Form1);
    return Application->Run();
}
