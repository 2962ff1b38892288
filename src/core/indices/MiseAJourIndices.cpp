#include "MiseAJourIndices.h"

#include "FusionIndices.h"
#include "TablesIndices.h"
#include "shell/Commun.h"
#include "shell/Fichiers.h"
#include "shell/Telechargeur.h"

#include <QFileInfo>
#include <QUrl>

namespace {
// Bien au-delà de toute l'histoire d'une série (quelques dizaines de Ko).
constexpr qint64 TailleMaxReponse = 4 * 1024 * 1024;

ResultatMajIndices Echec(const QString &raison)
{
    ResultatMajIndices r;
    r.etat = ResultatMajIndices::Echec;
    r.raison = raison;
    return r;
}
} // namespace

bool AdresseFichierComplet(const QString &adresse)
{
    return QUrl(adresse.trimmed()).path().endsWith(QStringLiteral("INDINSEE.TXT"), Qt::CaseInsensitive);
}

ResultatMajIndices MettreAJourFichierIndices(Telechargeur &telechargeur, const QString &adresse,
                                             const QString &source, const QString &cible, const QDate &aujourdhui,
                                             QDeadlineTimer fin)
{
    if (adresse.trimmed().isEmpty()) {
        ResultatMajIndices r;
        r.etat = ResultatMajIndices::Desactive;
        return r;
    }
    QByteArray fichier;
    const Lecture lecture = LireFichierBorne(source, TablesIndices::TailleMaxFichier, fichier);
    if (lecture != Lecture::Lu)
        return Echec(QStringLiteral("fichier des indices en service %1 : %2").arg(source, RaisonLecture(lecture)));

    QMap<Serie, QList<ObservationIndice>> series;
    if (AdresseFichierComplet(adresse)) {
        if (fin.hasExpired())
            return Echec(QStringLiteral("délai dépassé"));
        QString erreur;
        const QByteArray recu = telechargeur.telecharger(adresse.trimmed(), nullptr, &erreur, TablesIndices::TailleMaxFichier);
        if (recu.isEmpty())
            return Echec(erreur.isEmpty() ? QStringLiteral("réponse vide : %1").arg(adresse) : erreur);
        // Une page d'erreur de serveur n'est pas un fichier des indices.
        if (recu.contains("Not Found"))
            return Echec(QStringLiteral("la réponse est une page « Not Found »"));
        QString raison;
        const auto lues = ObservationsDuFichier(recu, aujourdhui, &raison);
        if (!lues)
            return Echec(raison);
        series = *lues;
    } else {
        QString base = adresse.trimmed();
        // « …/SERIES_BDM » comme « …/SERIES_BDM/ » : l'identifiant est un élément du chemin.
        if (!base.endsWith(u'/'))
            base += u'/';
        for (const DescriptionSerie &d : SeriesIndices) {
            if (d.idbank.isEmpty())
                continue;
            if (fin.hasExpired())
                return Echec(QStringLiteral("délai dépassé"));
            const QString url = base + d.idbank.toString();
            QString erreur;
            const QByteArray recu = telechargeur.telecharger(url, nullptr, &erreur, TailleMaxReponse);
            if (recu.isEmpty())
                return Echec(erreur.isEmpty() ? QStringLiteral("réponse vide : %1").arg(url) : erreur);
            QString raison;
            const auto obs = LireReponseInsee(recu, d.idbank, aujourdhui, &raison);
            if (!obs)
                return Echec(QStringLiteral("%1 : %2").arg(url, raison));
            series.insert(d.serie, *obs);
        }
    }

    const ResultatFusion fusion = FusionnerIndices(fichier, series);
    if (!fusion.reussi)
        return Echec(fusion.raison);
    ResultatMajIndices r;
    r.changements = fusion.changements;
    // Rien de nouveau : le fichier en service reste tel quel, où qu'il soit.
    if (fusion.changements.isEmpty()) {
        r.etat = ResultatMajIndices::AJour;
        return r;
    }
    QString raison;
    if (!EcrireFichierAtomique(cible, fusion.contenu, &raison))
        return Echec(QStringLiteral("%1 : %2").arg(cible, raison));
    r.etat = ResultatMajIndices::Ecrit;
    return r;
}

bool MajIndicesDue(const TablesIndices &tables, const QDate &aujourdhui)
{
    // Le même jour un an plus tard ; un 29 février donne le 1er mars.
    const auto anniversaire = [](const QDate &d) { return DateDebordante(d.year() + 1, d.month(), d.day()); };
    const QDate icc = tables.Datejo(3);
    if (icc.isValid() && aujourdhui >= anniversaire(icc))
        return true;
    const QDate irl = tables.DateJoIrl(3);
    return irl.isValid() && aujourdhui >= anniversaire(irl);
}
