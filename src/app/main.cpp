#include "FrmVaronel.h"
#include "indices/TablesIndices.h"
#include "shell/Dialogues.h"
#include "shell/VaronelBas.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// Boîtes de message réelles, en attendant l'adaptateur complet de la fenêtre.
class DialoguesFenetre : public DialoguesConsole
{
public:
    Reponse message(const QString &texte, const QString &titre, Icone icone, Boutons, Reponse parDefaut) override
    {
        QMessageBox::Icon i = icone == Icone::Erreur ? QMessageBox::Critical : QMessageBox::Information;
        QMessageBox(i, titre, texte, QMessageBox::Ok).exec();
        return parDefaut;
    }
};
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DialoguesFenetre dialogues;
    VaronelBas::CheminIndices = CheminProgramme(QStringLiteral("INDINSEE.TXT"));
    if (!ChargerIndices(TablesDuProgramme(), VaronelBas::CheminIndices, dialogues))
        return 1;
    FrmVaronel fenetre;
    fenetre.show();
    return app.exec();
}
