#include "indices/TablesIndices.h"
#include "shell/Dialogues.h"
#include "shell/VaronelBas.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QString cheminIndices = CheminProgramme(QStringLiteral("INDINSEE.TXT"));
    bool tables = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--indices") && i + 1 < args.size())
            cheminIndices = args[++i];
        else if (args[i] == QStringLiteral("--tables"))
            tables = true;
    }
    DialoguesConsole dialogues;
    if (!ChargerIndices(TablesDuProgramme(), cheminIndices, dialogues))
        return 1;
    if (tables) {
        const QByteArray sortie = TexteCopieIndices(TablesDuProgramme()).toUtf8();
        std::fwrite(sortie.constData(), 1, static_cast<size_t>(sortie.size()), stdout);
    }
    return 0;
}
