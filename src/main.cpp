#include "app/application.h"
#include "app/datadirectory.h"
#include "app/gameapplication.h"
#include "platform/qtmessageboxes.h"
#include "platform/quitsignals.h"
#include "platform/scriptedmessageboxes.h"
#include "platform/startuptrace.h"
#include "ui/gamestyle.h"
#include "ui/qtsoundplayer.h"

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <memory>

int main(int argc, char* argv[])
{
    StartupTrace::begin();
    // The game takes no arguments, and Qt gets none either: "-reverse" or "-platform" given by
    // chance would change the game.
    int qtArgumentCount = argc > 0 ? 1 : 0;
    GameApplication qtApp(qtArgumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("Brimora 2.0"));
    QApplication::setStyle(new GameStyle);
    StartupTrace::mark("Qt bereit");

    // BRIMORA_ANSWERS answers the message boxes from a list, for unattended runs.
    std::unique_ptr<MessageBoxes> boxes;
    if (qEnvironmentVariableIsSet("BRIMORA_ANSWERS"))
        boxes = std::make_unique<ScriptedMessageBoxes>(
            ScriptedMessageBoxes::parseAnswers(qEnvironmentVariable("BRIMORA_ANSWERS")));
    else
        boxes = std::make_unique<QtMessageBoxes>();

    QtSoundPlayer sounds;
    GameState state;
    Application game(state, *boxes, sounds, [](int status) { std::exit(status); },
                     {DataDirectory::workingDirectory(), qEnvironmentVariable("ALLUSERSPROFILE"),
                      QCoreApplication::applicationFilePath()});
    qtApp.onTableFault = [&game](const DbfError& error) { game.endAfterTableFault(error); };
    // A logout, a closed terminal or Ctrl+C ends the game as "beenden" does, without the question.
    QuitSignals quitSignals([&game] { game.endOnRequest(); });
    QObject::connect(&qtApp, &QGuiApplication::commitDataRequest, &qtApp, [&game] { game.endOnRequest(); });
    game.start();
    return qtApp.exec();
}
