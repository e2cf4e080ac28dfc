#include "TarvelProgram.h"
#include "web/RunWeb.h"

int main() { return ui::RunWeb(tarvelProgram()); }
