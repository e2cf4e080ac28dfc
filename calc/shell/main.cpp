#include "KestromProgram.h"
#include "desktop/RunDesktop.h"

int main()
{
    return ui::RunDesktop(kestromProgram());
}
