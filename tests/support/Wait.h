// Waiting for a condition while events run, as QTRY_VERIFY and QTRY_COMPARE do, and failing
// as QVERIFY and QCOMPARE do. Qt's own macros keep their timeout in an int inside their
// expansion (from Qt 6.8 on, the count of a std::chrono duration, a long), which -Wconversion
// flags at every use in a test; these wait through QTest::qWaitFor instead.
#pragma once

#include <QTest>

// How long a wait may last: generous for a machine whose every core is busy. A wait ends as
// soon as its condition holds, so that the limit costs nothing when the test passes.
constexpr int waitLimit = 60000;

#define WAIT_VERIFY2_WITH_TIMEOUT(condition, message, milliseconds)                                \
    do {                                                                                           \
        static_cast<void>(                                                                         \
            QTest::qWaitFor([&] { return static_cast<bool>(condition); }, milliseconds));          \
        QVERIFY2(condition, message);                                                              \
    } while (false)

// These two wait up to waitLimit.
#define WAIT_VERIFY(condition)                                                                     \
    do {                                                                                           \
        static_cast<void>(                                                                         \
            QTest::qWaitFor([&] { return static_cast<bool>(condition); }, waitLimit));             \
        QVERIFY(condition);                                                                        \
    } while (false)

#define WAIT_COMPARE(actual, expected)                                                             \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, waitLimit));     \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
