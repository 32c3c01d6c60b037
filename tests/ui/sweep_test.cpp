#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/ui/sweep.h"

// Every picture the window draws over the sweep, against digests of what it
// drew before its lines were drawn any faster. VARNELO_WRITE_SWEEP_DIGESTS=path
// writes the digests of the code under test there instead.
namespace {

constexpr const char* PICTURES[] = {"Picture1", "Picture3"};

std::vector<QStringList> readDigests() {
    std::vector<QStringList> rows;
    QFile file(QStringLiteral(SWEEP_DIGESTS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith('#')) rows.push_back(line.split(' '));
    }
    return rows;
}

TEST(DrawingSweep, AtPixelRatioOneEveryPictureIsTheSameAsBefore) {
    sweep::Window window;
    if (window.form.devicePixelRatioF() != 1) GTEST_SKIP() << "the digests are of pictures at pixel ratio 1";
    const std::vector<sweep::Case> cases = sweep::cases();

    const QString writeTo = qEnvironmentVariable("VARNELO_WRITE_SWEEP_DIGESTS");
    if (!writeTo.isEmpty()) {
        QFile file(writeTo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out << "# " << PICTURES[0] << ' ' << PICTURES[1] << " after one tick of each case in turn\n";
        for (const sweep::Case& c : cases) {
            window.set(c);
            window.tick();
            out << sweep::digest(window.picture(PICTURES[0])) << ' '
                << sweep::digest(window.picture(PICTURES[1])) << '\n';
        }
        GTEST_SKIP() << "wrote " << writeTo.toStdString();
    }

    const std::vector<QStringList> expected = readDigests();
    ASSERT_EQ(expected.size(), cases.size()) << SWEEP_DIGESTS;
    // Every case is ticked, as the digests were taken; under the sanitizers
    // a stride compares only some of the pictures.
    const int stride = std::max(1, qEnvironmentVariableIntValue("VARNELO_SWEEP_STRIDE"));
    int differences = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        window.set(cases[i]);
        window.tick();
        if (i % stride != 0) continue;
        for (int p = 0; p < 2; ++p) {
            if (sweep::digest(window.picture(PICTURES[p])) == expected[i][p]) continue;
            if (++differences <= 5)
                ADD_FAILURE() << PICTURES[p] << " differs at case " << i << ": " << sweep::describe(cases[i]);
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
