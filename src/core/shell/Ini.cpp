#include "Ini.h"

#include "Fichiers.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <cstring>

// Le fichier est lu en page de code occidentale, comme le faisait le service
// du système ; on ne touche qu'à la ligne de la clé.

namespace {
// Parcourt les lignes du fichier en mémoire sans le recopier ; chaque ligne
// n'est décodée que sur ses LongueurMaximaleLigneIni premiers octets. La
// fonction rend faux pour arrêter le parcours.
template<typename F>
void ParcourirLignes(const QByteArray &octets, F &&f)
{
    QStringDecoder dec("windows-1252");
    const char *p = octets.constData();
    const qsizetype n = octets.size();
    qsizetype i = 0;
    while (i < n) {
        const void *lf = std::memchr(p + i, '\n', static_cast<size_t>(n - i));
        const qsizetype fin = lf ? static_cast<const char *>(lf) - p : n;
        qsizetype longueur = fin - i;
        if (longueur > 0 && p[i + longueur - 1] == '\r')
            --longueur;
        const bool entiere = longueur <= LongueurMaximaleLigneIni;
        const QString ligne = dec.decode(QByteArrayView(p + i, std::min<qsizetype>(longueur, LongueurMaximaleLigneIni)));
        if (!f(ligne, entiere, QByteArrayView(p + i, longueur)))
            return;
        i = fin + 1;
    }
}

bool EstSection(const QString &ligne, QString *nom)
{
    const QString t = ligne.trimmed();
    if (!t.startsWith(u'[') || !t.contains(u']'))
        return false;
    *nom = t.mid(1, t.indexOf(u']') - 1).trimmed();
    return true;
}

bool EstCle(const QString &ligne, const QString &cle, QString *valeur)
{
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0 || ligne.trimmed().startsWith(u';'))
        return false;
    if (ligne.left(egal).trimmed().compare(cle, Qt::CaseInsensitive) != 0)
        return false;
    if (valeur)
        *valeur = ligne.mid(egal + 1).trimmed();
    return true;
}
}

QString LireIni(const QString &section, const QString &cle, const QString &fichier)
{
    QByteArray octets;
    if (LireFichierBorne(fichier, TailleMaximaleIni, octets) != Lecture::Lu)
        return {};
    bool dedans = false;
    QString trouvee;
    bool trouve = false;
    ParcourirLignes(octets, [&](const QString &ligne, bool, QByteArrayView) {
        QString nom;
        if (EstSection(ligne, &nom)) {
            dedans = nom.compare(section, Qt::CaseInsensitive) == 0;
            return true;
        }
        QString valeur;
        if (dedans && EstCle(ligne, cle, &valeur)) {
            // Des guillemets qui entourent la valeur sont retirés.
            if (valeur.size() >= 2 && valeur.startsWith(u'"') && valeur.endsWith(u'"'))
                valeur = valeur.mid(1, valeur.size() - 2);
            trouvee = valeur.left(999);
            trouve = true;
            return false;
        }
        return true;
    });
    return trouve ? trouvee : QString();
}

bool EcrireIni(const QString &section, const QString &cle, const QString &valeur, const QString &fichier,
               QString *raison)
{
    QByteArray octets;
    const Lecture lecture = LireFichierBorne(fichier, TailleMaximaleIni, octets);
    // Un fichier présent mais illisible serait réécrit avec la seule clé : on n'y touche pas.
    if (lecture != Lecture::Lu && lecture != Lecture::Absent) {
        if (raison)
            *raison = RaisonLecture(lecture);
        return false;
    }
    // Les lignes sont gardées octet pour octet ; seule celle de la clé change.
    QList<QByteArrayView> lignes;
    QStringList textes;
    ParcourirLignes(octets, [&](const QString &ligne, bool, QByteArrayView brute) {
        lignes.append(brute);
        textes.append(ligne);
        return true;
    });
    QStringEncoder enc("windows-1252");
    // Une fin de ligne dans la valeur créerait d'autres clés ou sections.
    QString propre = valeur;
    propre.remove(u'\r').remove(u'\n');
    const QByteArray nouvelle = enc.encode(cle + u'=' + propre);
    qsizetype debutSection = -1;
    qsizetype finSection = -1; // indice après la dernière ligne non vide de la section
    qsizetype remplacee = -1;
    for (qsizetype i = 0; i < textes.size() && remplacee < 0; ++i) {
        QString nom;
        if (EstSection(textes[i], &nom)) {
            if (debutSection >= 0)
                break;
            if (nom.compare(section, Qt::CaseInsensitive) == 0)
                debutSection = finSection = i + 1;
            continue;
        }
        if (debutSection < 0)
            continue;
        if (EstCle(textes[i], cle, nullptr))
            remplacee = i;
        else if (!textes[i].trimmed().isEmpty())
            finSection = i + 1;
    }
    QByteArray sortie;
    sortie.reserve(octets.size() + nouvelle.size() + section.size() + 8);
    const auto ajouter = [&](QByteArrayView l) {
        sortie.append(l);
        sortie.append("\r\n");
    };
    const qsizetype insertion = remplacee >= 0 ? -1 : debutSection >= 0 ? finSection : -1;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i == insertion)
            ajouter(nouvelle);
        ajouter(i == remplacee ? QByteArrayView(nouvelle) : lignes[i]);
    }
    if (insertion == lignes.size())
        ajouter(nouvelle);
    if (remplacee < 0 && debutSection < 0) {
        ajouter(QByteArray(enc.encode(u'[' + section + u']')));
        ajouter(nouvelle);
    }
    return EcrireFichierAtomique(fichier, sortie, raison);
}
