// The picture tool plotdemo, run as a user runs it on an engine run's graph
// description: a picture of the size asked, or a refusal that names the
// smallest size and writes nothing.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
  int status = -1;
  QString errors;
};

Outcome RunProgram(const QString& program, const QStringList& args, const QString& folder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return {};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(PlotDemo, DrawsTheSizeAskedOrRefusesASmallerOneThanItsSmallest) {
  const QString plotdemo = QStringLiteral(KRT_BIN_DIR "/plotdemo");
  if (!QFile::exists(plotdemo)) GTEST_SKIP() << "no plotdemo in the program folder";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/data/examples/slater1s.DAT"), dir.filePath("p.DAT")));
  ASSERT_EQ(RunProgram(QStringLiteral(KRT_ENGINE_EXE), {QStringLiteral("p.DAT")}, dir.path()).status, 0);

  struct Case {
    QStringList size;
    int status;
    QSize picture;  // empty: no picture written
    QString says;
  } cases[] = {
      {{}, 0, QSize(900, 600), {}},
      {{QStringLiteral("533"), QStringLiteral("320")}, 0, QSize(533, 320), {}},
      {{QStringLiteral("1200"), QStringLiteral("700")}, 0, QSize(1200, 700), {}},
      {{QStringLiteral("400"), QStringLiteral("300")}, 2, QSize(), QStringLiteral("smallest picture is 533 x 320")},
      {{QStringLiteral("533"), QStringLiteral("319")}, 2, QSize(), QStringLiteral("smallest picture is 533 x 320")},
      {{QStringLiteral("900"), QStringLiteral("six")}, 2, QSize(), QStringLiteral("whole numbers")},
  };
  for (const Case& c : cases) {
    const QString picture = dir.filePath(QStringLiteral("plot.png"));
    QFile::remove(picture);
    const Outcome r = RunProgram(plotdemo, QStringList{QStringLiteral("p.DIB"), picture} + c.size, dir.path());
    const QString name = c.size.join(QLatin1Char('x'));
    EXPECT_EQ(r.status, c.status) << qPrintable(name) << ": " << qPrintable(r.errors);
    EXPECT_TRUE(r.errors.contains(c.says)) << qPrintable(name) << ": " << qPrintable(r.errors);
    if (c.picture.isEmpty()) {
      EXPECT_FALSE(QFile::exists(picture)) << qPrintable(name);
    } else {
      EXPECT_EQ(QImage(picture).size(), c.picture) << qPrintable(name);
    }
  }
}
