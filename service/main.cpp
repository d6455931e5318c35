// SPDX-License-Identifier: MIT
#include "service/cli/ServiceCommands.h"

#include <iostream>

// Passes the arguments after the program name to the command runner and returns its result as exit
// status.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::cli::runCommand("velmora-service", velmora::service::serviceCommands(), args, std::cout,
                                    std::cerr);
}
