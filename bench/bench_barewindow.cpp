// The yardstick of the start-up benchmark: a bare Qt window of the given size that says on stderr
// when it is painted for the first time, as the game does with BRIMORA_STARTUP_TRACE.
#include <QApplication>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_painted)
            return;
        m_painted = true;
        std::fprintf(stderr, "bare window: erstes Bild\n");
        std::fflush(stderr);
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Brimora 2.0"));
    window.resize(arguments.value(1).toInt(), arguments.value(2).toInt());
    window.show();
    return QApplication::exec();
}
