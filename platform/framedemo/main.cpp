#include "FramedemoProgram.h"
#include "desktop/RunDesktop.h"

int main(int argc, char** argv)
{
    return ui::RunDesktop(framedemoProgram(), argc, argv);
}
