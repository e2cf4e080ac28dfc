#include "TarvelProgram.h"
#include "desktop/RunDesktop.h"

int main()
{
    return ui::RunDesktop(tarvelProgram());
}
