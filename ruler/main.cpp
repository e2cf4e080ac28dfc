#include "TarvelProgram.h"
#include "desktop/RunDesktop.h"

int main(int argc, char** argv)
{
    return ui::RunDesktop(tarvelProgram(), argc, argv);
}
