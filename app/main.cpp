#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Talvex");
    QApplication::setApplicationVersion("1.1.256");
    return 0;
}
