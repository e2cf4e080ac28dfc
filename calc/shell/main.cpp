#include "KestromProgram.h"
#include "desktop/RunDesktop.h"

int main(int argc, char** argv)
{
    return ui::RunDesktop(kestromProgram(), argc, argv);
}
