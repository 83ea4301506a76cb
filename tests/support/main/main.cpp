#include "platform/process/Task.h"
#include "tests/support/desktop/ThrowawayDesktop.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList selectedTests(const testing::UnitTest &tests) {
    QStringList names;
    for (int suiteIndex = 0; suiteIndex < tests.total_test_suite_count(); ++suiteIndex) {
        const testing::TestSuite *suite = tests.GetTestSuite(suiteIndex);
        for (int index = 0; index < suite->total_test_count(); ++index) {
            if (const testing::TestInfo *test = suite->GetTestInfo(index); test->should_run())
                names.append(QString(suite->name()) + '.' + test->name());
        }
    }
    return names;
}

/// Gives a test its desktop and its application object. When several are selected, each gets a process of its own,
/// as under CTest, so that no test sees the files or the shared instances of another.
class Isolation : public testing::EmptyTestEventListener {
public:
    explicit Isolation(char **argv) : m_argv(argv) {}

    void OnTestProgramStart(const testing::UnitTest &tests) override {
        if (const QStringList names = selectedTests(tests); names.size() > 1) {
            const auto fails = [this](const QString &name) {
                const bool failed = QProcess::execute(m_argv[0], {"--gtest_brief=1", "--gtest_filter=" + name}) != 0;
                std::printf("%s %s\n", failed ? "FAILED" : "passed", qPrintable(name));
                std::fflush(stdout);
                return failed;
            };
            std::exit(std::ranges::count_if(names, fails) > 0);
        }
        using enum ThrowawayDesktop::Display;
        m_desktop.emplace(NADRIX_TEST_DISPLAY ? xvfb : none);
        m_application.reset(NADRIX_TEST_DISPLAY ? new QApplication(m_argc, m_argv)
                                                : new QCoreApplication(m_argc, m_argv));
        if (NADRIX_TEST_DISPLAY)
            installTheme();
    }

    void OnTestProgramEnd(const testing::UnitTest &) override {
        // What a test started may still be on its way; cut off, it would count as leaked.
        if (!QTest::qWaitFor([] { return unfinishedTasks() == 0; }, 10'000))
            std::fprintf(stderr, "%d started tasks had not ended.\n", unfinishedTasks());
        m_application.reset();
        m_desktop.reset();
    }

private:
    int m_argc = 1;
    char **m_argv;
    std::optional<ThrowawayDesktop> m_desktop;
    std::unique_ptr<QCoreApplication> m_application;
};

} // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation(argv));
    return RUN_ALL_TESTS();
}
