#include "FramedemoProgram.h"
#include "desktop/RunDesktop.h"

int main()
{
    return ui::RunDesktop(framedemoProgram());
}
