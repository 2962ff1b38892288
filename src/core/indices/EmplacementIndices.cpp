/*
 * Locates the main indices file and the complementary series file and decides which copy of each
 * is in service. Both choices go through EnService, which is given a reader of the most recent
 * quarter for that file's format. The user's copy and the shipped copy are therefore compared by
 * the quarters they contain, not by file dates.
 */
#include "EmplacementIndices.h"

#include "LigneIndices.h"
#include "TableSeries.h"
#include "shell/Environnement.h"
#include "shell/VaronelBas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString NomFichier = QStringLiteral("INDINSEE.TXT");

// Accepts only a five-byte key made of a quarter digit from 1 to 4 followed by the year; "22026"
// gives 2026 * 10 + 2 = 20262, and anything else gives 0.
int ValeurCle(const QByteArray &cle)
{
    if (cle.size() != 5 || cle[0] < '1' || cle[0] > '4')
        return 0;
    bool ok = false;
    const int annee = cle.mid(1).toInt(&ok);
    return ok ? annee * 10 + (cle[0] - '0') : 0;
}
} // namespace

int TrimestreLePlusRecent(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.isFile())
        return 0;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Le plus récent est la première ligne de données ; quelques lignes de
    // commentaires la précèdent au plus.
    const QByteArray debut = f.read(64 * 1024);
    for (const LigneIndices::Enregistrement &e : LigneIndices::Enregistrements(debut, true)) {
        const QByteArrayView rec = e.texte.trimmed();
        if (!LigneIndices::EstDonnee(rec))
            continue;
        const qsizetype tab = rec.indexOf('\t');
        // The key is the field before the first tab, or the whole record when it has none; only
        // the first data line is looked at.
        return ValeurCle((tab < 0 ? rec : rec.first(tab)).toByteArray());
    }
    return 0;
}

QString CheminIndicesUtilisateur()
{
    return CheminDonnees(NomFichier);
}

QString CheminIndicesLivre()
{
    return CheminRessource(NomFichier);
}

namespace {
// La même règle pour les deux fichiers : la copie de l'utilisateur quand elle
// existe et que son trimestre le plus récent l'est au moins autant que celui du livré.
QString EnService(const QString &nom, int (*plusRecent)(const QString &))
{
    if (!Env().modeInstalle())
        return CheminProgramme(nom);
    const QString utilisateur = CheminDonnees(nom);
    const QString livre = CheminRessource(nom);
    if (!QFileInfo(utilisateur).isFile())
        return livre;
    const int recentUtilisateur = plusRecent(utilisateur);
    // A user copy with no readable quarter never wins, and a tie goes to the user copy: user 20262
    // against shipped 20262 keeps the user's, but against shipped 20263 the shipped one is used.
    return recentUtilisateur > 0 && recentUtilisateur >= plusRecent(livre) ? utilisateur : livre;
}
} // namespace

QString CheminIndicesEnService()
{
    return EnService(NomFichier, TrimestreLePlusRecent);
}

int TrimestreLePlusRecentSeries(const QString &chemin)
{
    TableSeries t;
    t.lireFichier(chemin);
    const int rang = t.rangLePlusRecent();
    // Turns a rank counted as year * 4 + quarter - 1 into year * 10 + quarter: 8105 gives 2026 *
    // 10 + 1 + 1 = 20262, and a rank of 0 gives 0.
    return rang > 0 ? (rang / 4) * 10 + rang % 4 + 1 : 0;
}

QString CheminSeriesUtilisateur()
{
    return CheminDonnees(NomFichierSeries);
}

QString CheminSeriesLivre()
{
    return CheminRessource(NomFichierSeries);
}

QString CheminSeriesEnService()
{
    return EnService(NomFichierSeries, TrimestreLePlusRecentSeries);
}

QString CheminSeriesACote(const QString &cheminIndices)
{
    return QFileInfo(cheminIndices).dir().filePath(NomFichierSeries);
}
