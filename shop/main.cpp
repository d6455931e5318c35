// SPDX-License-Identifier: MIT
#include "shop/ShopCommandLine.h"

#include <QCoreApplication>

#include <iostream>

// Creates the QCoreApplication first, then runs the command line without the program name.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    return velmora::shop::runShopCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
}
