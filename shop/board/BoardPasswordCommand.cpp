// SPDX-License-Identifier: MIT
#include "shop/board/BoardPasswordCommand.h"

#include "shop/board/PasswordHash.h"

#include <iostream>
#include <ostream>

namespace velmora::shop {

// Turns one line of standard input into one line of output, the hash made by hashPassword(), while
// a password that is too short gets a message on the error stream and a usage exit code.
std::string BoardHashPasswordCommand::summary() const
{
    return "Reads the board's password on standard input (one line) and prints its hash for the "
           "configuration's board.passwordHash.";
}

int BoardHashPasswordCommand::execute(const cli::CommandOptions&, std::ostream& out, std::ostream& err)
{
    std::string password;
    std::getline(std::cin, password);
    // Input with CRLF line ends leaves a carriage return after getline, which would otherwise be
    // hashed as part of the password.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.size() < 8) {
        err << "velmora-shop board hash-password: give a password of 8 characters or more on standard "
               "input\n";
        return cli::ExitUsage;
    }
    out << hashPassword(password) << "\n";
    return cli::ExitSuccess;
}

} // namespace velmora::shop
