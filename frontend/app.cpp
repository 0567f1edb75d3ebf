// VEQ-KRTview: the front end's program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel placeholder(QStringLiteral("VEQ-KRTview"));
  placeholder.show();
  return app.exec();
}
