// SPDX-License-Identifier: MIT
#include "service/sandboxes/PushSandboxCommand.h"

#include <iostream>

// Runs the push sandbox as a single-command program, handing over the arguments without the
// program name.
int main(int argc, char** argv)
{
    velmora::service::PushSandboxCommand command;
    return velmora::cli::runSingleCommand("velmora-push-sandbox", command, {argv + 1, argv + argc}, std::cout,
                                          std::cerr);
}
