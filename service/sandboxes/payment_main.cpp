// SPDX-License-Identifier: MIT
#include "service/sandboxes/PaymentSandboxCommand.h"

#include <iostream>

// Runs the payment sandbox as a single-command program, handing over the arguments without the
// program name.
int main(int argc, char** argv)
{
    velmora::service::PaymentSandboxCommand command;
    return velmora::cli::runSingleCommand("velmora-payment-sandbox", command, {argv + 1, argv + argc},
                                          std::cout, std::cerr);
}
