// rivurazi-defaults: the command-line counterpart of the program's settings files.
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/defaults/defaults_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rivurazi::desktop::DefaultsTool(std::cout, std::cerr).run(args);
}
