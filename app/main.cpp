// Starts the program: the application object, the one window, the event loop.
#include "ui/Unit3.h"
#include "vcl/TApplication.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(Form1);
    return Application->Run();
}
