#include "KestromProgram.h"
#include "web/RunWeb.h"

int main() { return ui::RunWeb(kestromProgram()); }
