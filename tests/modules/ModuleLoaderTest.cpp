/*
 * Tests where LoadModule finds a module and what it reports when it cannot. TInstalled makes a
 * temporary bin folder with the installed-modules folder beneath it. A module installed there wins
 * over the build tree's copy, which is used only when none is installed. Failures come back as a
 * null instance with an error text, while file still names the file tried.
 */
#include "ModuleLoader.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testsupport::TTempDir;

namespace {

// An installed program: bin/ with its modules where the install puts them.
struct TInstalled {
    // bin is built from dir, which works because dir is declared first and so constructed first.
    TInstalled() : bin(QString::fromStdString(dir.Path()) + "/bin") {
        QDir().mkpath(bin);
        QDir().mkpath(Modules());
    }
    QString Modules() const {
        // cleanPath resolves any "." or ".." segments the configured relative folder adds to bin.
        return QDir::cleanPath(bin + "/" + QStringLiteral(CLIPWISE_INSTALLED_MODULES));
    }
    TTempDir dir;
    QString bin;
};

TEST(ModuleLoader, TheInstalledModuleComesBeforeTheBuildTreesOne) {
    TInstalled installed;
    // String literal concatenation with the build tree's module folder.
    const QString built = QStringLiteral(CLIPWISE_BUILD_MODULES "/clipwise-chart.so");
    TLoadedModule module = LoadModule(QStringLiteral("clipwise-chart"), installed.bin);
    ASSERT_NE(module.instance, nullptr) << module.error.toStdString();
    EXPECT_EQ(module.file, built) << "none installed: the build tree's";

    const QString copy = installed.Modules() + "/clipwise-chart.so";
    // A copy of the built module, so loading it is known to succeed and only the chosen path
    // differs.
    ASSERT_TRUE(QFile::copy(built, copy));
    module = LoadModule(QStringLiteral("clipwise-chart"), installed.bin);
    ASSERT_NE(module.instance, nullptr) << module.error.toStdString();
    EXPECT_EQ(module.file, copy);
    // A successful load leaves no error text.
    EXPECT_TRUE(module.error.isEmpty());
}

TEST(ModuleLoader, AMissingOrBrokenModuleIsAnErrorThatSaysWhy) {
    TInstalled installed;
    TLoadedModule module = LoadModule(QStringLiteral("clipwise-none"), installed.bin);
    EXPECT_EQ(module.instance, nullptr);
    EXPECT_TRUE(module.error.contains("clipwise-none.so is not installed"))
        << module.error.toStdString();
    // The error names the folder searched, so the reader knows where the module belongs.
    EXPECT_TRUE(module.error.contains(installed.Modules())) << module.error.toStdString();

    const QString broken = installed.Modules() + "/clipwise-broken.so";
    testsupport::WriteFile(broken.toStdString(), "not a shared object");
    module = LoadModule(QStringLiteral("clipwise-broken"), installed.bin);
    EXPECT_EQ(module.instance, nullptr);
    // file is set even on failure, pointing at the file that would not load.
    EXPECT_EQ(module.file, broken);
    EXPECT_FALSE(module.error.isEmpty());
}

} // namespace
