// The main function of a window test: the application object first, as in the program.
#pragma once

#include "vcl/TApplication.h"

#include <QTest>

#define TREELIST_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char* argv[]) {                                                             \
        TApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
